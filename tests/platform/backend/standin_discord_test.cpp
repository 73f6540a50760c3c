// The stand-in's Discord import: scanning export files (bad ones are error entries), importing a
// community or a channel and cancelling either, the signals that follow and in which order; and
// the community share links; and a hook that once read a request through a reference the store
// had moved.
#include <fstream>

#include "standin_fixture.h"

namespace standin_test {
namespace {

// Builds an export of one channel in a fixed server, "g1". Files made here differ by channel,
// messages and category only.
Json exportFile(const std::string& channelId, const std::string& name, Json messages,
                Json category = Json()) {
  Json file = {{"server", {{"id", "g1"}, {"name", "Guild"}}},
               {"channel", {{"id", channelId}, {"name", name}, {"topic", name + " talk"}}},
               {"messages", std::move(messages)}};
  // With a null category the key is left out of the file altogether; such a channel is later
  // listed with an empty "categoryId".
  if (!category.is_null()) file["category"] = category;
  return file;
}

// The timestamp is in seconds. The stored chat message has it in milliseconds: 200 here is read
// back as 200000.
Json message(const std::string& id, std::int64_t timestamp) {
  return {{"id", id},
          {"timestamp", timestamp},
          {"author", {{"id", "a1"}, {"name", "Ann"}}},
          {"content", "said " + id}};
}

// Keeps the order of delivery, so comparing the result with a list checks the number, the kinds
// and the order of the signals at once.
std::vector<std::string> typesOf(const std::vector<Json>& signals) {
  std::vector<std::string> types;
  for (const auto& s : signals) types.push_back(s["type"].get<std::string>());
  return types;
}

// Logs into a profile and writes two good exports, "general" and "random", that the tests import
// or mix with bad files. The helpers build requests and read back the signals and messages that
// follow.
class StandinDiscord : public StandinProfileTest {
 protected:
  void SetUp() override {
    StandinProfileTest::SetUp();
    // The exports lie beside the data folder, not in it, so they stay apart from the files the
    // library keeps there.
    exports = dataFolder.parent_path() / "exports";
    std::filesystem::create_directories(exports);
    // The newer message (200) comes before the older one (100), so the oldest timestamp cannot
    // simply be taken from the first message. This file has a category; the next has neither
    // category nor messages.
    general =
        write("general.json",
              exportFile("c1", "general", Json::array({message("m1", 200), message("m2", 100)}),
                         Json{{"id", "k1"}, {"name", "Talk"}}));
    random = write("random.json", exportFile("c2", "random", Json::array()));
  }

  std::string write(const std::string& name, const Json& content) {
    return writeText(name, content.dump());
  }
  // Takes raw text so that a test can also write files that are not JSON. The stream is a
  // temporary, closed at the end of its statement, so the content is on file before the path is
  // returned.
  std::string writeText(const std::string& name, const std::string& text) {
    const auto path = exports / name;
    std::ofstream(path) << text;
    return path.string();
  }
  // "from" is in the same seconds as the messages' timestamps; the default of 0 keeps both
  // messages of general.json.
  Json importRequest(const std::string& name, Json files, std::int64_t from = 0) {
    return {{"Membership", 1},
            {"name", name},
            {"description", "d"},
            {"introMessage", ""},
            {"outroMessage", ""},
            {"ensOnly", false},
            {"color", "#123"},
            {"tags", Json::array()},
            {"image", "/tmp/logo.png"},
            {"imageAx", 0},
            {"imageAy", 0},
            {"imageBx", 1},
            {"imageBy", 1},
            {"historyArchiveSupportEnabled", false},
            {"pinMessageAllMembersEnabled", false},
            {"from", from},
            {"filesToImport", std::move(files)}};
  }
  // Imports "Imported" from both files; the "messages.new" event of the community.
  Json importBoth(std::int64_t from = 0) {
    // The import replies null, and its outcome comes as four signals: progress, "messages.new",
    // progress, finished. The second one is returned. All four are taken here, so a caller's next
    // signals() starts empty. On another count the result is an empty object, after a failed
    // check.
    EXPECT_TRUE(call("tevuext_requestImportDiscordCommunity",
                     Json::array({importRequest("Imported", {general, random}, from)}))["result"]
                    .is_null());
    const auto received = signals();
    EXPECT_EQ(received.size(), 4u);
    return received.size() == 4 ? received[1]["event"] : Json::object();
  }
  // Reads one page of at most 20 messages, enough for the one or two a chat gets in these tests.
  Json messagesOf(const std::string& chatId) {
    return call("tevuext_chatMessages", {chatId, "", 20})["result"]["messages"];
  }

  std::filesystem::path exports;
  std::string general;
  std::string random;
};

TEST_F(StandinDiscord, ExtractionListsTheChannelsAndMakesEachBadFileAnErrorEntry) {
  // These three exports have one flaw each: 1001 messages, an empty channel id, and a timestamp
  // that is a string. The rest of each is well formed, so the flaw alone has to cause the error.
  Json many = Json::array();
  for (int i = 0; i < 1001; ++i) many.push_back(message("m" + std::to_string(i), 5));
  Json noChannelId = exportFile("", "x", Json::array());
  Json stringTime = exportFile("c9", "x", Json::array({message("m", 1)}));
  stringTime["messages"][0]["timestamp"] = "1";
  // Code 2 marks a file that cannot be used, code 1 a channel that an earlier file already gave.
  // Both get an entry in "errors", but only code 2 adds to "errorsCount".
  struct Bad {
    std::string path;
    int code;
  };
  // The large file is 2 << 20 = 2,097,152 spaces. The last entry is a sound export whose channel
  // id, "c1", is the one general.json has.
  const Bad bad[] = {
      {(exports / "missing.json").string(), 2},
      {exports.string(), 2},  // a folder
      {writeText("text.json", "not json"), 2},
      {write("array.json", Json::array()), 2},
      {write("no_id.json", noChannelId), 2},
      {write("string_time.json", stringTime), 2},
      {write("many.json", exportFile("c8", "many", many)), 2},
      {writeText("large.json", std::string(2 << 20, ' ')), 2},
      {write("again.json", exportFile("c1", "again", Json::array())), 1},
  };
  // The good files come first, so "c1" is taken from general.json and again.json becomes the
  // repeat.
  Json files = {general, random};
  for (const auto& b : bad) files.push_back(b.path);
  files.push_back(general);  // the same file twice counts once

  EXPECT_TRUE(
      call("tevuext_requestExtractDiscordChannelsAndCategories", Json::array({files}))["result"]
          .is_null());
  const auto received = signals();
  // One event covers the whole list; a bad file sends no signal of its own.
  ASSERT_EQ(typesOf(received),
            std::vector<std::string>{"community.discordCategoriesAndChannelsExtracted"});
  const Json& event = received[0]["event"];
  // The lists are compared whole, so a channel or category taken from a refused file would fail
  // the test. Channel "c1" keeps the name, topic and path of the first file that gave it.
  EXPECT_EQ(event["discordCategories"], (Json::array({{{"id", "k1"}, {"name", "Talk"}}})));
  EXPECT_EQ(event["discordChannels"], (Json::array({{{"id", "c1"},
                                                     {"categoryId", "k1"},
                                                     {"name", "general"},
                                                     {"topic", "general talk"},
                                                     {"filePath", general}},
                                                    {{"id", "c2"},
                                                     {"categoryId", ""},
                                                     {"name", "random"},
                                                     {"topic", "random talk"},
                                                     {"filePath", random}}})));
  // This is the time of the second message in general.json. The refused many.json has messages at
  // 5, so a lower value here would mean that a refused file had been counted.
  EXPECT_EQ(event["oldestMessageTimestamp"], 100);
  // The errors are keyed by path, nine for nine bad files. The second mention of general.json adds
  // no entry.
  ASSERT_EQ(event["errors"].size(), std::size(bad));
  for (const auto& b : bad) EXPECT_EQ(event["errors"][b.path]["code"], b.code) << b.path;
  // Eight of the nine: again.json, with code 1, is left out of the count.
  EXPECT_EQ(event["errorsCount"], std::size(bad) - 1);

  // The params themselves are refused, without being repeated.
  Json tooMany = Json::array();
  // The same path 101 times is refused, although repeats count once in a list that is accepted:
  // the length is judged before repeats are dropped.
  for (int i = 0; i < 101; ++i) tooMany.push_back(general);
  // In turn: a path where a list of paths belongs, a list that is too long, and a number in place
  // of a path.
  for (const Json& params :
       {Json::array({general}), Json::array({tooMany}), Json::array({Json::array({1})})}) {
    const Json reply = call("tevuext_requestExtractDiscordChannelsAndCategories", params);
    EXPECT_EQ(reply["error"]["code"], -32602) << params.dump();
    // The message must not contain the path, which would carry a caller's folder names into the
    // error text.
    EXPECT_EQ(reply["error"]["message"].get<std::string>().find(general), std::string::npos);
  }
  EXPECT_TRUE(signals().empty());
}

TEST_F(StandinDiscord, ACommunityImportMakesTheOwnedCommunityThenReportsInOrder) {
  // Starting at 150 leaves out the message at 100 and keeps the one at 200.
  const Json event = importBoth(150);
  const auto received = signals();  // nothing more
  EXPECT_TRUE(received.empty());
  ASSERT_EQ(event["communities"].size(), 1u);
  const Json& made = event["communities"][0];
  const std::string id = made["id"];
  EXPECT_EQ(made["name"], "Imported");
  EXPECT_EQ(made["memberRole"], 1);
  EXPECT_TRUE(made["isControlNode"].get<bool>());
  EXPECT_TRUE(made["joined"].get<bool>());
  ASSERT_EQ(made["categories"].size(), 1u);
  // The key is read from the reply, not assumed to be the export's "k1". What counts is that the
  // chat's "categoryId" below is this same key.
  const std::string category = made["categories"].begin().key();
  EXPECT_EQ(made["categories"][category]["name"], "Talk");
  // The chats come in the order of the files given: general, then random, which has no category.
  ASSERT_EQ(event["chats"].size(), 2u);
  EXPECT_EQ(event["chats"][0]["name"], "general");
  EXPECT_EQ(event["chats"][0]["categoryId"], category);
  EXPECT_EQ(event["chats"][1]["categoryId"], "");
  // Only the messages from "from" on were imported.
  const Json messages = messagesOf(event["chats"][0]["id"]);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["text"], "said m1");
  // 200 seconds in the export, times 1000.
  EXPECT_EQ(messages[0]["timestamp"], 200000);

  // A second import of the same name is refused; cancelling removes the community.
  EXPECT_EQ(call("tevuext_requestImportDiscordCommunity",
                 Json::array({importRequest("Imported", {general})}))["error"]["code"],
            -32000);
  EXPECT_TRUE(call("tevuext_requestCancelDiscordCommunityImport", {id})["result"].is_null());
  const auto cancelled = signals();
  // The import had already finished, and the cancel still works: it reports the cancelling first
  // and the clean-up second, with the community's id in the latter.
  ASSERT_EQ(typesOf(cancelled),
            (std::vector<std::string>{"community.discordCommunityImportCancelled",
                                      "community.discordCommunityImportCleanedUp"}));
  EXPECT_EQ(cancelled[1]["event"]["communityId"], id);
  EXPECT_TRUE(call("tevuext_communities")["result"].empty());
  // The messages go with the community; asking for the chat by its old id finds none.
  EXPECT_TRUE(messagesOf(event["chats"][0]["id"]).empty());
  // The community is gone, so a second cancel of the same id is an error, and its text must not
  // repeat the id.
  const Json again = call("tevuext_requestCancelDiscordCommunityImport", {id});
  EXPECT_EQ(again["error"]["code"], -32000);
  EXPECT_EQ(again["error"]["message"].get<std::string>().find(id), std::string::npos);
}

TEST_F(StandinDiscord, TheProgressReportsAndTheFinishNameTheImport) {
  // One sound file is enough for the import to go ahead; the missing one only raises the count of
  // warnings.
  ASSERT_TRUE(
      call("tevuext_requestImportDiscordCommunity",
           Json::array({importRequest("Imported", {general, (exports / "none.json").string()})}))
          .contains("result"));
  const auto received = signals();
  ASSERT_EQ(typesOf(received),
            (std::vector<std::string>{"community.discordCommunityImportProgress", "messages.new",
                                      "community.discordCommunityImportProgress",
                                      "community.discordCommunityImportFinished"}));
  // The reply gives no id, so it is taken from "messages.new". The progress signal sent before
  // that one must already name the same community.
  const std::string id = received[1]["event"]["communities"][0]["id"];
  const Json& first = received[0]["event"]["importProgress"];
  const Json& last = received[2]["event"]["importProgress"];
  EXPECT_EQ(first["communityId"], id);
  EXPECT_EQ(first["communityName"], "Imported");
  EXPECT_EQ(first["communityImages"]["thumbnail"]["uri"], "/tmp/logo.png");
  // 0.5 and 1.0 are exact as binary fractions, so comparing them with == is sound; a step such as
  // 0.1 would need a tolerance.
  EXPECT_EQ(first["progress"], 0.5);
  EXPECT_EQ(last["progress"], 1.0);
  EXPECT_EQ(first["warningsCount"], 1);  // the missing file
  EXPECT_EQ(last["tasks"].size(), 2u);
  EXPECT_EQ(received[3]["event"], (Json{{"communityId", id}}));

  // Nothing to import: refused, nothing sent.
  const Json none = call("tevuext_requestImportDiscordCommunity",
                         Json::array({importRequest("Other", {(exports / "none.json").string()})}));
  EXPECT_EQ(none["error"]["code"], -32000);
  EXPECT_TRUE(signals().empty());
}

TEST_F(StandinDiscord, AChannelImportAddsOneChannelToAManagedCommunityAndCancelRemovesIt) {
  // The community starts with two channels, general and random. The counts below follow from that:
  // three after the channel import, two after its cancel.
  const std::string id = importBoth()["communities"][0]["id"];
  // Both files are given, the wrong one first, so the export has to be found by "discordChannelId"
  // and not by its place in the list.
  Json request = {{"name", "news"},
                  {"discordChannelId", "c1"},
                  {"communityId", id},
                  {"description", "new"},
                  {"color", "#abc"},
                  {"emoji", "x"},
                  {"filesToImport", {random, general}},
                  {"from", 0}};
  ASSERT_TRUE(
      call("tevuext_requestImportDiscordChannel", Json::array({request}))["result"].is_null());
  const auto received = signals();
  ASSERT_EQ(typesOf(received),
            (std::vector<std::string>{"community.discordChannelImportProgress", "messages.new",
                                      "community.discordChannelImportProgress",
                                      "community.discordChannelImportFinished"}));
  // These are references into "received", which has to stay alive and unchanged while they are
  // used; the id is copied because it is needed further on.
  const Json& chat = received[1]["event"]["chats"][0];
  const std::string chatId = chat["id"];
  EXPECT_EQ(chat["name"], "news");
  EXPECT_EQ(chat["emoji"], "x");
  EXPECT_EQ(received[1]["event"]["communities"][0]["chats"].size(), 3u);
  EXPECT_EQ(received[0]["event"]["importProgress"]["channelId"], chatId);
  EXPECT_EQ(received[3]["event"], (Json{{"communityId", id}, {"channelId", chatId}}));
  // Both messages of general.json, since "from" is 0. The file had been imported with the
  // community before and can be used again for a new channel.
  EXPECT_EQ(messagesOf(chatId).size(), 2u);

  ASSERT_TRUE(call("tevuext_requestCancelDiscordChannelImport", {chatId})["result"].is_null());
  const auto cancelled = signals();
  // Unlike the cancel of a community, this ends with a "messages.new" that names the removed chat
  // and carries the community without it.
  ASSERT_EQ(typesOf(cancelled),
            (std::vector<std::string>{"community.discordChannelImportCancelled", "messages.new"}));
  EXPECT_EQ(cancelled[0]["event"], (Json{{"channelId", chatId}}));
  EXPECT_EQ(cancelled[1]["event"]["removedChats"], Json::array({chatId}));
  EXPECT_EQ(cancelled[1]["event"]["communities"][0]["chats"].size(), 2u);

  // Refusals, none repeating the params: a channel not in the files, a community the profile
  // does not manage, a cancel of nothing.
  Json missing = request;
  // Neither file has a channel "c7"; the request is otherwise the one that worked above.
  missing["discordChannelId"] = "c7";
  Json peers = request;
  // Only the community differs here: it belongs to a peer, so the profile may not add a channel to
  // it.
  peers["communityId"] = take(standin_create_peer_community(take(standin_peer_create("Bo")).c_str(),
                                                            R"({"name": "Theirs"})"));
  for (const Json& refused : {missing, peers}) {
    const Json reply = call("tevuext_requestImportDiscordChannel", Json::array({refused}));
    EXPECT_EQ(reply["error"]["code"], -32000) << refused.dump();
    const std::string text = reply["error"]["message"];
    EXPECT_EQ(text.find(refused["communityId"].get<std::string>()), std::string::npos);
    EXPECT_EQ(text.find(general), std::string::npos);
  }
  // This chat was already removed by the cancel above, so there is nothing left to cancel.
  EXPECT_EQ(call("tevuext_requestCancelDiscordChannelImport", {chatId})["error"]["code"], -32000);
  EXPECT_TRUE(signals().empty());
}

TEST_F(StandinDiscord, CommunityShareLinksParseBackToTheirCommunityAndChannel) {
  const Json event = importBoth();
  const std::string id = event["communities"][0]["id"];
  const std::string chatId = event["chats"][1]["id"];
  // A channel's id is its community's id followed by the channel's own part, so cutting off the
  // first id.size() characters leaves the part the links use.
  const std::string uuid = chatId.substr(id.size());
  struct Case {
    const char* method;
    Json params;
    std::string prefix;
  };
  // The two kinds of link differ in their middle but end alike, in "#" and the community's id.
  // With the chat key, the channel link has the bare channel part before the "#".
  const Case cases[] = {
      {"sharedurls_shareCommunityURLWithChatKey", {id}, "https://mirvok.app/c#"},
      {"sharedurls_shareCommunityURLWithData", {id}, "https://mirvok.app/c/"},
      {"sharedurls_shareCommunityChannelURLWithChatKey",
       {id, chatId},
       "https://mirvok.app/cc/" + uuid + "#"},
      {"sharedurls_shareCommunityChannelURLWithData", {id, chatId}, "https://mirvok.app/cc/"},
  };
  for (const auto& c : cases) {
    const std::string link = call(c.method, c.params)["result"];
    EXPECT_TRUE(link.starts_with(c.prefix)) << link;
    EXPECT_TRUE(link.ends_with("#" + id)) << link;
    // The way back: the link alone has to give the community's id and name again, and for a
    // channel link the channel's too.
    const Json parsed = call("sharedurls_parseSharedURL", {link})["result"];
    EXPECT_EQ(parsed["community"]["communityId"], id) << link;
    EXPECT_EQ(parsed["community"]["displayName"], "Imported") << link;
    // Two parameters mean a channel link. A community link must have no "channel" key at all, not
    // even an empty one.
    if (c.params.size() == 2) {
      EXPECT_EQ(parsed["channel"]["channelUuid"], uuid) << link;
      EXPECT_EQ(parsed["channel"]["displayName"], "random") << link;
    } else {
      EXPECT_FALSE(parsed.contains("channel")) << link;
    }
  }
  // Unknown communities and channels are refused without being named.
  for (const auto& [method, params] :
       {std::pair{"sharedurls_shareCommunityURLWithData", Json{"0x02nobody"}},
        std::pair{"sharedurls_shareCommunityChannelURLWithChatKey", Json{id, id + "nochannel"}}}) {
    // One case has an unknown community, the other a known community with an unknown channel. The
    // endings "nobody" and "nochannel" are words an error text would hardly hold by chance, so
    // finding one means an id was repeated.
    const Json reply = call(method, params);
    EXPECT_EQ(reply["error"]["code"], -32000) << method;
    EXPECT_EQ(reply["error"]["message"].get<std::string>().find("nobody"), std::string::npos);
    EXPECT_EQ(reply["error"]["message"].get<std::string>().find("nochannel"), std::string::npos);
  }
}

// The owner's accept of the profile's request, on a store that lacked the settings list: the
// event still carries the request as it was changed (the lookup adds nothing to the store that
// holds it).
TEST_F(StandinDiscord, AnAcceptedRequestIsReportedOnAStoreWithoutSettings) {
  // The request has to carry the profile's own key, so that the accept concerns the profile and
  // makes it a member.
  const std::string me = call("settings_getSettings")["result"]["public-key"];
  const Json seeded = {
      {"communities",
       Json::array({{{"id", "0x02theirs"}, {"name", "Theirs"}, {"members", Json::object()}}})},
      {"requestsToJoin",
       Json::array(
           {{{"id", "0xr1"}, {"publicKey", me}, {"communityId", "0x02theirs"}, {"state", 1}}})}};
  ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
  // Drops whatever the seeding sent, so that the single signal counted below is the accept's.
  signals();
  ASSERT_EQ(standin_peer_accept_request_to_join("0x02theirs", me.c_str()), 1);
  const auto received = signals();
  ASSERT_EQ(received.size(), 1u);
  // The state goes from 1 to 3 and the request's other fields stay as seeded. The community seeded
  // without a "joined" key is now reported as joined.
  const Json& event = received[0]["event"];
  EXPECT_EQ(
      event["requestsToJoinCommunity"],
      (Json::array(
          {{{"id", "0xr1"}, {"publicKey", me}, {"communityId", "0x02theirs"}, {"state", 3}}})));
  EXPECT_TRUE(event["communities"][0]["joined"].get<bool>());
}

// Built on the plain fixture, not the profile one, so no account is logged in.
class StandinDiscordLoggedOut : public StandinTest {};

TEST_F(StandinDiscordLoggedOut, EveryMethodNeedsALogin) {
  // The library is started but no login follows, so a failure below comes from the missing login
  // and not from a library that was never set up.
  initialize();
  for (const auto& [method, params] :
       {std::pair{"tevuext_requestExtractDiscordChannelsAndCategories", Json{Json::array()}},
        std::pair{"tevuext_requestImportDiscordCommunity",
                  Json{{{"name", "N"}, {"filesToImport", Json::array()}}}},
        std::pair{"tevuext_requestCancelDiscordCommunityImport", Json{"0x02a"}},
        std::pair{"tevuext_requestImportDiscordChannel",
                  Json{{{"name", "N"}, {"filesToImport", Json::array()}}}},
        std::pair{"tevuext_requestCancelDiscordChannelImport", Json{"0x02a"}},
        std::pair{"sharedurls_shareCommunityURLWithChatKey", Json{"0x02a"}}}) {
    // Only the presence of an error is checked, not its code, and the refused calls must not have
    // sent a signal either.
    EXPECT_TRUE(call(method, params).contains("error")) << method;
  }
  EXPECT_TRUE(signals().empty());
}

}  // namespace
}  // namespace standin_test
