#pragma once

// An ordered table of bus subscriptions: one row per event, in registration order. A row whose
// handler is not there yet registers nothing, so no handler can reach an operation that does
// not exist; the table keeps every row's place all the same.

#include <span>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"

namespace modules::main {

template <class Owner>
struct EventRow {
  std::string_view event;
  void (*handle)(Owner& owner, const backend::ArgsPtr& args) = nullptr;
};

// Registers every row that has a handler, in table order, under a fresh id kept in `ids`; the
// handlers do nothing once `lifetime` has gone.
template <class Owner>
void subscribeRows(backend::EventEmitter& events, std::span<const EventRow<Owner>> rows,
                   Owner& owner, const backend::Lifetime& lifetime,
                   std::vector<backend::Uuid>& ids) {
  for (const auto& row : rows) {
    if (row.handle == nullptr) continue;
    ids.push_back(backend::newUuid());
    events.on(row.event, ids.back(), lifetime,
              [&owner, handle = row.handle](const backend::ArgsPtr& args) { handle(owner, args); });
  }
}

// Disconnects every kept id and forgets them.
inline void disconnectAll(backend::EventEmitter& events, std::vector<backend::Uuid>& ids) {
  for (const auto& id : ids) events.disconnect(id);
  ids.clear();
}

}  // namespace modules::main
