#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The communities screen's state of a join (or of an edit of the shared addresses) while its
// messages are signed.
namespace modules::main::communities {

// The addresses QML chose to share (`addressesToShareJson`): the elements of a JSON array, in
// order, each as its text (empty for one that is no text); none for JSON of another kind. Raises
// the JSON reader's error for text that is no JSON.
std::vector<std::string> readAddressesToShare(std::string_view addressesToShareJson);

enum class CommunityJoinAction : int { None = 0, JoinCommunity = 1, EditSharedAddresses = 2 };

// One shared address, the key pair that signs for it, its message and signature.
struct SharedAddressToSign {
  std::string keyUid;
  std::string address;
  std::string path;
  bool isAirdropAddress = false;
  std::string messageToBeSigned;
  std::string signature;
};

struct JoiningCommunityDetails {
  std::string communityId;
  std::string communityIdForPermissions;
  std::string communityIdForRevealedAccounts;
  std::string ensName;
  // By address, in the order the addresses were added.
  std::vector<std::pair<std::string, SharedAddressToSign>> addressesToShare;
  CommunityJoinAction action = CommunityJoinAction::None;

  // The entry of the address, made last when new.
  SharedAddressToSign& addressToShare(std::string_view address) {
    for (auto& [key, entry] : addressesToShare)
      if (key == address) return entry;
    return addressesToShare.emplace_back(std::string(address), SharedAddressToSign{}).second;
  }
};

// True when every shared address has a signature (so for none).
inline bool areAllSharedAddressesSigned(const JoiningCommunityDetails& details) {
  for (const auto& [address, entry] : details.addressesToShare)
    if (entry.signature.empty()) return false;
  return true;
}

}  // namespace modules::main::communities
