// The wallet's collectibles model and the collectible details' trait and ownership models
// through the model check (tests/support/model_check.h), over the real bridge offscreen, driven
// by random operations with small values from a fixed seed: pages at fitting and wrong offsets,
// appended and removed rows, removals of several rows at once and data updates. The bridge is
// model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/main/wallet_section/collectibles/model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace collectibles = modules::main::wallet_section::collectibles;
namespace details = modules::main::wallet_section::collectible_details;

// Runs three models through long random sequences of calls and expects no faults. Random JSON
// records, parsed by toCollectible, are the one source of data: the first test wraps them in
// entries for the main model, the second takes the traits and the ownership out of them for the
// two detail models. Both tests read the faults before they release their models. The three
// classes are handed to coverModels during static initialisation, outside the tests.
[[maybe_unused]] const bool covered = test_support::coverModels(
    {&collectibles::Model::staticClassInfo(), &details::OwnershipModel::staticClassInfo(),
     &details::TraitModel::staticClassInfo()});
using core::json::JsonNode;

constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20261228;

// The empty string is in the pool on purpose of coverage: names, colours, trait types and owner
// addresses all draw from it, so blanks and repeats turn up.
const std::vector<std::string> names{"", "x", "y"};

// The type, the id and the name are present in all records. The colour, traits, ownership and
// community parts each hang on a coin, so a later record with the same id can gain or lose them.
// Traits and ownership hold one element when present.
JsonNode recordJson(Random& r, int tokenId) {
  JsonNode record = {{"data_type", 1},
                     {"id",
                      {{"contractID", {{"chainID", 1}, {"address", "0xabc"}}},
                       {"tokenID", std::to_string(tokenId)}}},
                     {"collectible_data", {{"name", pick(r, names)}}}};
  if (coin(r)) record["collectible_data"]["background_color"] = pick(r, names);
  if (coin(r))
    record["collectible_data"]["traits"] = JsonNode::array({{{"trait_type", pick(r, names)},
                                                             {"value", "v"},
                                                             {"display_type", ""},
                                                             {"max_value", ""}}});
  if (coin(r))
    record["ownership"] = JsonNode::array({{{"address", pick(r, names)},
                                            {"balance", std::to_string(upTo(r, 9))},
                                            {"txTimestamp", 1}}});
  if (coin(r))
    record["community_data"] = {
        {"id", "c"}, {"name", pick(r, names)}, {"color", ""}, {"privileges_level", upTo(r, 2)}};
  return record;
}

// Chain and contract are fixed, so the token id alone tells records apart. With its small range,
// later records often repeat an id used before.
std::shared_ptr<details::Collectible> recordOf(Random& r) {
  return backend::collectibles::toCollectible(recordJson(r, upTo(r, 5)));
}

// A count of zero gives an empty page. Ids are not compared, so one batch can hold the same id
// twice.
std::vector<details::CollectiblesEntryPtr> entriesOf(Random& r) {
  std::vector<details::CollectiblesEntryPtr> entries;
  const int count = upTo(r, 3);
  for (int i = 0; i < count; ++i) entries.push_back(details::newCollectiblesEntry(recordOf(r), {}));
  return entries;
}

TEST(WalletCollectiblesModelsCheck, TheCollectibles) {
  auto model = dispatch::make<collectibles::Model>();
  ModelCheck check(*model);
  check.drive({{"setItems",
                [&](Random& r) {
                  // Worked out afresh from the current count: with 4 rows the choices are 0, 4 and
                  // 5, that is the start, exactly the end, and one past it, which would leave a
                  // gap. The bound passed to upTo must stay the array's last index, 2.
                  const int offsets[] = {0, model->getCount(), model->getCount() + 1};
                  model->setItems(entriesOf(r), offsets[upTo(r, 2)], coin(r));
                }},
               {"appendItems", [&](Random& r) { model->appendItems(entriesOf(r)); }},
               {"removeItem", [&](Random& r) { model->removeItem(upTo(r, model->getCount())); }},
               {"removeItems",
                [&](Random& r) {
                  // Rows are collected in ascending order, without repeats and all below the
                  // current count; the list may also come out empty.
                  std::vector<int> rows;
                  for (int row = 0; row < model->getCount(); ++row)
                    if (coin(r)) rows.push_back(row);
                  model->removeItems(rows);
                }},
               {"updateItems",
                [&](Random& r) {
                  model->updateItems({recordOf(r), recordOf(r)});
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(WalletCollectiblesModelsCheck, TheTraitsAndOwners) {
  auto traits = dispatch::make<details::TraitModel>();
  auto owners = dispatch::make<details::OwnershipModel>();
  ModelCheck traitCheck(*traits);
  ModelCheck ownerCheck(*owners);
  // The setter is an auto parameter because the two lambdas passed below have different types.
  const auto drive = [&](ModelCheck& check, auto set) {
    check.drive({{"setItems",
                  [&](Random& r) {
                    // Held in a local so that the reference given to the setter stays valid for
                    // the whole call.
                    const auto record = recordOf(r);
                    set(*record);
                  }}},
                kSteps, kSeed);
  };
  // Both optional levels are tested before they are read. When either is missing the model still
  // gets a call, with an empty list, so rows also disappear.
  drive(traitCheck, [&](const details::Collectible& record) {
    traits->setItems(record.collectibleData && record.collectibleData->traits
                         ? *record.collectibleData->traits
                         : std::vector<details::CollectibleTrait>{});
  });
  drive(ownerCheck, [&](const details::Collectible& record) {
    owners->setItems(record.ownership.value_or(std::vector<details::AccountBalance>{}));
  });
  EXPECT_EQ(traitCheck.faults(), Lines{});
  EXPECT_EQ(ownerCheck.faults(), Lines{});
  traits->release();
  owners->release();
}

}  // namespace
