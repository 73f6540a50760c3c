#pragma once

// Typed events: a tag joins an event's name to the record its emits carry, so that an emit with
// another record, or a handler of another record, does not compile. The name-based bus
// (event_emitter.h) carries them underneath, so names, order of delivery and ids stay its own.
//
//   inline constexpr backend::Event<"communityCategoryCreated", CommunityCategoryArgs>
//       communityCategoryCreated;
//   backend::emit(*events, communityCategoryCreated, std::make_shared<CommunityCategoryArgs>());
//   backend::on(*events, communityCategoryCreated, id, lifetime,
//               [this](const CommunityCategoryArgs& args) { ... });
//
// A record several events carry keeps its one type and serves each of them. A backend signal's
// tag is signals::signalEvent<SignalType::X> (signals/signal_event.h); an owner with several
// subscriptions holds them as Subscriptions (subscriptions.h) or as a table of rows
// (event_rows.h), both registering through `on` below.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "backend/args.h"
#include "backend/event_emitter.h"
#include "backend/uuid.h"

namespace backend {

// An event name as a template argument.
template <std::size_t N>
struct EventName {
  char text[N] = {};
  consteval EventName(const char (&name)[N]) { std::copy_n(name, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <EventName Name, class Record = Args>
requires std::derived_from<Record, Args>
struct Event {
  using RecordType = Record;
  static constexpr std::string_view name = Name.view();
  constexpr operator std::string_view() const { return name; }
  static constexpr const char* data() { return Name.text; }
};

// One of the events that carry `Record`, chosen at run time (an accepted or a declined
// request, a muted or an unmuted chat): it still checks the record at compile time.
template <class Record>
requires std::derived_from<Record, Args>
struct EventOf {
  using RecordType = Record;
  template <EventName Name>
  constexpr EventOf(const Event<Name, Record>&) : name(Name.view()) {}
  constexpr operator std::string_view() const { return name; }

  std::string_view name;
};

template <class E>
concept EventTag = requires(const E& event) {
  typename E::RecordType;
  { event.name } -> std::convertible_to<std::string_view>;
};

// A handler of the event's record: it takes the record (which later handlers of the same emit
// see, changes included), or the record's shared reference when it keeps it, or the bare `Args`
// when it reads no record.
template <class E, class F>
concept HandlerOf = EventTag<E> &&
    (std::invocable<F&, typename E::RecordType&> ||
     std::invocable<F&, const std::shared_ptr<typename E::RecordType>&>);

template <EventTag E, class R>
requires std::same_as<R, typename E::RecordType>
void emit(EventEmitter& bus, const E& event, std::shared_ptr<R> record) {
  bus.emit(event.name, std::move(record));
}

// An event whose record is the bare base carries none.
template <EventTag E>
requires std::same_as<typename E::RecordType, Args>
void emit(EventEmitter& bus, const E& event) {
  bus.emit(event.name);
}

// The name-based handler of a typed one. An emit of the name with another record (only a
// name-based emit can make one) does not reach it, unless it takes the bare `Args` and so reads
// no record: that one runs at every emit of the name.
template <class Record, class F>
Handler handlerOf(F handler) {
  return [handler = std::move(handler)](const ArgsPtr& args) mutable {
    if constexpr (std::invocable<F&, const Args&>) {
      handler(args ? *args : Args{});
    } else if (auto record = argsAs<Record>(args)) {
      if constexpr (std::invocable<F&, const std::shared_ptr<Record>&>) {
        handler(record);
      } else {
        handler(*record);
      }
    }
  };
}

// Registers the handler of the event's record under the id; it does nothing once `owner` has
// expired.
template <EventTag E, class F>
requires HandlerOf<E, F>
void on(EventEmitter& bus, const E& event, const Uuid& id, const Lifetime& owner, F handler) {
  bus.on(event.name, id, owner, handlerOf<typename E::RecordType>(std::move(handler)));
}

// Runs the handler at the next emit of the event, then removes it (unless it raised); it does
// nothing once `owner` has expired.
template <EventTag E, class F>
requires HandlerOf<E, F>
void once(EventEmitter& bus, const E& event, const Lifetime& owner, F handler) {
  bus.once(event.name, owner, handlerOf<typename E::RecordType>(std::move(handler)));
}

}  // namespace backend
