#pragma once

// What the contacts service's parts share; not for other users.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/tasks/task_arg.h"
#include "dispatch/qobject_base.h"

namespace services::contacts {

// The user's own key, read at the moment of use.
std::string ownKey();
// An emoji text that stands for none: empty or "[]".
bool isBlankEmojiHash(std::string_view emojiHash);
// The compact JSON text of the key's emoji list ("[]" after a failure).
std::string emojiHashJson(std::string_view publicKey);

// A task argument that reports to `slot` of the object.
template <class Arg>
Arg taskArgFor(const dispatch::QObjectBase& object, core::tasks::TaskProc procedure,
               std::string slot) {
  Arg arg;
  arg.tptr = procedure;
  arg.vptr = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object.vptr()));
  arg.slot = std::move(slot);
  return arg;
}

}  // namespace services::contacts
