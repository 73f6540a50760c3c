#pragma once

// The common base of the task arguments that cross to the worker threads.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"

namespace core::json::records {

// The task procedure travels beside the task's text and is never written into it.
using TaskProc = void (*)(const std::string& argument);

struct TaskArg {
  TaskProc tptr = nullptr;  // empty in a decoded record
};

// A task argument that reports its result to a QObject: the receiver's handle
// and the name of the slot that receives the result.
struct QObjectTaskArg : TaskArg {
  std::uint64_t vptr = 0;
  std::string slot;
};

constexpr auto describeRecord(RecordTag<QObjectTaskArg>) {
  return record<QObjectTaskArg>("QObjectTaskArg:ObjectType", field("vptr", &QObjectTaskArg::vptr),
                                field("slot", &QObjectTaskArg::slot));
}

// The base alone, lenient: "$type" and the subtype's keys are skipped; null gives none.
std::shared_ptr<QObjectTaskArg> decodeQObjectTaskArg(std::string_view text);

}  // namespace core::json::records
