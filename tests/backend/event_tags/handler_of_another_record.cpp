// Must not compile: the handler takes another record than the event carries.
#include "event_tags/events.h"

void uses(backend::EventEmitter& bus, const backend::Lifetime& owner) {
  backend::on(bus, tags::categoryCreated, backend::newUuid(), owner,
              [](const tags::ChannelArgs&) {});
}
