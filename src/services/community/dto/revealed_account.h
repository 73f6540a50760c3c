#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace services::community {

// An address a member revealed to a community, with the chains it is revealed for.
struct RevealedAccount {
  std::string address;
  std::vector<std::int64_t> chainIds;
  bool isAirdropAddress = false;
};

// Each member's public key with the accounts the member revealed.
using MembersRevealedAccounts = std::map<std::string, std::vector<RevealedAccount>>;

}  // namespace services::community
