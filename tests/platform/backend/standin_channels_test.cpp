// Community channels as the backend gives them: the active chats hold the channels of every
// community the profile joined or owns; a channel a view or view-and-post permission names is
// token-gated, may be viewed and posted in as the channel check finds, and lists the members
// who may view it. A channel of a community the profile joined or owns is written in like a
// chat, as its check allows, and keeps its messages across a restart. A message's links are
// those the unfurl plan finds. And a reply carries the message it quotes.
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
  // A call that must answer without an error; its result.
  Json ok(const std::string& method, Json params) {
    const Json reply = call(method, std::move(params));
    EXPECT_FALSE(reply.contains("error")) << method << ": " << reply.dump();
    return reply.value("result", Json());
  }
  Json send(const std::string& chatId, const std::string& text) {
    return call("tevuext_sendChatMessage",
                {{{"chatId", chatId}, {"text", text}, {"responseTo", ""}, {"contentType", 1}}});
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

// Every call that looks a chat up finds a channel of a community the profile joined (a peer's)
// or owns: seeded, made with the community, made later.
TEST_F(StandinChannels, AChannelOfAJoinedOrOwnedCommunityIsWrittenInLikeAChat) {
  const std::string ola = take(standin_peer_create("Ola"));
  const std::string bob = take(standin_peer_create("Bob"));
  Json joined = community("0xjoined", true, 0);
  joined["members"][ola] = {{"roles", Json::array()}};
  Json owned = community("0xowned", false, 1);
  owned["members"][ola] = {{"roles", Json::array()}};
  seed(Json::array({joined, owned}));
  const Json made = ok("tevuext_createCommunity", {{{"name", "Made"}, {"Membership", 1}}});
  const std::string madeId = made["communities"][0]["id"];
  const std::string general = madeId + made["communities"][0]["chats"].begin().key();
  const Json added =
      ok("tevuext_createCommunityChat", {madeId, {{"identity", {{"display_name", "later"}}}}});
  const std::string later = madeId + added["chats"][0]["id"].get<std::string>();
  for (const std::string& chatId :
       {std::string("0xjoinedopen"), std::string("0xownedgold"), general, later}) {
    SCOPED_TRACE(chatId);
    const Json sent = send(chatId, "hello " + chatId);
    ASSERT_FALSE(sent.contains("error")) << sent.dump();
    const Json& chat = sent["result"]["chats"][0];
    const std::string id = sent["result"]["messages"][0]["id"];
    // The channel as the active chats give it, with its last message.
    EXPECT_EQ(chat["id"], chatId);
    EXPECT_EQ(chat["chatType"], 6);
    EXPECT_EQ(chat["communityId"], chatId.substr(0, chat["communityId"].get<std::string>().size()));
    EXPECT_FALSE(chat.value("name", "").empty());
    EXPECT_EQ(chat["lastMessage"]["id"], id);
    EXPECT_EQ(channels()[chatId]["lastMessage"]["id"], id);
    EXPECT_EQ(ok("tevuext_chatMessages", {chatId, "", 10})["messages"][0]["id"], id);
    // A member's message counts as unviewed, and the read calls settle it.
    if (chatId == "0xjoinedopen") {
      ASSERT_EQ(standin_peer_send_channel_message(bob.c_str(), chatId.c_str(), "hi"), 0);
      ASSERT_EQ(standin_peer_send_channel_message(ola.c_str(), chatId.c_str(), "hi"), 1);
      EXPECT_EQ(channels()[chatId]["unviewedMessagesCount"], 1);
      const Json page = ok("tevuext_chatMessages", {chatId, "", 1})["messages"];
      const std::string theirs = page[0]["id"];
      EXPECT_EQ(ok("tevuext_markAllRead", {chatId})["seenAndUnseenMessages"][0]["count"], 1);
      ok("tevuext_markMessageAsUnread", {chatId, theirs});
      EXPECT_EQ(channels()[chatId]["unviewedMessagesCount"], 1);
      ok("tevuext_markMessagesRead", {chatId, {theirs}});
      EXPECT_EQ(channels()[chatId]["unviewedMessagesCount"], 0);
      // A member's message is the community's admins' to delete, not another member's.
      EXPECT_TRUE(call("tevuext_deleteMessageAndSend", {theirs}).contains("error"));
    }
    if (chatId == "0xownedgold") {
      ASSERT_EQ(standin_peer_send_channel_message(ola.c_str(), chatId.c_str(), "hi"), 1);
      const Json page = ok("tevuext_chatMessages", {chatId, "", 1})["messages"];
      // One JSON value in braces is a copy under some compilers, not an array of it.
      ok("tevuext_deleteMessageAndSend", Json::array({page[0]["id"]}));
    }
    const Json reacted = ok("tevuext_sendEmojiReaction", {chatId, id, "+1"});
    ok("tevuext_sendEmojiReactionRetraction", Json::array({reacted["emojiReactions"][0]["id"]}));
    const Json pinned =
        ok("tevuext_sendPinMessage", {{{"message_id", id}, {"pinned", true}, {"chat_id", chatId}}});
    EXPECT_EQ(pinned["chats"][0]["chatType"], 6);
    ok("tevuext_muteChatV2", {{{"chatId", chatId}, {"mutedType", 1}}});
    EXPECT_EQ(channels()[chatId]["muted"], true);
    ok("tevuext_unmuteChat", {chatId});
    ok("tevuext_deleteMessageAndSend", {id});
    EXPECT_EQ(ok("tevuext_clearHistory", {{{"id", chatId}}})["chats"][0]["id"], chatId);
    EXPECT_TRUE(ok("tevuext_chatMessages", {chatId, "", 10})["messages"].empty());
    EXPECT_EQ(channels()[chatId]["name"], chat["name"]);
  }
}

// What the channel's record gives, and what a community the profile is not in gives.
TEST_F(StandinChannels, ASendTheChannelDoesNotAllowIsRefused) {
  seed(Json::array({community("0xjoined", true, 0), community("0xelse", false, 0)}));
  const auto refusal = [&](const std::string& chatId) {
    const Json reply = send(chatId, "may I?");
    return reply.contains("error") ? reply["error"]["message"].get<std::string>() : "";
  };
  const std::string noPost = "the profile may not post in this channel";
  EXPECT_EQ(refusal("0xjoinedgold"), noPost);
  EXPECT_EQ(refusal("0xjoinedlook"), noPost);
  EXPECT_EQ(refusal("0xelseopen"), "chat not found: 0xelseopen");
  EXPECT_EQ(refusal("0xjoinednone"), "chat not found: 0xjoinednone");
  // With the token: the view-and-post channel takes posts, the view-only one never.
  standin_set_token_balance(wallet.c_str(), 1, kToken, "1");
  EXPECT_EQ(refusal("0xjoinedgold"), "");
  EXPECT_EQ(refusal("0xjoinedlook"), noPost);
  // Nothing refused was kept.
  EXPECT_EQ(ok("tevuext_chatMessages", {"0xjoinedlook", "", 10})["messages"].size(), 0u);
  // A channel whose record says no posts takes none.
  Json closed = community("0xclosed", true, 0);
  closed["chats"]["open"]["canPost"] = false;
  seed(Json::array({closed}));
  EXPECT_EQ(refusal("0xclosedopen"), noPost);
  // Once the community is left its channels are no chats of the profile's.
  EXPECT_EQ(refusal("0xjoinedopen"), "");
  ok("tevuext_leaveCommunity", {"0xjoined"});
  EXPECT_EQ(refusal("0xjoinedopen"), "cannot send to a chat the profile is not in");
  for (const auto& chat : ok("tevuext_activeChats", Json::array()))
    EXPECT_NE(chat["id"], "0xjoinedopen");
}

TEST_F(StandinChannels, AChannelsMessagesAreKeptAcrossARestart) {
  const std::string ola = take(standin_peer_create("Ola"));
  Json joined = community("0xjoined", true, 0);
  joined["members"][ola] = {{"roles", Json::array()}};
  seed(Json::array({joined}));
  const std::string id = send("0xjoinedopen", "kept")["result"]["messages"][0]["id"];
  ASSERT_EQ(standin_peer_send_channel_message(ola.c_str(), "0xjoinedopen", "and this"), 1);
  const std::string uid = call("settings_getSettings")["result"]["key-uid"].get<std::string>();
  standin_reset();
  initialize();
  take(LoginAccount(
      Json{{"password", "0xpw"}, {"keyUid", uid}, {"kdfIterations", 256000}}.dump().c_str()));
  signals();
  const Json page = ok("tevuext_chatMessages", {"0xjoinedopen", "", 10})["messages"];
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0]["text"], "and this");
  EXPECT_EQ(page[1]["id"], id);
  const Json chat = channels()["0xjoinedopen"];
  EXPECT_EQ(chat["lastMessage"]["text"], "and this");
  EXPECT_EQ(chat["unviewedMessagesCount"], 1);
  EXPECT_EQ(chat["name"], "open");
}

// The "links" of a sent or edited message are the links the unfurl plan finds in its text.
TEST_F(StandinChannels, AMessagesLinksAreThoseOfTheUnfurlPlan) {
  const std::string bob = take(standin_peer_create("Bob"));
  using Links = std::vector<std::string>;
  const struct {
    const char* text;
    Links links;
  } cases[] = {
      {"\xE2\x80\x9Chttps://a.com\xE2\x80\x9D", {"https://a.com"}},  // closing quote
      {"see https://a.com/x.", {"https://a.com/x"}},                 // trailing dot
      {"https://a.com\xC2\xA0next", {"https://a.com"}},              // no-break space
      {"just http:// alone", {}},
      {"(https://a.com) [https://b.org]", {"https://a.com", "https://b.org"}},  // brackets
      {"\xC2\xABhttps://a.com\xC2\xBB", {"https://a.com"}},                     // guillemets
  };
  const auto linksOf = [](const Json& list) {
    Links out;
    for (const auto& entry : list) out.push_back(entry.is_object() ? entry["url"] : entry);
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Links planned = linksOf(ok("linkpreview_getTextURLsToUnfurl", {c.text})["urls"]);
    EXPECT_EQ(planned, c.links);
    const Json sent = send(bob, c.text)["result"]["messages"][0];
    EXPECT_EQ(linksOf(sent["links"]), planned);
    const Json edited =
        ok("tevuext_editMessage", {{{"id", sent["id"]}, {"text", std::string(c.text) + " "}}});
    EXPECT_EQ(linksOf(edited["messages"][0]["links"]), planned);
  }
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
