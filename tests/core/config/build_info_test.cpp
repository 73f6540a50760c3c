/*
 * Checks the form of the version texts built into the program: a commit of nine lower-case hex
 * digits, and versions such as 1.2.3-4-g followed by nine such digits.
 */
#include "core/config/build_info.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace core::config {
namespace {

TEST(BuildInfo, TheBuildTextsHaveTheirForms) {
  const std::string commit(buildCommit());
  if (commit == "unknown") GTEST_SKIP() << "built outside a git checkout";
  EXPECT_TRUE(std::regex_match(commit, std::regex("[0-9a-f]{9}"))) << commit;
  const std::regex described(R"(\d+\.\d+\.\d+-\d+-g[0-9a-f]{9})");
  EXPECT_TRUE(std::regex_match(std::string(buildVersion()), described)) << buildVersion();
  // Ties the version to the same commit that buildCommit reports.
  EXPECT_TRUE(std::string(buildVersion()).ends_with("-g" + commit));
  const std::string backend(backendVersion());
  // Fatal, as substr(1) below drops the leading v.
  ASSERT_TRUE(backend.starts_with("v")) << backend;
  EXPECT_TRUE(std::regex_match(backend.substr(1), described)) << backend;
  EXPECT_FALSE(productEnsName().empty());
}

}  // namespace
}  // namespace core::config
