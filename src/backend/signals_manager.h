#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"

namespace backend {

// How much of a text that is not JSON the log shows: its length and, when it names no secret
// member, this many first bytes (a malformed pairing signal may carry a password and a private
// key further on).
inline constexpr std::size_t kInvalidSignalLogPrefix = 32;

// Handles one backend signal text on the UI thread: parses it, decodes its record and emits it
// on the bus as "signal:<type>". Malformed signals are logged and dropped; an exception of a
// bus handler is not caught here.
void receiveSignal(EventEmitter& events, std::string_view signal);

// The start of a text for a log line: at most `limit` bytes, never ending inside a UTF-8
// sequence.
std::string_view logPrefix(std::string_view text, std::size_t limit);

// The QObject the backend's signal callback queues every signal text to (slot
// "receiveSignal"); one per run, created at start-up before any service.
class SignalsManager : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit SignalsManager(std::shared_ptr<EventEmitter> events) : events_(std::move(events)) {}

  // The slot. A failing bus handler is caught and logged by the slot callback, so nothing
  // crosses into the bridge.
  void receiveSignal(std::string signal);

  const std::shared_ptr<EventEmitter>& events() const { return events_; }

 private:
  std::shared_ptr<EventEmitter> events_;
};

std::shared_ptr<SignalsManager> newSignalsManager(std::shared_ptr<EventEmitter> events);

}  // namespace backend
