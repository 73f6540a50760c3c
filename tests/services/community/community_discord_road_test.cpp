// A Discord export turned into a community end to end over the real bridge offscreen, logged in
// through the controller: the export's channels are listed, then imported as a community that
// lands in the community service's cache with its channels in the chat service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "services/chat/service.h"
#include "services/community/admin_events.h"
#include "services/community/event_args.h"
#include "services/community/service.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace services::community {
namespace {

constexpr const char* kPassword = "community-discord-road";

class CommunityDiscordRoad : public test_support::ClientTest {
 protected:
  void SetUp() override {
    test_support::ClientTest::SetUp();
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    // Afterwards it holds the real directory name, which is why it is stored in exports.
    std::string pattern = (std::filesystem::temp_directory_path() / "discord-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    exports = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(exports);
    test_support::ClientTest::TearDown();
  }
  Service& communities() { return *controller().communityService(); }

  std::filesystem::path exports;
};

TEST_F(CommunityDiscordRoad, AnExportBecomesACommunityWithItsChannels) {
  startClient();
  logInAndWaitFor(general::messengerStartedSignal, true, kPassword);

  const std::string file = (exports / "general.json").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the service is asked to read it. It holds one category, one channel and one message,
  // the least that lets each list below be checked for exactly one entry.
  std::ofstream(file) << nlohmann::ordered_json{
      {"server", {{"id", "g1"}, {"name", "Guild"}}},
      {"category", {{"id", "k1"}, {"name", "Talk"}}},
      {"channel", {{"id", "c1"}, {"name", "general"}, {"topic", "all talk"}}},
      {"messages",
       {{{"id", "m1"},
         {"timestamp", 1700000000},
         {"author", {{"id", "a1"}, {"name", "Ann"}}},
         {"content",
          "hello"}}}}}.dump();
  // This path is never written. It stands in the same request as the good file to show that one
  // unreadable export is reported under its own path without spoiling the rest.
  const std::string missing = (exports / "missing.json").string();

  const auto& extracted = watch(discordCategoriesAndChannelsExtracted);
  communities().requestExtractDiscordChannelsAndCategories({file, missing});
  // The result arrives after the request returns, so events are pumped until it is there.
  ASSERT_TRUE(pumpUntil([&] { return !extracted.empty(); }));
  const auto scan = backend::argsAs<DiscordCategoriesAndChannelsArgs>(extracted.at(0));
  ASSERT_EQ(scan->categories.size(), 1u);
  EXPECT_EQ(scan->categories[0].name, "Talk");
  ASSERT_EQ(scan->channels.size(), 1u);
  EXPECT_EQ(scan->channels[0].id, "c1");
  EXPECT_EQ(scan->channels[0].categoryId, "k1");
  EXPECT_EQ(scan->channels[0].description, "all talk");
  EXPECT_EQ(scan->channels[0].filePath, file);
  // The export has a single message, so its timestamp is also the oldest.
  EXPECT_EQ(scan->oldestMessageTimestamp, 1700000000);
  EXPECT_EQ(scan->errors.count(missing), 1u);
  EXPECT_EQ(scan->errorsCount, 1);

  // Both watches are set before the request so that no early progress event is missed.
  const auto& progress = watch(discordCommunityImportProgress);
  const auto& finished = watch(discordCommunityImportFinished);
  communities().requestImportDiscordCommunity("Imported", "from Discord", "", "", 1, "#123456", "",
                                              "", 0, 0, 0, 0, false, false, {file}, 0);
  // Waiting for the finished event lets the progress events be counted: two are expected, both
  // already there, with the second at 1.0.
  ASSERT_TRUE(pumpUntil([&] { return !finished.empty(); }));
  const std::string id = backend::argsAs<CommunityIdArgs>(finished.at(0))->communityId;
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(backend::argsAs<DiscordImportProgressArgs>(progress.at(0))->communityId, id);
  EXPECT_EQ(backend::argsAs<DiscordImportProgressArgs>(progress.at(1))->progress, 1.0);

  const CommunityDto imported = communities().getCommunityById(id);
  EXPECT_EQ(imported.name, "Imported");
  EXPECT_TRUE(imported.joined);
  ASSERT_EQ(imported.categories.size(), 1u);
  EXPECT_EQ(imported.categories[0].name, "Talk");
  ASSERT_EQ(imported.chats.size(), 1u);
  // The channel is matched with the category's id inside the new community and not with the
  // export's "k1".
  EXPECT_EQ(imported.chats[0].categoryId, imported.categories[0].id);
  // This must hold before the lookup in the next line, which would otherwise say nothing about the
  // imported channel.
  ASSERT_TRUE(controller().chatService()->hasChat(imported.chats[0].id));
  EXPECT_EQ(controller().chatService()->getChatById(imported.chats[0].id).name, "general");
}

}  // namespace
}  // namespace services::community
