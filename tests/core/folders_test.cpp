// Folders the client makes are owner-only whatever the umask; existing ones keep their mode.
#include "core/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

class PrivateFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mirvok-folders-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    previousMask = ::umask(022);
  }
  void TearDown() override {
    ::umask(previousMask);
    fs::remove_all(root);
  }
  fs::path root;
  mode_t previousMask = 0;
};

TEST_F(PrivateFolders, EveryFolderMadeIsOwnerOnly) {
  std::error_code error;
  core::createPrivateFolders(root / "a" / "b" / "c/", error);
  ASSERT_FALSE(error) << error.message();
  for (const auto& folder : {root / "a", root / "a/b", root / "a/b/c"})
    EXPECT_EQ(modeOf(folder), 0700u) << folder;
  // Again: nothing to make, no failure.
  core::createPrivateFolders(root / "a" / "b" / "c", error);
  EXPECT_FALSE(error);
}

TEST_F(PrivateFolders, ExistingFoldersKeepTheirMode) {
  fs::create_directory(root / "shared");
  ::chmod((root / "shared").c_str(), 0755);
  std::error_code error;
  core::createPrivateFolders(root / "shared" / "mine", error);
  ASSERT_FALSE(error);
  EXPECT_EQ(modeOf(root / "shared"), 0755u);
  EXPECT_EQ(modeOf(root / "shared" / "mine"), 0700u);
}

TEST_F(PrivateFolders, AFileInTheWayIsNotAFolder) {
  std::ofstream(root / "file") << "x";
  std::error_code error;
  core::createPrivateFolders(root / "file", error);
  EXPECT_EQ(error, std::make_error_code(std::errc::not_a_directory));
  core::createPrivateFolders(root / "file" / "sub", error);
  EXPECT_TRUE(error);
  core::createPrivateFolders("", error);
  EXPECT_FALSE(error);
}

}  // namespace
