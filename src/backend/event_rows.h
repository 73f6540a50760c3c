#pragma once

// An ordered table of bus subscriptions: one row per event, in registration order, each
// registered through the typed `on`. A row whose handler is not there yet registers nothing, so
// no handler can reach an operation that does not exist; the table keeps every row's place all
// the same.
//
//   constexpr std::array<EventRow<Controller>, 2> kRows{{
//       eventRow<Controller, contacts::contactAdded, onContactAdded>(),
//       eventRow<Controller, signals::signalEvent<SignalType::NodeLogin>, onNodeLogin>(),
//   }};
//   subscribeRows<Controller>(*events_, kRows, *this, lifetime_, connectionIds_);

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "backend/uuid.h"

namespace backend {

template <class Owner>
struct EventRow {
  std::string_view event;
  // Registers the row's handler under the id; it does nothing once the lifetime has gone.
  void (*handle)(EventEmitter& events, Owner& owner, const Uuid& id,
                 const Lifetime& lifetime) = nullptr;
};

// The row of `event` whose handler (a function of the owner, or the owner's member function)
// takes the event's own record, or its shared reference to keep it, or the bare `Args` to read
// none.
template <class Owner, auto event, auto handler>
constexpr EventRow<Owner> eventRow() {
  using Event = std::remove_cvref_t<decltype(event)>;
  using Record = typename Event::RecordType;
  return {event.name,
          [](EventEmitter& events, Owner& owner, const Uuid& id, const Lifetime& lifetime) {
            if constexpr (std::is_invocable_v<decltype(handler), Owner&, const Args&>) {
              on(events, event, id, lifetime,
                 [&owner](const Args& args) { std::invoke(handler, owner, args); });
            } else if constexpr (std::is_invocable_v<decltype(handler), Owner&,
                                                     const std::shared_ptr<Record>&>) {
              on(events, event, id, lifetime, [&owner](const std::shared_ptr<Record>& record) {
                std::invoke(handler, owner, record);
              });
            } else {
              static_assert(std::is_invocable_v<decltype(handler), Owner&, Record&>,
                            "the handler takes another record than its event carries");
              on(events, event, id, lifetime,
                 [&owner](Record& record) { std::invoke(handler, owner, record); });
            }
          }};
}

// The owner a row's handler acts on: the first parameter of a function, or the class of a
// member function.
template <class Handler>
struct HandlerOwner;
template <class Owner, class Record>
struct HandlerOwner<void (*)(Owner&, Record)> {
  using type = Owner;
};
template <class Owner, class Record>
struct HandlerOwner<void (Owner::*)(Record)> {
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
void subscribeRows(EventEmitter& events, std::span<const EventRow<Owner>> rows, Owner& owner,
                   const Lifetime& lifetime, std::vector<Uuid>& ids) {
  for (const auto& row : rows) {
    if (row.handle == nullptr) continue;
    ids.push_back(newUuid());
    row.handle(events, owner, ids.back(), lifetime);
  }
}

// The same, held by the owner's one `Subscriptions`.
template <class Owner>
void subscribeRows(Subscriptions& subscriptions, std::span<const EventRow<Owner>> rows,
                   Owner& owner) {
  for (const auto& row : rows) {
    if (row.handle == nullptr) continue;
    subscriptions.add([&](EventEmitter& events, const Uuid& id, const Lifetime& lifetime) {
      row.handle(events, owner, id, lifetime);
    });
  }
}

// The same, all under the owner's one handler id.
template <class Owner>
void subscribeRows(ScopedEventEmitter& events, std::span<const EventRow<Owner>> rows,
                   Owner& owner) {
  for (const auto& row : rows) {
    if (row.handle == nullptr) continue;
    events.add(row.event, [&](EventEmitter& bus, const Uuid& id, const Lifetime& lifetime) {
      row.handle(bus, owner, id, lifetime);
    });
  }
}

// Disconnects every kept id and forgets them.
inline void disconnectAll(EventEmitter& events, std::vector<Uuid>& ids) {
  for (const auto& id : ids) events.disconnect(id);
  ids.clear();
}

}  // namespace backend
