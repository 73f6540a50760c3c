// Compiles: the record of each use is the event's own.
#include "event_tags/events.h"

void uses(backend::EventEmitter& bus, const backend::Lifetime& owner, bool deleted) {
  backend::on(bus, tags::categoryCreated, backend::newUuid(), owner,
              [](const tags::CategoryArgs&) {});
  // A handler that reads no record may take the bare base.
  backend::on(bus, tags::categoryCreated, backend::newUuid(), owner, [](const backend::Args&) {});
  backend::emit(bus, tags::categoryCreated, std::make_shared<tags::CategoryArgs>());
  const backend::EventOf<tags::CategoryArgs> chosen =
      deleted ? backend::EventOf<tags::CategoryArgs>(tags::categoryDeleted) : tags::categoryCreated;
  backend::emit(bus, chosen, std::make_shared<tags::CategoryArgs>());
}
