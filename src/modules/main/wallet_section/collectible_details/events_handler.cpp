/*
 * Narrows a wallet signal in stages, by request id, by a handler for its type, then by readable
 * content, so the message is parsed only when some handler will take it.
 */
#include "modules/main/wallet_section/collectible_details/events_handler.h"

#include <utility>

#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::collectible_details {

const dispatch::ClassInfo& EventsHandler::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<EventsHandler>("EventsHandler").build();
  return info;
}

void EventsHandler::dispatchWalletEvent(const backend::signals::WalletSignal& signal) {
  if (!isOwnSignal(signal)) return;
  const Handler handler = handlerOf(signal.eventType);
  if (!handler) return;
  const auto message = readWalletMessage(signal, "unreadable collectible details message");
  // A null message is logged with its raw text and goes no further, so handlers get a non-null
  // value.
  if (message.is_null()) {
    LOG_ERROR(core::logging::noTopic, "message is not json string", "message", signal.message);
    return;
  }
  handler(message);
}

}  // namespace modules::main::wallet_section::collectible_details
