#pragma once

// Element readers for list fields whose records are still read from a tree.

#include "core/json/json_node.h"
#include "core/json/json_reader.h"
#include "core/json/typed_reader.h"

namespace core::json {

// field("contacts", &R::contacts, readThroughTree<ContactsDto, toContactsDto>): each element
// read as a tree, then by the record's tree reader.
template <class T, T (*read)(const JsonNode&)>
void readThroughTree(JsonReader& r, T& value) {
  value = read(readJsonNode(r));
}

}  // namespace core::json
