// The stored contacts' table: records found by key, never moved as it grows, listed in the
// order they were first stored.
#include "services/contacts/contact_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace services::contacts::testing {
namespace {

// The decimal digits end where the repeated letter begins, so different indexes give different
// keys: keyOf(7) is "0x0455433" followed by 40 times 'h'.
std::string keyOf(int i) {
  return "0x04" + std::to_string(i * 7919) + std::string(40, 'a' + i % 26);
}

TEST(ContactTableIndex, FindsEveryRecordWhereItWasFirstStoredThroughManyGrowths) {
  ContactTable table;
  EXPECT_EQ(table.find(keyOf(1)), nullptr);
  // Addresses are taken while the table is still small and compared after 5000 insertions, so a
  // growth that moved even one record would fail the pointer comparison below.
  std::vector<const StoredContact*> places;
  for (int i = 0; i < 5000; ++i) {
    auto [record, added] = table.tryEmplace(keyOf(i));
    ASSERT_TRUE(added) << i;
    ASSERT_EQ(record.details.dto.id, keyOf(i));
    record.details.colorId = i;
    places.push_back(&record);
  }
  EXPECT_EQ(table.size(), 5000u);
  for (int i = 0; i < 5000; ++i) {
    const StoredContact* found = table.find(keyOf(i));
    ASSERT_EQ(found, places[i]) << i;
    EXPECT_EQ(found->details.colorId, i);
  }
  auto [again, added] = table.tryEmplace(keyOf(42));
  EXPECT_FALSE(added);
  EXPECT_EQ(&again, places[42]);
  EXPECT_EQ(table.size(), 5000u);

  // Near misses of stored keys: the first index never stored, a key without its leading "0", and a
  // key with one character too many. A lookup that compared only part of the key could accept
  // them.
  for (const std::string& unknown :
       {std::string(), keyOf(5000), keyOf(7).substr(1), keyOf(7) + "x"})
    EXPECT_FALSE(table.contains(unknown)) << unknown;

  std::vector<std::string> order;
  table.forEach([&](const StoredContact& record) { order.push_back(record.details.dto.id); });
  ASSERT_EQ(order.size(), 5000u);
  EXPECT_EQ(order.front(), keyOf(0));
  EXPECT_EQ(order[1234], keyOf(1234));
}

TEST(ContactTableIndex, AnEmptyKeyIsAKeyLikeAnyOther) {
  ContactTable table;
  EXPECT_FALSE(table.contains(""));
  // The write goes through the returned reference, so reading 3 back through find shows that it
  // names the stored record and not a copy.
  table.tryEmplace("").first.details.colorId = 3;
  ASSERT_TRUE(table.contains(""));
  EXPECT_EQ(table.find("")->details.colorId, 3);
  EXPECT_FALSE(table.contains("0x"));
}

}  // namespace
}  // namespace services::contacts::testing
