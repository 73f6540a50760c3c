// The ENS usernames screen's list through the model check (tests/support/model_check.h), over
// the real bridge offscreen, driven by random additions, removals and confirmations of a few
// names on two chains from a fixed seed. The bridge is model_check_test.cpp's, in the same
// program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/main/profile_section/ens_usernames/model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;

namespace eu = modules::main::profile_section::ens_usernames;

[[maybe_unused]] const bool covered = test_support::coverModels({&eu::Model::staticClassInfo()});

const std::vector<std::string> names{"", "alice.mirvok.eth", "bob.eth", "Bob.eth"};

std::int64_t chain(Random& r) {
  return coin(r) ? 1 : 10;
}

TEST(EnsUsernamesModelCheck, TheNameList) {
  auto model = dispatch::make<eu::Model>();
  ModelCheck check(*model);
  check.drive({{"addItem", [&](Random& r) { model->addItem(pick(r, names), coin(r), chain(r)); }},
               {"removeItem", [&](Random& r) { model->removeItem(chain(r), pick(r, names)); }},
               {"confirmItem", [&](Random& r) { model->confirmItem(chain(r), pick(r, names)); }}},
              300, 20261229);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
