#include "backend/signals_manager.h"

#include "backend/signals/decode.h"
#include "backend/signals/node_signals.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace backend {

namespace topics = core::logging::topics;
using signals::SignalType;

std::string_view logPrefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  // Step back over continuation bytes so that the cut falls before a sequence's lead byte.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

void receiveSignal(EventEmitter& events, std::string_view signal) {
  signals::SignalPtr record;
  std::string failure;
  try {
    record = signals::decodeText(signal);
  } catch (const signals::InvalidSignalText&) {
    // Unreadable, so nothing in it can be redacted: its start is shown only when the text
    // names no secret member anywhere (a value may stand before its name).
    if (signals::namesSecret(signal))
      LOG_ERROR(topics::signalsManager, "Invalid signal received", "length", signal.size());
    else
      LOG_ERROR(topics::signalsManager, "Invalid signal received", "length", signal.size(), "data",
                logPrefix(signal, kInvalidSignalLogPrefix));
    return;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Only a TRACE line reads the text as a tree, to hide its secrets.
  LOG_TRACE(topics::signalsManager, "Raw signal data", "data", signals::signalTextForLog(signal));
  if (!record) {
    LOG_WARN(topics::signalsManager, "Error decoding signal", "err", std::string_view(failure));
    return;
  }

  if (record->signalType == SignalType::NodeLogin) {
    const auto& node = static_cast<const signals::NodeSignal&>(*record);
    if (!node.error.empty()) LOG_ERROR(topics::signalsManager, "node.login", "error", node.error);
  }
  // The crash report carries what the node held: its secrets are hidden as at TRACE.
  if (record->signalType == SignalType::NodeCrashed)
    LOG_ERROR(topics::signalsManager, "node.crashed", "error", signals::signalTextForLog(signal));

  events.emit(signals::toEventName(record->signalType), record);
}

const dispatch::ClassInfo& SignalsManager::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<SignalsManager>("SignalsManager")
          .slot("receiveSignal", &SignalsManager::receiveSignal, {"signal"})
          .build();
  return info;
}

void SignalsManager::receiveSignal(std::string signal) {
  backend::receiveSignal(*events_, signal);
}

std::shared_ptr<SignalsManager> newSignalsManager(std::shared_ptr<EventEmitter> events) {
  return dispatch::make<SignalsManager>(std::move(events));
}

}  // namespace backend
