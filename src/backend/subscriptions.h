#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/uuid.h"

namespace backend {

// The bus handlers of one owner, held as a member: each registered through the typed `on` under
// a fresh id, each running only while the owner lives, all disconnected when the owner releases
// them or is destroyed. UI thread only.
class Subscriptions {
 public:
  explicit Subscriptions(std::shared_ptr<EventEmitter> events) : events_(std::move(events)) {}
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions() { clear(); }

  template <EventTag E, class F>
  requires HandlerOf<E, F>
  void on(const E& event, F handler) {
    ids_.push_back(newUuid());
    backend::on(*events_, event, ids_.back(), lifetime_, std::move(handler));
  }

  // The same, naming the record the handler reads: it must be the event's own.
  template <class Record, EventTag E, class F>
  requires std::same_as<Record, typename E::RecordType> && HandlerOf<E, F>
  void on(const E& event, F handler) { on(event, std::move(handler)); }

  // Registers through `subscribe(events, id, lifetime)` under a fresh id: the form a table row
  // registers in.
  template <class Register>
  void add(Register&& subscribe) {
    ids_.push_back(newUuid());
    std::forward<Register>(subscribe)(*events_, ids_.back(), lifetime_);
  }

  void clear() {
    for (const auto& id : ids_) events_->disconnect(id);
    ids_.clear();
  }

  std::size_t size() const { return ids_.size(); }
  const std::vector<Uuid>& ids() const { return ids_; }

 private:
  std::shared_ptr<EventEmitter> events_;
  std::vector<Uuid> ids_;
  Lifetime lifetime_;
};

// The bus handlers of one owner under one id, made when the owner is: a screen controller's
// subscriptions, which all go when its module does. One `disconnect` removes them all, however
// many there are. An id holds one handler per event, so each event is subscribed once (a second
// one would replace the first: a program fault, refused). Each handler runs only while the
// owner lives. UI thread only.
class ScopedEventEmitter {
 public:
  explicit ScopedEventEmitter(std::shared_ptr<EventEmitter> events)
      : events_(std::move(events)), handlerId_(newUuid()) {}
  ScopedEventEmitter(const ScopedEventEmitter&) = delete;
  ScopedEventEmitter& operator=(const ScopedEventEmitter&) = delete;
  ~ScopedEventEmitter() { clear(); }

  template <EventTag E, class F>
  requires HandlerOf<E, F>
  void on(const E& event, F handler) {
    claim(event.name);
    backend::on(*events_, event, handlerId_, lifetime_, std::move(handler));
  }

  // Registers through `subscribe(events, id, lifetime)` the handler of `event` (an event tag's
  // name): the form a table row registers in.
  template <class Register>
  void add(std::string_view event, Register&& subscribe) {
    claim(event);
    std::forward<Register>(subscribe)(*events_, handlerId_, lifetime_);
  }

  // Disconnects every handler; the id stays the owner's.
  void clear() {
    if (subscribed_.empty()) return;
    if (events_) events_->disconnect(handlerId_);
    subscribed_.clear();
  }

  // How many handlers are registered.
  std::size_t size() const { return subscribed_.size(); }
  const Uuid& handlerId() const { return handlerId_; }

 private:
  void claim(std::string_view event) {
    if (!subscribed_.insert(event).second)
      throw std::logic_error("event subscribed twice under one handler id: " + std::string(event));
  }

  std::shared_ptr<EventEmitter> events_;
  Uuid handlerId_;
  // The event tags' names, which live as long as the program.
  std::unordered_set<std::string_view> subscribed_;
  Lifetime lifetime_;
};

}  // namespace backend
