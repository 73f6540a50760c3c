#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"

namespace core::tasks {

// A task procedure: receives its argument's JSON text on a worker and reports,
// if at all, through `finish`.
using TaskProc = void (*)(std::string_view argEncoded);

// The base of every task argument. `tptr` travels beside the JSON text, never in it.
struct TaskArg {
  TaskProc tptr = nullptr;
};

// A task argument whose result goes to the slot `slot` of the QObject `vptr`
// (a bridge handle; 0 means nobody receives it).
struct QObjectTaskArg : TaskArg {
  std::uint64_t vptr = 0;
  std::string slot;
};

constexpr auto describeRecord(json::RecordTag<QObjectTaskArg>) {
  using json::field;
  return json::record<QObjectTaskArg>("QObjectTaskArg:ObjectType",
                                      field("vptr", &QObjectTaskArg::vptr),
                                      field("slot", &QObjectTaskArg::slot));
}

std::string encodeQObjectTaskArg(const QObjectTaskArg& arg);
std::string encodeQObjectTaskArg(const std::shared_ptr<QObjectTaskArg>& arg);  // none: null
// None for the text null; raises the reader's errors for anything but an object.
std::shared_ptr<QObjectTaskArg> decodeQObjectTaskArg(std::string_view text);

}  // namespace core::tasks
