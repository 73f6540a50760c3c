// Must not compile: an event chosen at run time still names the record it carries.
#include "event_tags/events.h"

void uses(backend::EventEmitter& bus) {
  const backend::EventOf<tags::ChannelArgs> chosen = tags::categoryCreated;
  backend::emit(bus, chosen, std::make_shared<tags::ChannelArgs>());
}
