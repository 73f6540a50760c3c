// The add-account popup's derived addresses through the model check (tests/support/model_check.h),
// over the real bridge offscreen, driven by random operations from a fixed seed: whole lists
// set and cleared, and scan answers that move one row each, addresses in either letter case.
// The bridge is model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/shared/derived_address_model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;
namespace shared = modules::shared;

[[maybe_unused]] const bool covered =
    test_support::coverModels({&shared::DerivedAddressModel::staticClassInfo()});

constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20261228;

const std::vector<std::string> addresses{"0xaa", "0xbb", "0xcc", "0xdd", "0xee"};

TEST(DerivedAddressModelsCheck, SetClearedAndScanned) {
  auto model = shared::newDerivedAddressModel();
  ModelCheck check(*model);
  check.drive({{"setItems",
                [&](Random& r) {
                  std::vector<std::shared_ptr<shared::DerivedAddressItem>> items;
                  for (const auto& address : addresses) {
                    if (!coin(r)) continue;
                    const auto order = static_cast<std::int64_t>(items.size());
                    const bool alreadyCreated = coin(r);
                    const bool detailsLoaded = coin(r);
                    items.push_back(shared::newDerivedAddressItem(
                        order, address, "0x04", "m/44'/60'/0'/0/" + std::to_string(order),
                        alreadyCreated, false, false, detailsLoaded));
                  }
                  model->setItems(std::move(items));
                }},
               {"clear", [&](Random&) { model->clear(); }},
               {"updateAddressDetails",
                [&](Random& r) {
                  std::string address = pick(r, addresses);
                  if (coin(r)) address = "0x" + std::string(2, static_cast<char>(address[2] - 32));
                  model->updateAddressDetails(address, coin(r), upTo(r, 3) > 0, coin(r));
                }},
               {"updateAddressDetails of an unknown address",
                [&](Random& r) { model->updateAddressDetails("0x99", coin(r), true, false); }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
