#pragma once

// The message list's id table: each id with the items filed under it. The keys sit in one
// stable list (a row keeps a pointer to its key) and are found through a flat index of their
// hashes, so telling a new id from a present one reads one small slot, not a chain of nodes
// spread over memory. A key's place is reused once its last item is gone. UI thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/types/flat_index.h"
#include "modules/shared/message_item.h"

namespace modules::shared::message_model {

using message_item::MessageModelItem;

// The items filed under one key: the first, then any others (the markers share "").
struct Filed {
  const MessageModelItem* first = nullptr;
  std::vector<const MessageModelItem*> more;
};

// Takes the item out of `filed` (the next one becomes first); true when no item is left.
bool takeOut(Filed& filed, const MessageModelItem* item);

struct IdEntry {
  std::string key;
  Filed filed;
};

class IdTable {
 public:
  IdEntry* find(std::string_view key);
  const IdEntry* find(std::string_view key) const;
  // The key's entry, and whether it was made now (with no item yet).
  std::pair<IdEntry*, bool> tryEmplace(std::string_view key);
  // Takes the item out of the key's entry, and the entry out when it holds no other.
  void remove(std::string_view key, const MessageModelItem* item);
  void clear();

 private:
  core::types::FlatIndex::Place place(std::string_view key) const;

  std::deque<IdEntry> entries_;
  std::vector<std::uint32_t> free_;  // entries with no key
  core::types::FlatIndex index_;
};

}  // namespace modules::shared::message_model
