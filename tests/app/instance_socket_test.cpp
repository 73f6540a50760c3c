/*
 * Exercises the choice of the single-instance socket's path against real folders in a temporary
 * root. A runtime folder that is private to the user is preferred; otherwise the path falls back
 * to an "si" folder under the data directory, and when that will not do either the result is
 * empty. Each test builds the folders it needs with exact modes and compares the returned path.
 */
#include "app/instance_socket.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "0123456789ABCDEF0123456789ABCDEF";

// lstat reports on a link itself, not its target. The mask keeps the permission bits and drops the
// file type; a path that cannot be examined gives -1, which equals no mode.
int modeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

class InstanceSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's in place, so the pattern has to be a modifiable
    // string and holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "mirvok-si-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    tmpDir_ = root_ + "/data/tmp/";
    fs::create_directories(tmpDir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // A folder of the given mode below the test's root.
  std::string folder(const std::string& name, fs::perms mode) {
    const std::string path = root_ + "/" + name;
    fs::create_directories(path);
    // Set explicitly, since the mode create_directories gives depends on the process's umask.
    fs::permissions(path, mode);
    return path;
  }

  // The fallback name uses only the first 16 of the key's 32 characters, here "0123456789ABCDEF",
  // which keeps the path short; the runtime folder's name carries the full key.
  std::string fallbackSocket() const { return tmpDir_ + "si/" + std::string(kKey.substr(0, 16)); }

  std::string root_;
  std::string tmpDir_;
};

TEST_F(InstanceSocketTest, APrivateRuntimeFolderHoldsTheSocket) {
  const std::string runtime = folder("run", fs::perms::owner_all);
  EXPECT_EQ(instanceSocketPath(kKey, runtime, tmpDir_),
            runtime + "/mirvok-si-" + std::string(kKey));
  // A trailing slash on the runtime folder must not lead to a doubled one in the path.
  EXPECT_EQ(instanceSocketPath(kKey, runtime + "/", tmpDir_),
            runtime + "/mirvok-si-" + std::string(kKey));
  // The fallback folder is made only when needed, so choosing the runtime folder leaves the data
  // directory untouched.
  EXPECT_FALSE(fs::exists(tmpDir_ + "si"));
}

// A runtime folder anybody else could reach, or one that is not this user's own, is never used:
// the socket goes to a private folder that the client makes in the data directory.
TEST_F(InstanceSocketTest, AnUnsafeRuntimeFolderIsPassedOverForTheDataDirectory) {
  const std::string privateOne = folder("private", fs::perms::owner_all);
  struct Case {
    const char* name;
    std::function<std::string()> make;
  };
  const Case cases[] = {
      {"unset", [] { return std::string(); }},
      {"missing", [&] { return root_ + "/missing"; }},
      {"mode 0755",
       [&] {
         return folder("open", fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
       }},
      {"mode 0770", [&] { return folder("group", fs::perms::owner_all | fs::perms::group_all); }},
      {"symbolic link to a private folder",
       [&] {
         const std::string link = root_ + "/link";
         // The target would be accepted under its own name, so the refusal can only come from the
         // link.
         fs::create_directory_symlink(privateOne, link);
         return link;
       }},
      {"a file",
       [&] {
         const std::string file = root_ + "/file";
         std::FILE* f = std::fopen(file.c_str(), "w");
         std::fclose(f);
         return file;
       }},
      {"too long for a socket path",
       [&] { return folder(std::string(100, 'r'), fs::perms::owner_all); }}};
  // The long name fails on arithmetic: 100 letters, 11 for "/mirvok-si-" and 32 for the key make
  // 143 even before the root, past the 108 bytes Linux gives a socket path. The cases share one
  // data directory, so the first creates "si" and the later ones must accept it as it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string runtime = c.make();
    EXPECT_EQ(instanceSocketPath(kKey, runtime, tmpDir_), fallbackSocket());
    EXPECT_EQ(modeOf(tmpDir_ + "si"), 0700);
  }
}

TEST_F(InstanceSocketTest, ARuntimeFolderOwnedByAnotherUserIsPassedOver) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  const std::string runtime = folder("theirs", fs::perms::owner_all);
  // The mode stays 0700, so ownership is the only thing left to refuse.
  ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
  EXPECT_FALSE(isPrivateFolder(runtime));
  EXPECT_EQ(instanceSocketPath(kKey, runtime, tmpDir_), fallbackSocket());
}

// Without a runtime folder and with no private folder to be had in the data directory there is
// no safe place: never a shared name.
TEST_F(InstanceSocketTest, NoSafePlaceGivesNoPath) {
  const std::string elsewhere = folder("elsewhere", fs::perms::owner_all);
  // A link standing where "si" belongs is not followed, although its target is private.
  fs::create_directory_symlink(elsewhere, tmpDir_ + "si");
  EXPECT_EQ(instanceSocketPath(kKey, "", tmpDir_), "");
  // Removes the link and not its target, which clears the name for a real folder of mode 0750 on
  // the next line.
  fs::remove(tmpDir_ + "si");
  folder("data/tmp/si", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(instanceSocketPath(kKey, "", tmpDir_), "");
  EXPECT_EQ(instanceSocketPath(kKey, "", ""), "");

  // Below the root the path needs 1 + 90 + 5 characters for this folder, 3 for "si/" and 16 for
  // the key, 115 in all, so the fallback is too long as well.
  const std::string deep = root_ + "/" + std::string(90, 'd') + "/tmp/";
  fs::create_directories(deep);
  EXPECT_EQ(instanceSocketPath(kKey, "", deep), "");
}

}  // namespace
}  // namespace app
