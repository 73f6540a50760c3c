/*
 * Checks that the build's version and commit texts are filled in.
 */
#include "app/build_info.h"

#include <gtest/gtest.h>

TEST(BuildInfo, VersionAndCommitAreSet) {
  EXPECT_FALSE(app::buildVersion().empty());
  EXPECT_FALSE(app::buildCommit().empty());
}
