// The joining side of communities for the logged-in profile: the check of its addresses
// against a community's member permissions, the messages its shared addresses sign, its own
// request to join (and its cancel), the edit of its shared addresses, one member's revealed
// accounts and the curated directory.
#include <algorithm>
#include <string>

#include "communities/community_methods.h"
#include "communities/community_store.h"
#include "communities/join_store.h"
#include "crypto.h"
#include "wallet/token_balances.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// The cap applies to each list in a call: 100 entries pass, 101 are refused.
constexpr std::size_t kMaxAddresses = 100;
constexpr int kCommunityRequestNotification = 7;

// An absent key, or one that holds no array, gives an empty list, while one entry that is not text
// refuses the whole call. Signatures are read through here too, so they share the type check and
// the cap.
std::vector<std::string> addressesOf(const Json& request, const char* key) {
  std::vector<std::string> addresses;
  const auto it = request.find(key);
  if (it == request.end() || !it->is_array()) return addresses;
  for (const auto& address : *it) {
    if (!address.is_string()) throw RpcFailure(-32602, "invalid params: addresses are texts");
    addresses.push_back(address.get<std::string>());
  }
  if (addresses.size() > kMaxAddresses) throw RpcFailure(-32602, "too many addresses");
  return addresses;
}

// Tests the become-member permissions twice: each one against the whole address list for the
// overall verdict, then against each address alone for the valid combinations. If P is met by any
// list holding A, and Q by none, then addresses A and B give satisfied true, P's criteria true,
// Q's false and A as the one valid combination.
Json checkPermissionsToJoin(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string id = stringMember(request, "communityId");
  const std::vector<std::string> addresses = addressesOf(request, "addresses");
  return withStore([&](Session& session) {
    const Json& target = community(session.communities(), id);
    Json permissions = Json::object();
    bool gated = false;
    bool satisfied = false;
    Json valid = Json::array();
    const auto stored = target.find("tokenPermissions");
    if (stored != target.end() && stored->is_object()) {
      for (const auto& [permissionId, permission] : stored->items()) {
        // A permission without a type counts as 0, so it neither gates the community nor appears
        // in the answer.
        if (permission.value("type", 0) != kBecomeMember) continue;
        gated = true;
        const bool met = permissionMet(permission, Json(addresses));
        satisfied = satisfied || met;
        Json criteria = Json::array();
        // There is one verdict for the whole permission, so it is repeated per criterion: three
        // criteria of a met permission give [true, true, true].
        for (std::size_t i = 0; i < listOf(permission, "token_criteria").size(); ++i)
          criteria.push_back(met);
        permissions[permissionId] = Json{{"criteria", criteria}};
      }
    }
    // Without a become-member permission nothing has to be met, so even an empty address list
    // satisfies the check.
    if (!gated) satisfied = true;
    for (const auto& address : addresses) {
      bool meets = !gated;
      // The iterator may be the end of the community object; gated is set only after it was found
      // to hold an object, so this test guards the dereference.
      if (gated)
        for (const auto& [permissionId, permission] : stored->items())
          meets = meets || (permission.value("type", 0) == kBecomeMember &&
                            permissionMet(permission, Json::array({address})));
      if (meets) valid.push_back(Json{{"address", address}, {"chainIds", Json::array({1})}});
    }
    return Json{
        {"satisfied", satisfied}, {"permissions", permissions}, {"validCombinations", valid}};
  });
}

// One message per address, which its key pair signs; no secret travels with it.
Method requestsForSigning(bool edit) {
  return [edit](const Json& params) {
    const std::string memberKey = textParam(params, 0);
    const std::string id = textParam(params, 1);
    const std::vector<std::string> addresses = textsParam(params, 2);
    if (addresses.size() > kMaxAddresses) throw RpcFailure(-32602, "too many addresses");
    return withStore([&](Session& session) {
      const Json& target = community(session.communities(), id);
      // Only an edit needs membership; join messages are made whether or not the profile has
      // joined.
      if (edit && !target.value("joined", false))
        throw RpcFailure(-32000, "not a member of the community");
      Json list = Json::array();
      // The hashed text is the word join or edit, the member key, the community id and the
      // address, parted by line breaks. The leading word keeps the two kinds of message different
      // for the same address.
      for (const auto& address : addresses)
        list.push_back(Json{{"data", "0x" + sha256Hex(std::string(edit ? "edit" : "join") + "\n" +
                                                      memberKey + "\n" + id + "\n" + address)},
                            {"account", address}});
      return list;
    });
  };
}

// The addresses revealed with a request, each signed.
Json revealedAccountsOf(const Json& request) {
  const auto addresses = addressesOf(request, "addressesToReveal");
  const auto signatures = addressesOf(request, "signatures");
  // Two addresses need exactly two non-empty signatures. Two empty lists pass and give an empty
  // account list.
  if (signatures.size() != addresses.size() ||
      std::any_of(signatures.begin(), signatures.end(), [](const auto& s) { return s.empty(); }))
    throw RpcFailure(-32000, "every shared address must be signed");
  const std::string airdrop = stringMember(request, "airdropAddress");
  Json accounts = Json::array();
  // The airdrop mark goes to entries whose text equals airdropAddress exactly; when none does, no
  // account carries it.
  for (const auto& address : addresses)
    accounts.push_back(Json{{"address", address},
                            {"chain_ids", Json::array({1})},
                            {"isAirdropAddress", address == airdrop}});
  return accounts;
}

// The accounts are built before the store is opened, so a malformed request fails before an
// earlier pending one is replaced.
Json requestToJoin(const Json& params) {
  const Json& asked = objectParam(params, 0);
  const std::string id = stringMember(asked, "communityId");
  const Json accounts = revealedAccountsOf(asked);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& target = community(store, id);
    if (target.value("joined", false)) throw RpcFailure(-32000, "already a member");
    const Json request = fileOwnRequest(session, id, accounts);
    Json notification = {{"id", request["id"]},
                         {"communityId", id},
                         {"type", kCommunityRequestNotification},
                         {"membershipStatus", 1},
                         {"timestamp", request["clock"]},
                         {"read", false},
                         {"deleted", false}};
    session.notifications().push_back(notification);
    return Json{{"requestsToJoinCommunity", Json::array({request})},
                {"activityCenterNotifications", Json::array({notification})}};
  });
}

Json editSharedAddresses(const Json& params) {
  const Json& asked = objectParam(params, 0);
  const std::string id = stringMember(asked, "communityId");
  const Json accounts = revealedAccountsOf(asked);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    if (!community(store, id).value("joined", false))
      throw RpcFailure(-32000, "not a member of the community");
    // The whole account list is replaced, not merged: after sharing A and B, an edit naming only B
    // drops A. The request filed earlier keeps the accounts it was sent with.
    setRevealedAccounts(store, id, session.ownKey(), accounts);
    return Json();
  });
}

Json cancelRequest(const Json& params) {
  const std::string requestId = stringMember(objectParam(params, 0), "id");
  return withStore([&](Session& session) {
    // The pointer leads into the store itself, so the new state lands in the stored request, which
    // stays in the list as canceled.
    Json* request = findRequestToJoin(session.communities(), requestId);
    // Null is tested first, since the other tests read through the pointer. An unknown id, another
    // member's request and one no longer pending get the same refusal.
    if (request == nullptr || stringMember(*request, "publicKey") != session.ownKey() ||
        request->value("state", 0) != kStatePending)
      throw RpcFailure(-32000, "no pending request of yours");
    (*request)["state"] = kStateCanceled;
    return Json{{"activityCenterNotifications", Json::array()}};
  });
}

Json revealedAccounts(const Json& params) {
  const std::string id = textParam(params, 0);
  const std::string memberKey = textParam(params, 1);
  return withStore([&](Session& session) {
    // The first match suffices because setRevealedAccounts keeps one entry per community and
    // member. A pair without an entry gives an empty array, not a failure.
    for (const auto& entry : listOf(session.peekCommunities(), "revealedAccounts"))
      if (stringMember(entry, "communityId") == id && stringMember(entry, "publicKey") == memberKey)
        return listOf(entry, "revealedAccounts");
    return Json::array();
  });
}

// The directory as the test set it; every member present.
Json curated(const Json&) {
  // This is a copy, so the defaults filled in below shape the answer and are not saved. Anything
  // but an object is replaced first, since adding a named member to a text or an array would
  // throw.
  Json directory = curatedDirectory();
  if (!directory.is_object()) directory = Json::object();
  if (!directory.contains("communities")) directory["communities"] = Json::object();
  for (const char* key : {"unknownCommunities", "contractFeaturedCommunities"})
    if (!directory.contains(key)) directory[key] = Json::array();
  return directory;
}

}  // namespace

void addJoinMethods(MethodTable& table) {
  table["tevuext_checkPermissionsToJoinCommunity"] = checkPermissionsToJoin;
  table["tevuext_generateJoiningCommunityRequestsForSigning"] = requestsForSigning(false);
  table["tevuext_generateEditCommunityRequestsForSigning"] = requestsForSigning(true);
  table["tevuext_requestToJoinCommunity"] = requestToJoin;
  table["tevuext_editSharedAddressesForCommunity"] = editSharedAddresses;
  table["tevuext_cancelRequestToJoinCommunity"] = cancelRequest;
  table["tevuext_getRevealedAccounts"] = revealedAccounts;
  table["tevuext_curatedCommunities"] = curated;
}

}  // namespace standin
