/*
 * Keeps, for each event name, a list that gives the running order and an index from id to list
 * position, which must change together. Registration stores a shared entry of handler and owner's
 * liveness; emitting copies those entries first, so handlers may register or remove others while
 * it runs.
 */
#include "backend/event_emitter.h"

#include <vector>

namespace backend {

void EventEmitter::HandlerList::set(const Uuid& id, EntryPtr entry) {
  if (auto found = index.find(id); found != index.end()) {
    // Only the entry is swapped: the list node stays, so the order and the stored iterator remain
    // valid.
    found->second->second = std::move(entry);
    return;
  }
  order.emplace_back(id, std::move(entry));
  index.emplace(id, std::prev(order.end()));
}

void EventEmitter::HandlerList::remove(const Uuid& id) {
  auto found = index.find(id);
  if (found == index.end()) return;
  // The list node goes first, because its iterator is read from the index entry erased next.
  order.erase(found->second);
  index.erase(found);
}

void EventEmitter::add(std::string_view name, const Uuid& id, EntryPtr entry) {
  auto found = events_.find(name);
  if (found == events_.end()) found = events_.emplace(std::string(name), HandlerList{}).first;
  found->second.set(id, std::move(entry));
}

void EventEmitter::removeFrom(std::string_view name, const Uuid& id) {
  if (auto found = events_.find(name); found != events_.end()) found->second.remove(id);
}

void EventEmitter::on(std::string_view name, const Uuid& id, const Lifetime& owner,
                      Handler handler) {
  add(name, id, std::make_shared<const Entry>(Entry{std::move(handler), owner.watch()}));
}

Handler EventEmitter::onceWrapper(std::string_view name, const Uuid& id, Handler handler) {
  // Removal after the handler returned; a raising handler leaves the wrapper registered.
  return [handler = std::move(handler), this, name = std::string(name), id](const ArgsPtr& args) {
    handler(args);
    // Drops the list's reference to this very wrapper; the snapshot in emit still holds it, so the
    // captured name and id outlive the call.
    removeFrom(name, id);
  };
}

void EventEmitter::once(std::string_view name, const Lifetime& owner, Handler handler) {
  // A fresh id keeps several one-time handlers of one name from replacing each other.
  Uuid id = newUuid();
  on(name, id, owner, onceWrapper(name, id, std::move(handler)));
}

void EventEmitter::emit(std::string_view name, const ArgsPtr& args) {
  auto found = events_.find(name);
  if (found == events_.end()) return;
  // The snapshot holds the entries themselves, so a handler removed (or replaced) during the
  // pass is still alive when its turn comes.
  std::vector<EntryPtr> snapshot;
  snapshot.reserve(found->second.order.size());
  for (const auto& [id, entry] : found->second.order) snapshot.push_back(entry);
  for (const auto& entry : snapshot) {
    // Checked at each turn, not when the snapshot is taken, since an earlier handler may have
    // destroyed this owner.
    if (entry->owner.expired()) continue;
    entry->handler(args);
  }
}

void EventEmitter::disconnect(const Uuid& id) {
  for (auto& [name, handlers] : events_) handlers.remove(id);
}

std::size_t EventEmitter::handlerCount(std::string_view name) const {
  auto found = events_.find(name);
  return found == events_.end() ? 0 : found->second.order.size();
}

// Stays true after the last handler is removed, because the emptied list is kept; handlerCount
// then gives 0.
bool EventEmitter::hasEvent(std::string_view name) const {
  return events_.contains(name);
}

}  // namespace backend
