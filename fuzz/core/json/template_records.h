#pragma once

// Records whose field table belongs to a template (the scan of list_records.cmake finds only
// tables of plain records): each instance the program reads, by hand.

#include "core/json/records/backend.h"

#define MIRVOK_EACH_TEMPLATE_RECORD(X) X(core::json::records::RpcResponse)
