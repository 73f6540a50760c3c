// Compiles: the record of each use is the event's own.
#include "event_tags/events.h"

void uses(backend::EventEmitter& bus, const backend::Lifetime& owner) {
  backend::on(bus, tags::categoryCreated, backend::newUuid(), owner,
              [](const tags::CategoryArgs&) {});
  backend::emit(bus, tags::categoryCreated, std::make_shared<tags::CategoryArgs>());
}
