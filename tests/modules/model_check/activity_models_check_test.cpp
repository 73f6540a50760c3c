// The wallet activity screen's three lists through the model check (tests/support/model_check.h),
// over the real bridge offscreen, driven by random operations with small values from a fixed
// seed: pages at offset 0, at the row count and elsewhere (refused), session updates at any
// position (outside the rows too), empty slots, clears and the saved addresses' refresh for the
// entries; pages of addresses and of collectibles for the other two. The bridge is
// model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/activity/activity_records.h"
#include "core/json/json_node.h"
#include "modules/main/wallet_section/activity/entry.h"
#include "modules/main/wallet_section/activity/model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace activity = modules::main::wallet_section::activity;
namespace ba = backend::activity;

[[maybe_unused]] const bool covered = test_support::coverModels(
    {&activity::CollectiblesModel::staticClassInfo(), &activity::Model::staticClassInfo(),
     &activity::RecipientsModel::staticClassInfo()});
using core::json::JsonNode;

constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20261228;

const std::vector<std::string> addresses{"0x00000000000000000000000000000000000000aa",
                                         "0x00000000000000000000000000000000000000bb",
                                         "0x00000000000000000000000000000000000000cc"};

// An entry from a record in the backend's form; an empty slot for a multi-transaction one.
activity::ActivityEntryPtr entryOf(Random& r) {
  const bool multi = upTo(r, 5) == 0;
  const JsonNode json = {
      {"payloadType", multi ? 1 : 2},   {"key", "k" + std::to_string(upTo(r, 5))},
      {"activityType", upTo(r, 3)},     {"activityStatus", upTo(r, 3)},
      {"timestamp", upTo(r, 9)},        {"sender", pick(r, addresses)},
      {"recipient", pick(r, addresses)}};
  return activity::newActivityEntry(ba::toActivityEntryDto(ba::toRawActivityEntryDto(json)), {});
}

std::vector<activity::ActivityEntryPtr> entriesOf(Random& r) {
  std::vector<activity::ActivityEntryPtr> entries;
  for (int i = upTo(r, 3); i > 0; --i) entries.push_back(entryOf(r));
  return entries;
}

// 0, the row count, or a little past either (refused).
std::int64_t offsetFor(Random& r, int count) {
  switch (upTo(r, 3)) {
    case 0:
      return 0;
    case 1:
      return count;
    case 2:
      return count + 1 + upTo(r, 2);
    default:
      return -1;
  }
}

TEST(ActivityModelsCheck, TheEntries) {
  auto model = dispatch::make<activity::Model>();
  ModelCheck check(*model);
  check.drive({{"setEntries",
                [&](Random& r) {
                  model->setEntries(entriesOf(r), offsetFor(r, model->getCount()), coin(r));
                }},
               {"updateEntries",
                [&](Random& r) {
                  auto entries = entriesOf(r);
                  std::vector<std::int64_t> positions;
                  for (std::size_t i = 0; i < entries.size(); ++i)
                    if (upTo(r, 4) > 0) positions.push_back(upTo(r, model->getCount() + 2) - 1);
                  model->updateEntries(std::move(entries), positions);
                }},
               {"clear", [&](Random&) { model->clear(); }},
               {"refreshItemsContainingAddresses",
                [&](Random& r) {
                  std::vector<std::string> saved;
                  for (const auto& address : addresses)
                    if (coin(r))
                      saved.push_back(coin(r) ? address : "0x" + std::string(38, '0') + "AA");
                  model->refreshItemsContainingAddresses(saved);
                }},
               {"setHasMore", [&](Random& r) { model->setHasMore(coin(r)); }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(ActivityModelsCheck, TheRecipients) {
  auto model = dispatch::make<activity::RecipientsModel>();
  ModelCheck check(*model);
  check.drive({{"addAddresses",
                [&](Random& r) {
                  std::vector<std::string> page;
                  for (int i = upTo(r, 3); i > 0; --i) page.push_back(pick(r, addresses));
                  model->addAddresses(std::move(page), offsetFor(r, model->getCount()), coin(r));
                }},
               {"setHasMore", [&](Random& r) { model->setHasMore(coin(r)); }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(ActivityModelsCheck, TheCollectibles) {
  auto model = dispatch::make<activity::CollectiblesModel>(true);
  ModelCheck check(*model);
  const std::vector<std::string> names{"", "Punk", "Ape"};
  check.drive({{"setItems",
                [&](Random& r) {
                  std::vector<activity::ActivityCollectibleItem> page;
                  for (int i = upTo(r, 3); i > 0; --i)
                    page.push_back({pick(r, std::vector<std::int64_t>{1, 10}), pick(r, addresses),
                                    core::types::UInt256(static_cast<std::uint64_t>(upTo(r, 50))),
                                    pick(r, names), coin(r) ? "https://img.test/x.png" : ""});
                  model->setItems(std::move(page), offsetFor(r, model->getCount()), coin(r));
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
