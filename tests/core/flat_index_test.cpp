// The flat index over a caller's list: every key found at its position through the growths, a
// search's place used by the next add, keys that differ only at the end kept apart.
#include "core/types/flat_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::types::FlatIndex;

TEST(FlatIndex, FindsEveryKeyAtItsPositionThroughTheGrowths) {
  std::vector<std::string> keys;
  FlatIndex index;
  const auto keyAt = [&](std::size_t at) { return std::string_view(keys[at]); };
  EXPECT_FALSE(index.find("0x04", keyAt).position);
  for (int i = 0; i < 3000; ++i) {
    // Long keys with a common start, as chat keys have.
    std::string key = "0x04" + std::string(120, 'a') + std::to_string(i);
    const auto place = index.find(key, keyAt);
    ASSERT_FALSE(place.position) << key;
    index.add(place, keys.size());
    keys.push_back(std::move(key));
  }
  for (std::size_t at = 0; at < keys.size(); ++at)
    ASSERT_EQ(index.find(keys[at], keyAt).position, at) << keys[at];
  for (const std::string& unknown :
       {std::string(), keys[7] + "x", keys[7].substr(1), keys[7].substr(0, 124)})
    EXPECT_FALSE(index.find(unknown, keyAt).position) << unknown;
}

TEST(FlatIndex, ARoomyIndexGrowsNoMoreAndAnEmptyKeyIsAKey) {
  std::vector<std::string> keys{"", "a"};
  const auto keyAt = [&](std::size_t at) { return std::string_view(keys[at]); };
  FlatIndex index;
  index.reserve(2);
  index.add(index.find("", keyAt), 0);
  index.add(index.find("a", keyAt), 1);
  EXPECT_EQ(index.find("", keyAt).position, 0u);
  EXPECT_EQ(index.find("a", keyAt).position, 1u);
  EXPECT_FALSE(index.find("b", keyAt).position);
}

}  // namespace
