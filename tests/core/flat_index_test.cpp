// The flat index over a caller's list: every key found at its position through the growths, a
// search's place used by the next add, keys that differ only at the end kept apart, and a list
// that drops and moves entries still finding each key.
#include "core/types/flat_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// A list that fills a removed entry's place with its last entry, as the chat table does; a
// small index, so that the keys' runs overlap and wrap around its end.
TEST(FlatIndex, RemovalsAndMovesKeepEveryOtherKeyFound) {
  std::vector<std::string> keys;
  FlatIndex index;
  const auto keyAt = [&](std::size_t at) { return std::string_view(keys[at]); };
  const auto add = [&](const std::string& key) {
    index.add(index.find(key, keyAt), keys.size());
    keys.push_back(key);
  };
  const auto remove = [&](const std::string& key) {
    const auto place = index.find(key, keyAt);
    ASSERT_TRUE(place.position) << key;
    const std::size_t at = *place.position;
    if (at + 1 != keys.size()) {
      index.move(index.find(keys.back(), keyAt), at);
      keys[at] = keys.back();
    }
    index.erase(place);
    keys.pop_back();
  };
  std::vector<std::string> removed;
  for (int i = 0; i < 40; ++i) add("k" + std::to_string(i));
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    if (random() % 3 != 0 && !keys.empty()) {
      const std::string key = keys[random() % keys.size()];
      remove(key);
      removed.push_back(key);
    } else if (!removed.empty()) {
      add(removed.back());
      removed.pop_back();
    }
    for (std::size_t at = 0; at < keys.size(); ++at)
      ASSERT_EQ(index.find(keys[at], keyAt).position, at) << keys[at] << " round " << round;
    for (const std::string& gone : removed)
      ASSERT_FALSE(index.find(gone, keyAt).position) << gone << " round " << round;
  }
}

}  // namespace
