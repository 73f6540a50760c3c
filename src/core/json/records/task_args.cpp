/*
 * Decodes a task argument's receiver handle and slot name from JSON through its field table.
 */
#include "core/json/records/task_args.h"

namespace core::json::records {

std::shared_ptr<QObjectTaskArg> decodeQObjectTaskArg(std::string_view text) {
  return decode<std::shared_ptr<QObjectTaskArg>>(text, DecodeSetting::lenient);
}

}  // namespace core::json::records
