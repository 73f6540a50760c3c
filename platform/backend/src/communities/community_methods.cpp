// Communities of the logged-in profile, answered from its messenger store: the five loading
// calls the client makes after login, each in stored order, spectating one, the communities'
// tokens with their supplies, the members' revealed accounts, the permission re-evaluation and
// the archive import's pace.
#include "communities/community_methods.h"

#include "communities/community_channel_checks.h"
#include "communities/community_store.h"
#include "messaging/messenger_store.h"
#include "methods.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// The tags a community may carry, with their emoji.
const Json& communityTags() {
  static const Json& tags = *new Json{{"Art", "🎨"},   {"Crypto", "💸"},  {"Gaming", "🎮"},
                                      {"Music", "🎶"}, {"News", "🗞"}, {"Social", "☕"}};
  return tags;
}

// The requests the control nodes have not answered yet: every state but Accepted (3).
Json openRequests(const Json& store) {
  Json open = Json::array();
  for (const auto& request : listOf(store, "requestsToJoin"))
    if (request.value("state", 0) != 3) open.push_back(request);
  return open;
}

Json spectate(const Json& params) {
  const Json& id = param(params, 0);
  if (!id.is_string()) throw RpcFailure(-32602, "invalid params: a community id expected");
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json* community = findCommunity(store, id.get<std::string>());
    if (community == nullptr) throw RpcFailure(-32000, "community not found");
    (*community)["spectated"] = true;
    return Json{{"communities", Json::array({communityForClient(store, *community)})},
                {"communitiesSettings", Json::array({settingsOf(store, id.get<std::string>())})}};
  });
}

// A loading call that answers one list of the store.
Method storedList(const char* key) {
  return [key](const Json&) {
    return messenger::readStore(
        [key](messenger::StoreReader& store) { return listOf(store.peekCommunities(), key); });
  };
}

// The tokens of one community, or of every community for an empty id, in stored order.
Json tokensOf(const Json& store, std::string_view communityId) {
  Json tokens = Json::array();
  for (const auto& token : listOf(store, "communityTokens"))
    if (communityId.empty() || stringMember(token, "communityId") == communityId)
      tokens.push_back(token);
  return tokens;
}

Json communityTokens(const Json& params) {
  const Json& id = param(params, 0);
  if (!id.is_string()) throw RpcFailure(-32602, "invalid params: a community id expected");
  return messenger::readStore([&](messenger::StoreReader& store) {
    return tokensOf(store.peekCommunities(), id.get<std::string>());
  });
}

// A token's seeded amount ("remainingSupply" or "destructedAmount"); without a seeded entry the
// remaining supply is the token's supply and nothing was destructed.
Method tokenAmount(const char* key) {
  return [key](const Json& params) {
    const Json& chainId = param(params, 0);
    const Json& address = param(params, 1);
    if (!chainId.is_number_integer() || !address.is_string())
      throw RpcFailure(-32602, "invalid params: a chain id and a contract address expected");
    return withStore([&](Session& session) {
      const Json& store = session.peekCommunities();
      const std::string contract = address.get<std::string>();
      for (const auto& entry : listOf(store, "supplies"))
        if (entry.value("chainId", Json()) == chainId && stringMember(entry, "address") == contract)
          return Json(stringMember(entry, key));
      for (const auto& token : listOf(store, "communityTokens"))
        if (token.value("chainId", Json()) == chainId && stringMember(token, "address") == contract)
          return Json(std::string(key) == "remainingSupply" ? stringMember(token, "supply") : "0");
      throw RpcFailure(-32000, "token not found");
    });
  };
}

// Public key -> revealed accounts of every member of the community who revealed some.
Json revealedAccountsForAllMembers(const Json& params) {
  const Json& id = param(params, 0);
  if (!id.is_string()) throw RpcFailure(-32602, "invalid params: a community id expected");
  return withStore([&](Session& session) {
    Json members = Json::object();
    for (const auto& entry : listOf(session.peekCommunities(), "revealedAccounts"))
      if (stringMember(entry, "communityId") == id.get<std::string>())
        members[stringMember(entry, "publicKey")] = listOf(entry, "revealedAccounts");
    return members;
  });
}

// Answered at once; the progress follows from the library's thread, InProgress then Done.
Json reevaluate(const Json& params) {
  const Json& request = param(params, 0);
  if (!request.is_object() || !request.value("communityId", Json()).is_string())
    throw RpcFailure(-32602, "invalid params: {\"communityId\"} expected");
  const std::string id = request["communityId"].get<std::string>();
  for (int status : {1, 2})
    worker().emitSignal(Json{{"type", "community.memberReevaluationStatus"},
                             {"event", {{"communityId", id}, {"status", status}}}}
                            .dump());
  return Json();
}

}  // namespace

void seedCommunities(Session& session, const Json& seeded) {
  Json& store = session.communities();
  for (const char* key : {"communities", "settings", "requestsToJoin", "collapsedCategories",
                          "communityTokens", "supplies", "revealedAccounts"}) {
    auto it = seeded.find(key);
    if (it == seeded.end() || !it->is_array()) continue;
    Json& list = listIn(store, key);
    for (const auto& entry : *it) {
      // A community seeded again replaces the stored one in its place.
      if (std::string_view(key) == "communities") {
        if (Json* known = findCommunity(store, stringMember(entry, "id"))) {
          *known = entry;
          continue;
        }
      }
      if (list.size() >= messenger::kMaxCommunities * 10) throw Failure("the store is full");
      list.push_back(entry);
    }
  }
  if (listIn(store, "communities").size() > messenger::kMaxCommunities)
    throw Failure("too many communities");
}

void addCommunityMethods(MethodTable& table) {
  table["tevuext_communityTags"] = [](const Json&) { return communityTags(); };
  table["tevuext_communities"] = [](const Json&) {
    return messenger::readStore([](messenger::StoreReader& reader) {
      const Json& store = reader.peekCommunities();
      // Each written as it is made for the client, without a tree of the whole answer.
      std::string out = "[";
      const auto list = store.find("communities");
      if (list != store.end() && list->is_array()) {
        for (const auto& community : *list) {
          if (out.size() > 1) out += ',';
          out += communityForClient(store, community).dump();
        }
      }
      out += ']';
      return MethodResult::written(std::move(out));
    });
  };
  table["tevuext_getCommunitiesSettings"] = storedList("settings");
  table["tevuext_allNonApprovedCommunitiesRequestsToJoin"] = [](const Json&) {
    return messenger::readStore(
        [](messenger::StoreReader& store) { return openRequests(store.peekCommunities()); });
  };
  table["tevuext_collapsedCommunityCategories"] = storedList("collapsedCategories");
  table["tevuext_spectateCommunity"] = spectate;
  table["tevuext_getAllCommunityTokens"] = [](const Json&) {
    return messenger::readStore(
        [](messenger::StoreReader& store) { return tokensOf(store.peekCommunities(), ""); });
  };
  table["tevuext_getCommunityTokens"] = communityTokens;
  table["communitytokens_remainingSupply"] = tokenAmount("remainingSupply");
  table["communitytokens_remoteDestructedAmount"] = tokenAmount("destructedAmount");
  table["tevuext_getRevealedAccountsForAllMembers"] = revealedAccountsForAllMembers;
  table["tevuext_reevaluateCommunityMembersPermissions"] = reevaluate;
  // The archive import's pace has no effect here; the recorder keeps the calls.
  table["tevuext_slowdownArchivesImport"] = [](const Json&) { return Json(); };
  table["tevuext_speedupArchivesImport"] = [](const Json&) { return Json(); };
  addCommunityRequestMethods(table);
  addJoinMethods(table);
  addCommunityAdminMethods(table);
  addCommunityChannelMethods(table);
  addCommunityMemberMethods(table);
  addDiscordImportMethods(table);
}

}  // namespace standin
