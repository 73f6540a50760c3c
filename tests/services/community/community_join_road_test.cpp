// Joining a peer's token-gated community end to end over the real bridge offscreen, logged in
// through the controller: fetched by key, spectated, checked against the user's balance, the
// request signed and sent, the owner's acceptance, then the owner's message in a channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/communities/module.h"
#include "modules/main/module.h"
#include "services/chat/service.h"
#include "services/community/event_args.h"
#include "services/community/join_events.h"
#include "services/community/service.h"
#include "services/general/service.h"
#include "services/message/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace services::community {
namespace {

using Json = nlohmann::ordered_json;

std::string taken(char* text) {
  std::string out = text == nullptr ? "" : text;
  std::free(text);
  return out;
}

class CommunityJoinRoad : public test_support::ClientTest {};

TEST_F(CommunityJoinRoad, AUserJoinsAPeersTokenGatedCommunity) {
  startClient();
  logInAndWaitFor(general::messengerStartedSignal, true, "join-road");
  const std::string own = global::userProfileInstance()->pubKey;
  modules::main::communities::Module* screen = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    auto* main = controller().mainModule();
    if (main != nullptr)
      screen = dynamic_cast<modules::main::communities::Module*>(
          main->submodules().communitiesModule.get());
    return screen != nullptr;
  }));
  const auto accounts = controller().walletAccountService()->getWalletAccounts();
  ASSERT_FALSE(accounts.empty());
  const std::string address = accounts.front()->address;

  const std::string olga = taken(standin_peer_create("Olga"));
  const Json made = {{"name", "Harbour"},
                     {"description", "boats"},
                     {"chats", {{"quay", {{"id", "quay"}, {"name", "Quay"}}}}},
                     {"tokenPermissions",
                      {{"p1",
                        {{"id", "p1"},
                         {"type", 2},
                         {"token_criteria",
                          {{{"type", 1},
                            {"contract_addresses", {{"1", "0xB0AT"}}},
                            {"symbol", "BT"},
                            {"amount", "10"},
                            {"decimals", 0}}}}}}}}};
  const std::string id = taken(standin_create_peer_community(olga.c_str(), made.dump().c_str()));
  ASSERT_FALSE(id.empty());
  Service& communities = *controller().communityService();

  // The directory features it, known only by its id.
  const Json directory = {{"unknownCommunities", {id}}, {"contractFeaturedCommunities", {id}}};
  ASSERT_EQ(standin_set_curated(directory.dump().c_str()), 1);
  const auto& listed = watch(curatedCommunitiesLoaded);
  communities.asyncLoadCuratedCommunities();
  ASSERT_TRUE(pumpUntil([&] { return !listed.empty(); }));
  EXPECT_EQ(communities.getCommunityById(id).name, "");

  // Fetched by key, its description found too (the fetch's answer and "community.found" come
  // in either order); then spectated: its channel reaches the chat service.
  const auto& imported = watch(communityDataImported);
  screen->requestCommunityInfo(id, false);
  ASSERT_TRUE(pumpUntil([&] { return imported.size() == 2; }));
  for (const auto& args : imported)
    EXPECT_EQ(backend::argsAs<CommunityArgs>(args)->community.name, "Harbour");
  EXPECT_EQ(communities.getCommunityById(id).name, "Harbour");
  EXPECT_TRUE(communities.getCommunityById(id).featuredInDirectory);
  const auto& spectated = watch(communitySpectated);
  const auto& checked = watch(checkPermissionsToJoinResponse);
  screen->spectateCommunity(id);
  ASSERT_TRUE(pumpUntil([&] { return !spectated.empty(); }));
  // Its section opens and checks, with no addresses, whether the user may join.
  ASSERT_TRUE(pumpUntil([&] { return checked.size() == 1; }));
  const std::string quay = id + "quay";
  EXPECT_EQ(controller().chatService()->findChatById(quay, false).id, quay);

  // Five of the token do not let the address in; ten do.
  standin_set_token_balance(address.c_str(), 1, "0xB0AT", "5");
  screen->checkPermissions(id, {address});
  EXPECT_TRUE(screen->checkingPermissionToJoinInProgress());
  ASSERT_TRUE(pumpUntil([&] { return checked.size() == 2; }));
  auto answer = backend::argsAs<CheckPermissionsToJoinResponseArgs>(checked.back());
  EXPECT_FALSE(answer->checkPermissionsToJoinResponse.satisfied);
  standin_set_token_balance(address.c_str(), 1, "0xB0AT", "10");
  screen->checkPermissions(id, {address});
  ASSERT_TRUE(pumpUntil([&] { return checked.size() == 3; }));
  answer = backend::argsAs<CheckPermissionsToJoinResponseArgs>(checked.back());
  EXPECT_TRUE(answer->checkPermissionsToJoinResponse.satisfied);

  // The messages to sign; the signing itself is the screens', so the test signs.
  screen->prepareKeypairsForSigning(id, "", Json::array({address}).dump(), address, false);
  auto& details = screen->joiningCommunityDetails();
  ASSERT_EQ(details.addressesToShare.size(), 1u);
  EXPECT_FALSE(details.addressesToShare[0].second.messageToBeSigned.empty());
  EXPECT_EQ(details.addressesToShare[0].second.keyUid, accounts.front()->keyUid);
  details.addressesToShare[0].second.signature = "0x5160";
  const auto& added = watch(communityMyRequestAdded);
  screen->joinCommunityOrEditSharedAddresses();
  ASSERT_TRUE(pumpUntil([&] { return !added.empty(); }));
  EXPECT_TRUE(communities.isMyCommunityRequestPending(id));

  // The owner accepts: the user is a member.
  const auto& joined = watch(communityJoined);
  ASSERT_EQ(standin_peer_accept_request_to_join(id.c_str(), own.c_str()), 1);
  ASSERT_TRUE(pumpUntil([&] { return !joined.empty(); }));
  EXPECT_TRUE(communities.getCommunityById(id).joined);
  EXPECT_FALSE(communities.isMyCommunityRequestPending(id));

  // What the owner writes in the channel reaches the user under the community's section.
  const auto& received = watch(message::newMessageReceived);
  ASSERT_EQ(standin_peer_send_channel_message(olga.c_str(), quay.c_str(), "welcome aboard"), 1);
  ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
  const auto message = backend::argsAs<message::MessagesArgs>(received.back());
  EXPECT_EQ(message->sectionId, id);
  EXPECT_EQ(message->chatId, quay);
  ASSERT_EQ(message->messages.size(), 1u);
  EXPECT_EQ(message->messages[0].text, "welcome aboard");
}

}  // namespace
}  // namespace services::community
