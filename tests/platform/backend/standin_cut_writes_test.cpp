// The lists the stand-in appends to (a chat's messages and reactions, the activity, the ENS
// names) keep every complete record through a write cut short. An append the file does not take
// whole (a full disk; a file-size limit stands in for it) leaves the file as it was and the
// record is named nowhere else; a file found ending inside its last record (a kill in the middle
// of an append) is read as its complete records, kept aside as it was found, and the next
// append makes a sound file. A file damaged anywhere else is moved aside and reads as missing.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "standin_fixture.h"

namespace standin_test {
namespace {

namespace fs = std::filesystem;

// Another writer's change of the file, stamped with a time of its own, so that the library sees
// the change however soon it comes.
void writeBytes(const fs::path& path, const std::string& bytes) {
  static std::int64_t changes = 0;
  // A new file: one cut short in place would have the file system write it out at once.
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << bytes;
  const timespec times[2] = {{0, UTIME_OMIT}, {1000000000 + ++changes, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Whether a file holds the bytes, said briefly when not (the files run to 20 KB and more).
testing::AssertionResult holds(const fs::path& path, const std::string& bytes) {
  const std::string found = fileBytes(path);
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

// Cut at every byte of its last record, from the comma before it to its closing bracket, a
// file reads as the records before the cut (all of them when only the bracket is missing); the
// cut file is kept aside byte for byte with one ERROR line, and a file of the complete records
// takes its place. A record added next (tried at a spread of the cuts: a send costs more than
// a read) makes a sound file of the complete ones and the new one.
TEST_F(StandinCutWrites, AFileCutInsideItsLastRecordReadsAsItsCompleteRecords) {
  for (AppendedList& list : lists()) {
    SCOPED_TRACE(list.what);
    for (const char* text : {"r1", "r2", "r3"}) ASSERT_FALSE(list.add(text).contains("error"));
    const std::vector<std::string> all = {"r1", "r2", "r3"};
    ASSERT_EQ(list.texts(), all);
    const std::string whole = fileBytes(list.file);
    ASSERT_EQ(whole.back(), ']');
    const std::size_t comma = whole.rfind(",{");
    ASSERT_NE(comma, std::string::npos);
    for (std::size_t cut = comma; cut < whole.size(); ++cut) {
      SCOPED_TRACE(cut);
      const std::string found = whole.substr(0, cut);
      writeBytes(list.file, found);
      testing::internal::CaptureStderr();
      const auto read = list.texts();
      const std::string errors = testing::internal::GetCapturedStderr();
      std::vector<std::string> complete = all;
      if (cut + 1 < whole.size()) complete.pop_back();
      ASSERT_EQ(read, complete);
      const auto aside = besides(list.file);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_TRUE(holds(aside[0], found));
      EXPECT_EQ(errors, "ERROR mirvok stand-in: " + list.file.string() +
                            " cannot be read; moved aside to " + aside[0].filename().string() +
                            "\n");
      fs::remove(aside[0]);
      const Json sound = Json::parse(fileBytes(list.file), nullptr, false);
      ASSERT_TRUE(sound.is_array()) << holds(list.file, "").message();
      EXPECT_EQ(sound.size(), complete.size());

      if ((cut - comma) % 16 != 0 && cut + 2 < whole.size()) continue;
      ASSERT_FALSE(list.add("new").contains("error"));
      const Json stored = Json::parse(fileBytes(list.file), nullptr, false);
      ASSERT_TRUE(stored.is_array()) << holds(list.file, "").message();
      EXPECT_EQ(stored.size(), complete.size() + 1);
      EXPECT_NE(stored.back().dump().find("\"new"), std::string::npos);
      complete.push_back("new");
      EXPECT_EQ(list.texts(), complete);
    }
    // Damaged before its last record, the file is moved aside and the list reads as empty.
    std::string damaged = whole;
    damaged[1] = '#';
    writeBytes(list.file, damaged);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(list.texts().empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("moved aside"), std::string::npos);
    const auto aside = besides(list.file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(holds(aside[0], damaged));
  }
}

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
    const std::string before = fileBytes(list.file);
    const fs::path chats = dataFolder / "messenger" / keyUid / "chats.json";
    const std::string chatsBefore = fileBytes(chats);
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
    EXPECT_TRUE(Json::parse(fileBytes(list.file), nullptr, false).is_array());
  }
}

}  // namespace
}  // namespace standin_test
