#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/uuid.h"

namespace backend {

// The bus handlers of one owner, held as a member: each runs only while the owner lives, and all
// are disconnected when the owner releases them or is destroyed. UI thread only.
class Subscriptions {
 public:
  explicit Subscriptions(std::shared_ptr<EventEmitter> events) : events_(std::move(events)) {}
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions() { clear(); }

  void on(std::string_view name, Handler handler) {
    ids_.push_back(newUuid());
    events_->on(name, ids_.back(), lifetime_, std::move(handler));
  }

  // A handler of the event's own record, registered through the typed form.
  template <EventTag E, class F>
  requires std::invocable<F&, const typename E::RecordType&>
  void on(const E& event, F handler) {
    ids_.push_back(newUuid());
    backend::on(*events_, event, ids_.back(), lifetime_, std::move(handler));
  }

  // A handler of the event's own record; an emit with another record does not reach it.
  template <class Record, class F>
  void on(std::string_view name, F handler) {
    on(name, [handler = std::move(handler)](const ArgsPtr& args) {
      if (auto record = argsAs<Record>(args)) handler(*record);
    });
  }

  void clear() {
    for (const auto& id : ids_) events_->disconnect(id);
    ids_.clear();
  }

  std::size_t size() const { return ids_.size(); }

 private:
  std::shared_ptr<EventEmitter> events_;
  std::vector<Uuid> ids_;
  Lifetime lifetime_;
};

}  // namespace backend
