/*
 * Forwards the base argument's encoding and decoding to the codec templates; its field table lists
 * only vptr and slot, so tptr is not written.
 */
#include "core/tasks/task_arg.h"

#include "core/tasks/task_codec.h"

namespace core::tasks {

std::string encodeQObjectTaskArg(const QObjectTaskArg& arg) {
  return encodeTaskArgText(arg);
}

std::string encodeQObjectTaskArg(const std::shared_ptr<QObjectTaskArg>& arg) {
  return encodeTaskArgText(arg);
}

std::shared_ptr<QObjectTaskArg> decodeQObjectTaskArg(std::string_view text) {
  return decodeTaskArgText<QObjectTaskArg>(text);
}

}  // namespace core::tasks
