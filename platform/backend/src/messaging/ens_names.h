#pragma once

#include <string>
#include <string_view>

// The stand-in's ENS: one table of names with the chat key and wallet address registered for
// each, filled by standin_set_ens_name. Every ENS answer of the library comes from here. Names
// and addresses compare without ASCII case. Bounded; forgotten by standin_reset.
namespace standin {

struct EnsEntry {
  std::string name;
  std::string publicKey;
  std::string address;
};

// Adds the name or replaces its entry.
void setEnsName(std::string_view name, std::string_view publicKey, std::string_view address);
// The entry of a name, of a chat key or of an address; an empty entry when there is none.
EnsEntry ensEntryOfName(std::string_view name);
EnsEntry ensEntryOfKey(std::string_view publicKey);
EnsEntry ensEntryOfAddress(std::string_view address);
void resetEnsNames();

}  // namespace standin
