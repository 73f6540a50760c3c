#pragma once

// The contacts service's table of stored contacts, keyed by public key: a record's key is its
// id, which never changes once stored. Records never move (callers keep pointers to them) and
// are never removed. A flat index finds them, the key compared with the record's own id, so a
// long member list looks every key up without walking scattered nodes.

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/types/flat_index.h"
#include "services/chat/dto/status_update.h"
#include "services/contacts/dto/contacts.h"

namespace services::contacts {

// A contact as the service stores it: the details (their id is the record's key) and, beside
// them, the kind of the key's last known status, so that a builder of a long list reads both
// with one search.
struct StoredContact {
  ContactDetails details;
  chat::StatusType statusType = chat::StatusType::Unknown;
};

class ContactTable {
 public:
  StoredContact* find(std::string_view key);
  const StoredContact* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // The key's record, made with only its id when the key is new (second: whether it was).
  std::pair<StoredContact&, bool> tryEmplace(std::string_view key);

  std::size_t size() const { return records_.size(); }

  // Every record (its key is its id), in the order the keys were first stored.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (const auto& record : records_) visit(std::as_const(*record));
  }

 private:
  core::types::FlatIndex::Place placeOf(std::string_view key) const;

  std::vector<std::unique_ptr<StoredContact>> records_;
  core::types::FlatIndex index_;
};

}  // namespace services::contacts
