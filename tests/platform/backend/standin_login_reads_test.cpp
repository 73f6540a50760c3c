// The store files a login reads first: parsed ahead while the client takes in the login, and read
// side by side by the loading calls. Whatever the timing, each call answers what the files hold
// when it is made, byte for byte as one call after another does.
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "standin_fixture.h"

namespace standin_test {
namespace {

namespace fs = std::filesystem;

// The loading calls of a login, in the order the client makes them.
const char* const kLoads[] = {"tevuext_contacts",
                              "tevuext_activeChats",
                              "tevuext_communities",
                              "tevuext_getAllCommunityTokens",
                              "tevuext_getCommunitiesSettings",
                              "tevuext_collapsedCommunityCategories"};

// The reply's text as the library wrote it.
std::string rawCall(const std::string& method) {
  const Json request = {
      {"jsonrpc", "2.0"}, {"id", 7}, {"method", method}, {"params", Json::array()}};
  return take(CallPrivateRPC(request.dump().c_str()));
}

std::string key(int n) {
  const std::string tail = std::to_string(100000 + n);
  return "0x04" + std::string(128 - tail.size(), 'b') + tail;
}

Json seed() {
  Json contacts = Json::array();
  Json chats = Json::array();
  for (int i = 0; i < 300; ++i) {
    contacts.push_back({{"id", key(i)},
                        {"displayName", "Contact " + std::to_string(i)},
                        {"added", true},
                        {"hasAddedUs", i % 2 == 0}});
    chats.push_back({{"id", key(i)},
                     {"chatType", 1},
                     {"active", i % 5 != 0},
                     {"timestamp", 1700000000000 + i},
                     {"unviewedMessagesCount", i % 3}});
  }
  Json communities = Json::array();
  for (int c = 0; c < 20; ++c) {
    Json channels = Json::object();
    for (int k = 0; k < 3; ++k)
      channels["channel-" + std::to_string(k)] = {{"id", "channel-" + std::to_string(k)},
                                                  {"name", "channel " + std::to_string(k)},
                                                  {"position", k},
                                                  {"canPost", true},
                                                  {"canView", true}};
    communities.push_back({{"id", "0x03" + std::string(60, 'c') + std::to_string(10 + c)},
                           {"name", "Community " + std::to_string(c)},
                           {"joined", true},
                           {"isMember", true},
                           {"chats", channels}});
  }
  return {{"contacts", contacts}, {"chats", chats}, {"communities", communities}};
}

// Writes the file's value again in another layout, so that it is parsed anew.
void relayout(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const Json value = Json::parse(in);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << value.dump(2);
}

class StandinLoginReads : public StandinProfileTest {
 protected:
  void SetUp() override {
    StandinProfileTest::SetUp();
    ASSERT_EQ(standin_seed_messenger(seed().dump().c_str()), 1);
    const Json settings = call("settings_getSettings")["result"];
    keyUid_ = settings.value("key-uid", "");
    store_ = dataFolder / "messenger" / keyUid_;
    for (const char* method : kLoads) expected_.push_back(rawCall(method));
  }

  // A new run on the folder, its files laid out anew, logged into; the login's signals taken.
  void logInAgain() {
    standin_reset();
    initialize();
    for (const char* name : {"contacts.json", "chats.json", "communities.json"})
      relayout(store_ / name);
    take(LoginAccount(
        Json{{"password", "0xpw"}, {"keyUid", keyUid_}, {"kdfIterations", 256000}}.dump().c_str()));
    ASSERT_EQ(signals().at(0)["event"]["error"], "");
  }

  std::string keyUid_;
  fs::path store_;
  std::vector<std::string> expected_;
};

TEST_F(StandinLoginReads, TheLoadingCallsMadeAtOnceAnswerAsOneAfterAnother) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    logInAgain();
    constexpr int kThreads = 4;
    std::vector<std::vector<std::string>> answers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        // Each thread in its own order, so that every call meets the others.
        for (std::size_t i = 0; i < std::size(kLoads); ++i)
          answers[t].push_back(rawCall(kLoads[(i + t) % std::size(kLoads)]));
      });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t)
      for (std::size_t i = 0; i < std::size(kLoads); ++i)
        EXPECT_EQ(answers[t][i], expected_[(i + t) % std::size(kLoads)])
            << kLoads[(i + t) % std::size(kLoads)];
  }
}

// A file another writer changes between the login and the first call is answered as it is then,
// not as the login found it; a change a call makes meanwhile is seen by the reads after it.
TEST_F(StandinLoginReads, AFileChangedAfterTheLoginIsReadAsItIsNow) {
  logInAgain();
  const Json one = Json::array({{{"id", key(1)}, {"displayName", "Only"}}});
  std::ofstream(store_ / "contacts.json", std::ios::binary | std::ios::trunc) << one.dump();
  EXPECT_EQ(call("tevuext_contacts")["result"], one);

  logInAgain();
  std::thread reader([] {
    for (int i = 0; i < 20; ++i) {
      const Json answer = call("tevuext_activeChats");
      EXPECT_TRUE(answer["result"].is_array()) << answer.dump();
    }
  });
  const std::string other = key(1000);
  for (int i = 0; i < 5; ++i)
    call("tevuext_sendContactRequest", {{{"id", other}, {"message", "hi"}}});
  reader.join();
  const Json contacts = call("tevuext_contacts")["result"];
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_EQ(contacts.back()["id"], other);
}

}  // namespace
}  // namespace standin_test
