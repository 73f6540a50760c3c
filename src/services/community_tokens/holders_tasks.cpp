// The holder fetches on a pool worker: the backend's balances (assets) or owners
// (collectibles), matched with the community's members by wallet address in upper case.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/collectibles/collectible_records.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/tasks/finish.h"
#include "core/utf8_case.h"
#include "global/text_helpers.h"
#include "services/community_tokens/async_tasks.h"
#include "services/community_tokens/dto/community_collectible_owner.h"
#include "services/community_tokens/task_args.h"
#include "services/community_tokens/token_lists.h"
#include "services/contacts/dto/contacts.h"

namespace services::community_tokens {

using backend::collectibles::CollectibleBalance;
using backend::collectibles::CollectibleOwner;
using core::json::JsonNode;

namespace {

constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";

// The result refers into the reply it is given, so the reply has to outlive it; both callers keep
// theirs in a local variable for that reason.
const JsonNode& membersOf(const JsonNode& result) {
  return core::json::objectOf(result, "community members by wallet address");
}

// An empty contact is allowed and gives a holder with an owner record but without id, name and
// picture.
CommunityCollectibleOwner holderOf(const contacts::ContactsDto& contact,
                                   std::shared_ptr<CollectibleOwner> owner) {
  CommunityCollectibleOwner holder;
  holder.contactId = contact.id;
  holder.name = contact.displayName;
  holder.imageSource = contact.image.thumbnail;
  holder.collectibleOwner = std::move(owner);
  return holder;
}

// Success and failure use the same five keys. In a failure "result" is an empty string instead of
// an array, so a reader has to look at "error" first. Arg can be either fetch's argument, since
// both have the three fields read here.
template <class Arg>
JsonNode ownersAnswer(const Arg& arg, JsonNode result, std::string error) {
  return JsonNode{{"chainId", arg.chainId},
                  {"contractAddress", arg.contractAddress},
                  {"communityId", arg.communityId},
                  {"result", std::move(result)},
                  {"error", std::move(error)}};
}

// Asks for the members first, because the balance request needs their wallet addresses, then joins
// the two replies by address. For example, if member A's wallet holds 0x5 and member B's holds
// 0x0, the result is one holder, A, with the balance 5.
std::vector<CommunityCollectibleOwner> assetHolders(const FetchAssetOwnersArg& arg) {
  const auto membersReply =
      global::getCommunityMembersForWalletAddresses(arg.communityId, arg.chainId);
  const JsonNode& members = membersOf(membersReply.result);
  std::vector<std::string> addresses;
  std::vector<std::pair<std::string, contacts::ContactsDto>> memberTable;  // upper-case key
  for (const auto& [address, contact] : members.items()) {
    addresses.push_back(address);
    // The two replies may spell one address in different letter case. Folding makes them equal:
    // 0xaB and 0xAb both become 0XAB.
    std::string key = core::toUpperUtf8(address);
    auto dto = contacts::toContactsDto(contact);
    bool replaced = false;
    for (auto& entry : memberTable)
      if (entry.first == key) {
        // Two spellings of one address leave a single entry, which keeps the later contact.
        entry.second = dto;
        replaced = true;
      }
    if (!replaced) memberTable.emplace_back(std::move(key), std::move(dto));
  }

  JsonNode params = JsonNode::array();
  // Chains, wallets and tokens each go as a list, in that order; here the chain and token lists
  // hold one element each.
  params.push_back(JsonNode::array({arg.chainId}));
  params.push_back(addresses);
  params.push_back(JsonNode::array({arg.contractAddress}));
  const auto balancesReply = backend::callPrivateRPC("wallet_getBalancesByChain", params);

  // Upper-case address -> (the address as the backend wrote it, balance), in order of arrival.
  std::vector<std::pair<std::string, std::pair<std::string, core::types::UInt256>>> balances;
  // The reply is nested by chain, then wallet, then token. The chain and token keys are not looked
  // at, because the request named just one of each.
  for (const auto& [chain, wallets] :
       core::json::objectOf(balancesReply.result, "balances").items())
    for (const auto& [wallet, tokens] : core::json::objectOf(wallets, "wallet balances").items())
      for (const auto& [token, balanceText] :
           core::json::objectOf(tokens, "token balances").items()) {
        const auto balance = core::types::fromHex(core::json::textOf(balanceText));
        // Skipping before the table is touched means that a zero never replaces a balance already
        // noted for the same wallet.
        if (balance.isZero()) continue;
        const std::string key = core::toUpperUtf8(wallet);
        bool replaced = false;
        for (auto& entry : balances)
          if (entry.first == key) {
            entry.second = {wallet, balance};
            replaced = true;
          }
        if (!replaced) balances.push_back({key, {wallet, balance}});
      }

  std::vector<CommunityCollectibleOwner> holders;
  for (const auto& [key, entry] : balances) {
    const contacts::ContactsDto* contact = nullptr;
    for (const auto& member : memberTable)
      if (member.first == key) contact = &member.second;
    // Only members' wallets were asked about, so an unknown wallet means the replies do not fit
    // together. The whole fetch fails then, with no partial list.
    if (contact == nullptr) throw core::ValueError("no community member holds " + entry.first);
    auto owner = std::make_shared<CollectibleOwner>();
    owner->address = entry.first;
    // An asset has no token ids, so its balance sits under a default id to fit the record that
    // collectibles use.
    owner->balances.push_back(CollectibleBalance{core::types::UInt256(), entry.second});
    holders.push_back(holderOf(*contact, std::move(owner)));
  }
  return holders;
}

// Works in the opposite order to assetHolders: the owners come from the contract, and the members
// only add names and pictures. An owner who is no member therefore stays in the list with empty
// contact details, where assetHolders would raise an error.
std::vector<CommunityCollectibleOwner> collectibleHolders(const FetchCollectibleOwnersArg& arg) {
  const auto ownersReply = backend::callPrivateRPC("wallet_getCollectibleOwnersByContractAddress",
                                                   tokenParams(arg.chainId, arg.contractAddress));
  std::vector<std::shared_ptr<CollectibleOwner>> owners;
  for (const JsonNode& element :
       core::json::arrayOf(core::json::required(ownersReply.result, "owners"), "owners")) {
    auto owner = backend::collectibles::toCollectibleOwners(element);
    // One unreadable element fails the fetch, so that a holder is not silently left out of the
    // list.
    if (owner == nullptr) throw core::ValueError("unreadable collectible owner");
    // By Ethereum convention the zero address is where burned tokens go, so it is no holder to
    // list.
    if (owner->address == kZeroAddress) continue;
    owners.push_back(std::move(owner));
  }
  const auto membersReply =
      global::getCommunityMembersForWalletAddresses(arg.communityId, arg.chainId);
  const JsonNode& members = membersOf(membersReply.result);
  std::vector<CommunityCollectibleOwner> holders;
  for (auto& owner : owners) {
    // Folded once per owner, and before the owner record is moved into its holder at the end of
    // the loop.
    const std::string key = core::toUpperUtf8(owner->address);
    // Declared inside the loop so that an owner without a match gets an empty contact and not the
    // one found for the owner before.
    contacts::ContactsDto contact;
    for (const auto& [address, value] : members.items())
      if (core::toUpperUtf8(address) == key) {
        contact = contacts::toContactsDto(value);
        break;
      }
    holders.push_back(holderOf(contact, std::move(owner)));
  }
  return holders;
}

}  // namespace

// The first function makes the normal answer, the second turns a failure's text into an answer of
// the same shape. Both refer to the local argument, so they have to run before the task returns.
void fetchAssetOwnersTask(std::string_view argEncoded) {
  const auto arg = decodeFetchAssetOwnersArg(argEncoded);
  // The answer is built from the decoded argument; without one there is no chain, contract or
  // community to answer for.
  if (!arg) return;
  backend::finishGuarded(
      *arg, [&] { return ownersAnswer(*arg, collectibleOwnersToJson(assetHolders(*arg)), ""); },
      [&](const std::string& text) { return ownersAnswer(*arg, "", text); });
}

// Follows the same course as fetchAssetOwnersTask and answers in the same shape, so the two
// answers can be read by the same code.
void fetchCollectibleOwnersTask(std::string_view argEncoded) {
  const auto arg = decodeFetchCollectibleOwnersArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(
      *arg,
      [&] { return ownersAnswer(*arg, collectibleOwnersToJson(collectibleHolders(*arg)), ""); },
      [&](const std::string& text) { return ownersAnswer(*arg, "", text); });
}

}  // namespace services::community_tokens
