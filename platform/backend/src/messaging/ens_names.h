#pragma once

#include <string>
#include <string_view>

#include "methods.h"

// The stand-in's ENS: one table of names with the chat key and wallet address registered for
// each (standin_set_ens_name) and the name's owner (standin_set_ens_owner). Every ENS answer of
// the library comes from here. Names and addresses compare without ASCII case. Bounded;
// forgotten by standin_reset. The profile's own list of names lives in its store
// (ens/<key uid>.json, one record per change), at most 1,000 names; a change costs its own
// record, not the list's.
namespace standin {

struct EnsEntry {
  std::string name;
  std::string publicKey;
  std::string address;
  // Empty for a name nobody owns.
  std::string owner;
};

// Adds the name or replaces its key and address (its owner stays).
void setEnsName(std::string_view name, std::string_view publicKey, std::string_view address);
// The name's owner; a name not in the table is added without key or address.
void setEnsOwner(std::string_view name, std::string_view owner);
// The entry of a name, of a chat key or of an address; an empty entry when there is none.
EnsEntry ensEntryOfName(std::string_view name);
EnsEntry ensEntryOfKey(std::string_view publicKey);
EnsEntry ensEntryOfAddress(std::string_view address);
void resetEnsNames();

// "ens_ownerOf", "ens_expireAt", "ens_getRegistrarAddress", "ens_resolver", and the profile's
// list: "ens_getEnsUsernames", "ens_add", "ens_remove".
void addEnsMethods(MethodTable& table);

}  // namespace standin
