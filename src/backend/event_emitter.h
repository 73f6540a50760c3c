#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "backend/args.h"
#include "backend/uuid.h"
#include "core/types/string_map.h"

namespace backend {

// A handler takes the event's argument record; the typed forms of event.h narrow it to the
// record its event carries.
using Handler = std::function<void(const ArgsPtr&)>;

// The liveness of an object that registers handlers. The owner holds one as a member; handlers
// registered with it do nothing once the owner is gone, even in an emit already under way.
// Copying an owner gives the copy a liveness of its own.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>()) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  std::weak_ptr<const void> watch() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

// The in-process event bus: event name -> handlers in registration order. UI thread only.
//
// Emitting runs a snapshot of the handlers registered at that moment: a handler added during
// the pass first runs at the next emit, one removed during the pass still runs in it (unless its
// owner is gone). A handler that raises ends the pass; the exception reaches the emitter's caller.
class EventEmitter {
 public:
  EventEmitter() = default;
  EventEmitter(const EventEmitter&) = delete;
  EventEmitter& operator=(const EventEmitter&) = delete;

  // Registers the handler under the id; an id the event already holds keeps its place. The
  // handler does nothing once `owner` has expired. Every registration names its owner, whose
  // release disconnects the id, so that no handler can run against a deleted owner.
  void on(std::string_view name, const Uuid& id, const Lifetime& owner, Handler handler);
  // Runs the handler at the next emit of the name, then removes it (unless it raised); it does
  // nothing once `owner` has expired.
  void once(std::string_view name, const Lifetime& owner, Handler handler);

  void emit(std::string_view name, const ArgsPtr& args);
  void emit(std::string_view name) { emit(name, std::make_shared<Args>()); }

  // Removes the id from every event that holds it.
  void disconnect(const Uuid& id);

  std::size_t handlerCount(std::string_view name) const;
  bool hasEvent(std::string_view name) const;

 private:
  struct Entry {
    Handler handler;
    std::weak_ptr<const void> owner;
  };
  using EntryPtr = std::shared_ptr<const Entry>;

  // Ordered by insertion, indexed by id.
  struct HandlerList {
    std::list<std::pair<Uuid, EntryPtr>> order;
    std::unordered_map<Uuid, std::list<std::pair<Uuid, EntryPtr>>::iterator> index;

    void set(const Uuid& id, EntryPtr entry);
    void remove(const Uuid& id);
  };

  void add(std::string_view name, const Uuid& id, EntryPtr entry);
  void removeFrom(std::string_view name, const Uuid& id);
  Handler onceWrapper(std::string_view name, const Uuid& id, Handler handler);

  core::types::StringMap<HandlerList> events_;
};

}  // namespace backend
