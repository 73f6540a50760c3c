// Must not compile: the handler of "messages.new" takes the record of another signal type.
#include "backend/signals/signal_event.h"

namespace signals = backend::signals;

void uses(backend::EventEmitter& bus, const backend::Lifetime& owner) {
  backend::on(bus, signals::signalEvent<signals::SignalType::MessagesNew>, backend::newUuid(),
              owner, [](const signals::NodeSignal&) {});
}
