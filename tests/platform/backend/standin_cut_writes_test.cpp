// The lists the stand-in appends to (a chat's messages and reactions, the activity, the ENS
// names) keep every complete record through a write cut short. An append the file does not take
// whole (a full disk; a file-size limit stands in for it) leaves the file as it was and the
// record is named nowhere else.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "standin_fixture.h"

namespace standin_test {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether a file holds the bytes, said briefly when not (the files run to 20 KB and more).
testing::AssertionResult holds(const fs::path& path, const std::string& bytes) {
  const std::string found = bytesOf(path);
  if (found == bytes) return testing::AssertionSuccess();
  const std::size_t from = found.size() > 80 ? found.size() - 80 : 0;
  return testing::AssertionFailure()
         << path.filename() << " holds " << found.size() << " bytes, not " << bytes.size()
         << "; it ends with " << found.substr(from);
}

// The files the list's file was moved aside to, and any temporary file left beside it.
std::vector<fs::path> besides(const fs::path& path) {
  std::vector<fs::path> found;
  const std::string name = path.filename().string();
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().rfind(name + ".", 0) == 0) found.push_back(entry.path());
  return found;
}

// One of the lists, as the library keeps it: its file, and the calls that add a record (its
// text given) and list the records' texts, oldest first.
struct AppendedList {
  const char* what;
  fs::path file;
  std::function<Json(const std::string& text)> add;  // the reply, with "error" when it failed
  std::function<std::vector<std::string>()> texts;
};

class StandinCutWrites : public StandinProfileTest {
 protected:
  void SetUp() override {
    StandinProfileTest::SetUp();
    keyUid = call("settings_getSettings")["result"]["key-uid"].get<std::string>();
    standin_record_calls(0);  // thousands of calls, none of them read back
  }

  fs::path messengerFile(const char* folder, const std::string& chat) const {
    return dataFolder / "messenger" / keyUid / folder / (sha256Hex(chat) + ".json");
  }

  AppendedList messages() {
    const std::string chat = take(standin_peer_create("Bob"));
    return {"messages", messengerFile("messages", chat),
            [chat](const std::string& text) {
              return call("tevuext_sendChatMessage",
                          {{{"chatId", chat}, {"text", text}, {"contentType", 1}}});
            },
            [chat] {
              const Json page = call("tevuext_chatMessages", {chat, "", 1000});
              std::vector<std::string> texts;
              for (const auto& m : page["result"]["messages"])
                texts.insert(texts.begin(), m["text"].get<std::string>());
              return texts;
            }};
  }

  AppendedList reactions() {
    const std::string chat = take(standin_peer_create("Cy"));
    const std::string message = call(
        "tevuext_sendChatMessage",
        {{{"chatId", chat}, {"text", "react"}, {"contentType", 1}}})["result"]["messages"][0]["id"];
    return {"reactions", messengerFile("reactions", chat),
            [chat, message](const std::string& text) {
              return call("tevuext_sendEmojiReaction", {chat, message, text});
            },
            [chat, message] {
              const Json listed = call("tevuext_emojiReactionsByChatIDMessageID", {chat, message});
              std::vector<std::string> texts;
              for (const auto& r : listed["result"]) texts.push_back(r["emoji"].get<std::string>());
              return texts;
            }};
  }

  AppendedList activity() {
    // Each entry newer than the one before, so that a session lists them newest first.
    auto next = std::make_shared<int>(0);
    return {"activity", dataFolder / "activity" / (keyUid + ".json"),
            [next](const std::string& text) {
              const Json entry = {{"key", text},
                                  {"timestamp", 1700000000 + ++*next},
                                  {"activityType", 0},
                                  {"activityStatus", 2},
                                  {"chainIdOut", 1}};
              if (standin_add_activity(entry.dump().c_str()) == 1) return Json(nullptr);
              return Json{{"error", "the hook refused"}};
            },
            [this] {
              const Json id = call("wallet_startActivityFilterSessionV2",
                                   {Json::array(), Json::array(), Json::object(), 1000})["result"];
              std::vector<std::string> texts;
              for (const auto& signal : signals()) {
                const Json& event = signal["event"];
                if (signal["type"] != "wallet" || event["requestId"] != id) continue;
                const Json page = Json::parse(event["message"].get<std::string>());
                for (const auto& entry : page["activities"])
                  texts.insert(texts.begin(), entry["key"].get<std::string>());
              }
              call("wallet_stopActivityFilterSession", {id});
              return texts;
            }};
  }

  AppendedList ensNames() {
    return {"ENS names", dataFolder / "ens" / (keyUid + ".json"),
            [](const std::string& text) {
              return call("ens_add", {1, text + ".eth"});
            },
            [] {
              const Json names = call("ens_getEnsUsernames");
              std::vector<std::string> texts;
              for (const auto& entry : names["result"]) {
                const std::string name = entry["username"];
                texts.push_back(name.substr(0, name.size() - 4));
              }
              return texts;
            }};
  }

  std::vector<AppendedList> lists() { return {messages(), reactions(), activity(), ensNames()}; }

  // A new run of the library on the data folder, logged into the profile.
  void restart() {
    standin_reset();
    initialize();
    take(LoginAccount(
        Json{{"password", "0xpw"}, {"keyUid", keyUid}, {"kdfIterations", 256000}}.dump().c_str()));
    signals();
  }

  std::string keyUid;
};

// The file-size limit of the process for one scope, SIGXFSZ ignored, so that a write beyond it
// fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

// A record of 16 KB the disk has room for half of fails and leaves the file as it was, also
// after a restart; the chat's last message stays the last one stored; the next one is stored.
TEST_F(StandinCutWrites, AnAppendTheDiskCannotTakeLeavesTheFileAsItWas) {
  for (AppendedList& list : lists()) {
    SCOPED_TRACE(list.what);
    std::vector<std::string> kept;
    for (int i = 0; i < 20; ++i) {
      kept.push_back("r" + std::to_string(i));
      ASSERT_FALSE(list.add(kept.back()).contains("error"));
    }
    const std::string before = bytesOf(list.file);
    const fs::path chats = dataFolder / "messenger" / keyUid / "chats.json";
    const std::string chatsBefore = bytesOf(chats);
    {
      const FileSizeLimit limit(before.size() + 8 * 1024);
      const Json reply = list.add(std::string(16 * 1024, 'x'));
      ASSERT_TRUE(reply.contains("error"));
      if (reply["error"].is_object()) {  // a method's answer (the hook only refuses)
        EXPECT_EQ(reply["error"]["code"], -32603);
        EXPECT_NE(reply["error"]["message"].get<std::string>().find("cannot write"),
                  std::string::npos);
      }
    }
    EXPECT_TRUE(holds(list.file, before));
    EXPECT_TRUE(besides(list.file).empty());
    EXPECT_TRUE(holds(chats, chatsBefore)) << "the chats name no failed message";
    EXPECT_EQ(list.texts(), kept);
    restart();
    EXPECT_EQ(list.texts(), kept);
    ASSERT_FALSE(list.add("after").contains("error"));
    kept.push_back("after");
    EXPECT_EQ(list.texts(), kept);
    EXPECT_TRUE(Json::parse(bytesOf(list.file), nullptr, false).is_array());
  }
}

}  // namespace
}  // namespace standin_test
