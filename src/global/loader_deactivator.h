#pragma once

#include <deque>
#include <string>
#include <utility>

#include "dispatch/qobject_base.h"

namespace global {

// The queue of loaded chats, (section id, chat id) pairs, that the chat
// section keeps in memory; created on first use by the chat section.
class LoaderDeactivator : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::deque<std::pair<std::string, std::string>> keepInMemory;
};

}  // namespace global
