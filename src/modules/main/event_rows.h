#pragma once

// An ordered table of bus subscriptions: one row per event, in registration order. A row whose
// handler is not there yet registers nothing, so no handler can reach an operation that does
// not exist; the table keeps every row's place all the same.

#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/uuid.h"

namespace modules::main {

template <class Owner>
struct EventRow {
  std::string_view event;
  // Registers the row's handler under the id; it does nothing once the lifetime has gone.
  void (*handle)(backend::EventEmitter& events, Owner& owner, const backend::Uuid& id,
                 const backend::Lifetime& lifetime) = nullptr;
};

// The row of `event` whose handler takes the owner and the event's own record.
template <class Owner, auto event, auto handler>
constexpr EventRow<Owner> eventRow() {
  // A handler of the bare `Args` reads no record: it takes whichever the event carries.
  using Record =
      std::conditional_t<std::is_invocable_v<decltype(handler), Owner&, const backend::Args&>,
                         backend::Args, typename std::remove_cvref_t<decltype(event)>::RecordType>;
  return {event.name, [](backend::EventEmitter& events, Owner& owner, const backend::Uuid& id,
                         const backend::Lifetime& lifetime) {
            backend::on(events, event, id, lifetime,
                        [&owner](const Record& record) { handler(owner, record); });
          }};
}

// The owner a row's handler acts on: its first parameter.
template <class Handler>
struct HandlerOwner;
template <class Owner, class Record>
struct HandlerOwner<void (*)(Owner&, Record)> {
  using type = Owner;
};

// `eventRow` for the owner the handler takes, so that a table names only events and handlers.
template <auto event, auto handler>
constexpr EventRow<typename HandlerOwner<decltype(handler)>::type> row() {
  return eventRow<typename HandlerOwner<decltype(handler)>::type, event, handler>();
}

// Registers every row that has a handler, in table order, under a fresh id kept in `ids`; the
// handlers do nothing once `lifetime` has gone.
template <class Owner>
void subscribeRows(backend::EventEmitter& events, std::span<const EventRow<Owner>> rows,
                   Owner& owner, const backend::Lifetime& lifetime,
                   std::vector<backend::Uuid>& ids) {
  for (const auto& row : rows) {
    if (row.handle == nullptr) continue;
    ids.push_back(backend::newUuid());
    row.handle(events, owner, ids.back(), lifetime);
  }
}

// Disconnects every kept id and forgets them.
inline void disconnectAll(backend::EventEmitter& events, std::vector<backend::Uuid>& ids) {
  for (const auto& id : ids) events.disconnect(id);
  ids.clear();
}

}  // namespace modules::main
