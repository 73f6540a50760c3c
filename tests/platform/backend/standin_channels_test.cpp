// Community channels as the backend gives them: the active chats hold the channels of every
// community the profile joined or owns; a channel a view or view-and-post permission names is
// token-gated, may be viewed and posted in as the channel check finds, and lists the members
// who may view it. And a reply carries the message it quotes.
#include "standin_fixture.h"

namespace standin_test {
namespace {

constexpr const char* kToken = "0x00000000000000000000000000000000000000cc";
constexpr const char* kPeerWallet = "0x00000000000000000000000000000000000000dd";
const std::string kOwnerPeer = "0x04" + std::string(128, 'e');
const std::string kMemberPeer = "0x04" + std::string(128, 'f');

Json criterion() {
  return {{"type", 1}, {"contract_addresses", {{"1", kToken}}}, {"amount", "1"}, {"decimals", 0}};
}

class StandinChannels : public StandinProfileTest {
 protected:
  void SetUp() override {
    StandinProfileTest::SetUp();
    own = call("settings_getSettings")["result"]["public-key"].get<std::string>();
    const Json accounts = call("accounts_getAccounts")["result"];
    for (const auto& entry : accounts)
      if (entry.value("wallet", false)) wallet = entry["address"].get<std::string>();
  }
  // A community of that id: the profile's role in it, its channels "open", "gold" (view and
  // post with the token) and "look" (view only with the token).
  Json community(const std::string& id, bool joined, int role) {
    Json record = {{"id", id}, {"name", id}, {"joined", joined}, {"memberRole", role}};
    record["members"][own] = {{"roles", role == 1 ? Json::array({1}) : Json::array()}};
    record["members"][kOwnerPeer] = {{"roles", {1}}};
    record["members"][kMemberPeer] = {{"roles", Json::array()}};
    for (const char* channel : {"open", "gold", "look"})
      record["chats"][channel] = {{"id", channel}, {"name", channel}, {"position", 0}};
    record["tokenPermissions"]["p-post"] = {
        {"id", "p-post"}, {"type", 4}, {"chat_ids", {"gold"}}, {"token_criteria", {criterion()}}};
    record["tokenPermissions"]["p-view"] = {{"id", "p-view"},
                                            {"type", 3},
                                            {"chat_ids", {id + "look"}},
                                            {"token_criteria", {criterion()}}};
    return record;
  }
  void seed(const Json& communities, const Json& chats = Json::array()) {
    const Json revealed = {{"communityId", "0xjoined"},
                           {"publicKey", kMemberPeer},
                           {"revealedAccounts", {{{"address", kPeerWallet}}}}};
    const Json seeded = {
        {"communities", communities}, {"chats", chats}, {"revealedAccounts", {revealed}}};
    ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
  }
  // The active chats of communities, by id.
  std::map<std::string, Json> channels() {
    std::map<std::string, Json> out;
    const Json active = call("tevuext_activeChats")["result"];
    for (const auto& chat : active)
      if (chat.value("chatType", 0) == 6) {
        EXPECT_EQ(out.count(chat["id"]), 0u) << "listed twice: " << chat["id"];
        out[chat["id"]] = chat;
      }
    return out;
  }
  std::string own;
  std::string wallet;
};

TEST_F(StandinChannels, TheChannelsOfJoinedAndOwnedCommunitiesAreActiveChats) {
  seed(Json::array({community("0xjoined", true, 0), community("0xowned", false, 1),
                    community("0xelse", false, 0)}));
  std::vector<std::string> ids;
  for (const auto& [id, chat] : channels()) {
    ids.push_back(id);
    EXPECT_EQ(chat["communityId"], id.substr(0, id.size() - 4)) << id;
    EXPECT_EQ(chat["active"], true) << id;
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"0xjoinedgold", "0xjoinedlook", "0xjoinedopen",
                                           "0xownedgold", "0xownedlook", "0xownedopen"}));
  // A chat of the same id the store keeps adds its counters, once.
  seed(Json::array(), Json::array({{{"id", "0xjoinedopen"},
                                    {"chatType", 6},
                                    {"active", true},
                                    {"communityId", "0xjoined"},
                                    {"unviewedMessagesCount", 3}}}));
  EXPECT_EQ(channels()["0xjoinedopen"]["unviewedMessagesCount"], 3);
  EXPECT_EQ(channels()["0xjoinedopen"]["name"], "open");
}

TEST_F(StandinChannels, AGatedChannelFollowsTheChannelCheck) {
  seed(Json::array({community("0xjoined", true, 0), community("0xowned", false, 1)}));
  const auto gates = [&](const std::string& id) {
    const Json chat = channels()[id];
    return std::vector<bool>{chat.value("tokenGated", false), chat.value("canView", true),
                             chat.value("canPost", true)};
  };
  using Flags = std::vector<bool>;
  // Without the token: the open channel is open, the gated ones closed; the owner passes.
  EXPECT_EQ(gates("0xjoinedopen"), (Flags{false, true, true}));
  EXPECT_EQ(gates("0xjoinedgold"), (Flags{true, false, false}));
  EXPECT_EQ(gates("0xjoinedlook"), (Flags{true, false, false}));
  EXPECT_EQ(gates("0xownedgold"), (Flags{true, true, true}));
  // Who may view a gated channel: its owner, and the members whose addresses meet it.
  Json members = channels()["0xjoinedgold"]["members"];
  EXPECT_TRUE(members.contains(kOwnerPeer));
  EXPECT_FALSE(members.contains(own));
  EXPECT_FALSE(members.contains(kMemberPeer));

  // With the token on the profile's wallet: viewed and posted in, the view-only one viewed.
  standin_set_token_balance(wallet.c_str(), 1, kToken, "1");
  standin_set_token_balance(kPeerWallet, 1, kToken, "5");
  EXPECT_EQ(gates("0xjoinedgold"), (Flags{true, true, true}));
  EXPECT_EQ(gates("0xjoinedlook"), (Flags{true, true, false}));
  members = channels()["0xjoinedgold"]["members"];
  EXPECT_TRUE(members.contains(own));
  EXPECT_TRUE(members.contains(kMemberPeer));
  EXPECT_EQ(members[kOwnerPeer]["role"], 1);
  // The communities answer the same channels.
  const Json communities = call("tevuext_communities")["result"];
  for (const auto& record : communities)
    if (record["id"] == "0xjoined") {
      EXPECT_EQ(record["chats"]["gold"]["tokenGated"], true);
      EXPECT_EQ(record["chats"]["look"]["canPost"], false);
      EXPECT_FALSE(record["chats"]["open"].contains("tokenGated"));
    }
  // So does the answer to leaving the community.
  const Json left = call("tevuext_leaveCommunity", {"0xjoined"})["result"]["communities"][0];
  EXPECT_EQ(left["chats"]["gold"]["tokenGated"], true);
  EXPECT_EQ(left["chats"]["look"]["canPost"], false);
  EXPECT_FALSE(left["chats"]["open"].contains("tokenGated"));
}

TEST_F(StandinChannels, AReplyCarriesTheMessageItQuotes) {
  const std::string bob = take(standin_peer_create("Bob"));
  ASSERT_EQ(standin_peer_send_message(bob.c_str(), "", "the question", ""), 1);
  signals();
  const Json page = call("tevuext_chatMessages", {bob, "", 1})["result"];
  const std::string question = page["messages"][0]["id"];
  const Json sent = call(
      "tevuext_sendChatMessage",
      {{{"chatId", bob}, {"text", "the answer"}, {"responseTo", question}, {"contentType", 1}}});
  const Json& reply = sent["result"]["messages"][0];
  EXPECT_EQ(reply["quotedMessage"]["from"], bob);
  EXPECT_EQ(reply["quotedMessage"]["text"], "the question");
  EXPECT_EQ(reply["quotedMessage"]["contentType"], 1);
  EXPECT_EQ(reply["quotedMessage"]["deleted"], false);
  EXPECT_TRUE(reply["quotedMessage"]["parsedText"].is_array());
  // A peer's reply carries it in the "messages.new" it causes, and pages keep it.
  ASSERT_EQ(standin_peer_send_message(bob.c_str(), "", "and yours",
                                      reply["id"].get<std::string>().c_str()),
            1);
  bool heard = false;
  for (const auto& signal : signals())
    if (signal["type"] == "messages.new")
      for (const auto& message : signal["event"]["messages"])
        heard = heard || message["quotedMessage"]["text"] == "the answer";
  EXPECT_TRUE(heard);
  EXPECT_EQ(
      call("tevuext_chatMessages", {bob, "", 1})["result"]["messages"][0]["quotedMessage"]["text"],
      "the answer");
  // A reply to a message the chat lacks quotes nothing.
  const Json lost =
      call("tevuext_sendChatMessage",
           {{{"chatId", bob}, {"text", "what?"}, {"responseTo", "0xnothing"}, {"contentType", 1}}});
  EXPECT_FALSE(lost["result"]["messages"][0].contains("quotedMessage"));
}

}  // namespace
}  // namespace standin_test
