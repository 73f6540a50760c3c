#pragma once

#include <string_view>

#include "messaging/messenger_store.h"

// What the hooks of simulated peers share.
namespace standin {

// The peer of that key in the store, or the failure "not a peer".
const Json& peerOf(messenger::Session& session, std::string_view key);
// Hands a "messages.new" with this event to the client from the library's thread.
void emitMessagesNew(Json event);

// Runs a hook's work; 1 when it was done, 0 when it failed (nothing leaves a hook).
template <class Work>
int hook(Work&& work) noexcept {
  try {
    work();
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // namespace standin
