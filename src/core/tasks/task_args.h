#pragma once

// The records tables in this folder name the task-argument base by these names;
// the base itself belongs to the worker pool's code.

#include "core/tasks/task_arg.h"

namespace core::json::records {

using core::tasks::decodeQObjectTaskArg;
using core::tasks::QObjectTaskArg;
using core::tasks::TaskArg;
using core::tasks::TaskProc;

}  // namespace core::json::records
