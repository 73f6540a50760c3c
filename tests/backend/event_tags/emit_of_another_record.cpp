// Must not compile: the emit hands another record than the event carries.
#include "event_tags/events.h"

void uses(backend::EventEmitter& bus) {
  backend::emit(bus, tags::categoryCreated, std::make_shared<tags::ChannelArgs>());
}
