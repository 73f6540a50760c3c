#include "core/error.h"

#include <gtest/gtest.h>

namespace {
MIRVOK_DECLARE_ERROR(DerivedError, core::ValueError);
}

TEST(Error, KindIsTheClassNameAndCatchableAsBase) {
  try {
    throw DerivedError("bad thing");
  } catch (const core::ValueError& e) {
    EXPECT_EQ(e.kind(), "DerivedError");
    EXPECT_STREQ(e.what(), "bad thing");
  }
  EXPECT_EQ(core::ValueError("x").kind(), "ValueError");
}
