#include "services/contacts/contact_table.h"

#include <functional>

namespace services::contacts {

namespace {

std::size_t hashOf(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

}  // namespace

std::size_t ContactTable::slotOf(std::string_view key, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (const StoredContact* record = slots_[i].record) {
    if (slots_[i].hash == hash && record->details.dto.id == key) break;
    i = (i + 1) & mask;
  }
  return i;
}

const StoredContact* ContactTable::find(std::string_view key) const {
  if (slots_.empty()) return nullptr;
  return slots_[slotOf(key, hashOf(key))].record;
}

StoredContact* ContactTable::find(std::string_view key) {
  return const_cast<StoredContact*>(std::as_const(*this).find(key));
}

std::pair<StoredContact&, bool> ContactTable::tryEmplace(std::string_view key) {
  if (2 * (records_.size() + 1) > slots_.size()) grow();
  const std::size_t hash = hashOf(key);
  Slot& slot = slots_[slotOf(key, hash)];
  if (slot.record) return {*slot.record, false};
  auto& record = records_.emplace_back(std::make_unique<StoredContact>());
  record->details.dto.id = std::string(key);
  slot = {hash, record.get()};
  return {*record, true};
}

void ContactTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.record) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].record) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace services::contacts
