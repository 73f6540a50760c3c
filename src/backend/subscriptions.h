#pragma once

#include <concepts>
#include <memory>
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

}  // namespace backend
