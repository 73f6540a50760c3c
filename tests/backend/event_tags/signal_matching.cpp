// Compiles: a signal's handler takes the record its type carries, or the bare base.
#include "backend/signals/signal_event.h"

namespace signals = backend::signals;
using signals::signalEvent;
using signals::SignalType;

void uses(backend::EventEmitter& bus, const backend::Lifetime& owner) {
  backend::on(bus, signalEvent<SignalType::MessagesNew>, backend::newUuid(), owner,
              [](const signals::MessageSignal&) {});
  backend::on(bus, signalEvent<SignalType::NodeLogin>, backend::newUuid(), owner,
              [](const signals::NodeSignal&) {});
  backend::on(bus, signalEvent<SignalType::DiscoveryStarted>, backend::newUuid(), owner,
              [](const signals::Signal&) {});
  backend::once(bus, signalEvent<SignalType::NodeStopped>, owner, [](const backend::Args&) {});
}
