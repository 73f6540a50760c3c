// The profile screen's showcase models through the model check (tests/support/model_check.h),
// over the real bridge offscreen, each driven by whole replacements and clears with small values
// from a fixed seed. The bridge is model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/main/profile_section/contacts/models.h"
#include "modules/main/profile_section/profile/models.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace ps = modules::main::profile_section::profile;
namespace pc = modules::main::profile_section::contacts;

// Puts random whole-list replacements and clears to two preference models and three contact
// models, and expects the check to find no fault. Each test makes a model, hands it to a
// ModelCheck, lets drive call the lambdas with its generator, then compares faults() with an empty
// list before releasing the model. The lambdas draw rows from the Random they are given, so the
// input follows from kSeed. The bool exists for the coverModels call in its initialiser, which
// runs during static initialisation.
[[maybe_unused]] const bool covered =
    test_support::coverModels({&ps::ShowcasePreferencesGenericModel::staticClassInfo(),
                               &ps::ShowcasePreferencesSocialLinkModel::staticClassInfo(),
                               &pc::ShowcaseContactGenericModel::staticClassInfo(),
                               &pc::ShowcaseContactAccountModel::staticClassInfo(),
                               &pc::ShowcaseContactSocialLinkModel::staticClassInfo()});

constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20241228;

// Three values for up to a few rows, so rows often share a key and a replacement often repeats
// rows of the list before it. The empty string is one of them.
const std::vector<std::string> texts{"", "a", "b"};

TEST(ProfileModelsCheck, TheGenericShowcase) {
  auto model = dispatch::make<ps::ShowcasePreferencesGenericModel>();
  ModelCheck check(*model);
  check.drive(
      {{"setItems",
        [&](Random& r) {
          std::vector<ps::ShowcasePreferencesGenericItem> items;
          // The count is drawn once, in the loop's initialiser. Counting down keeps it from being
          // drawn again on each turn, and a draw of 0 replaces the list with an empty one.
          for (int i = upTo(r, 3); i > 0; --i)
            items.push_back({pick(r, texts), static_cast<ps::ProfileShowcaseVisibility>(upTo(r, 3)),
                             upTo(r, 3)});
          model->setItems(std::move(items));
        }},
       {"clear", [&](Random&) { model->clear(); }}},
      kSteps, kSeed);
  // Comparing with an empty list, not testing for emptiness, makes a failure print the faults
  // themselves. EXPECT lets the release below run even then.
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(ProfileModelsCheck, TheSocialLinks) {
  auto model = dispatch::make<ps::ShowcasePreferencesSocialLinkModel>();
  ModelCheck check(*model);
  check.drive({{"setItems",
                [&](Random& r) {
                  std::vector<ps::ShowcasePreferencesSocialLinkItem> items;
                  for (int i = upTo(r, 3); i > 0; --i)
                    items.push_back({pick(r, texts), pick(r, texts), upTo(r, 3)});
                  model->setItems(std::move(items));
                }},
               {"clear", [&](Random&) { model->clear(); }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

// Another user's showcase: the three row kinds of the contacts screen.
template <class Model, class MakeItem>
void checkContactShowcase(MakeItem makeItem) {
  auto model = dispatch::make<Model>();
  ModelCheck check(*model);
  check.drive(
      {{"setItems",
        [&](Random& r) {
          // The row type comes from the model's own items(), which is not called inside decltype.
          // The reference has to be stripped before value_type can be named.
          std::vector<typename std::remove_cvref_t<decltype(model->items())>::value_type> items;
          for (int i = upTo(r, 3); i > 0; --i) items.push_back(makeItem(r));
          model->setItems(std::move(items));
        }},
       {"clear", [&](Random&) { model->clear(); }}},
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(ProfileModelsCheck, TheContactShowcase) {
  // The three models run one after another with the same seed, and a fault in one does not keep
  // the next from running.
  checkContactShowcase<pc::ShowcaseContactGenericModel>([](Random& r) {
    return pc::ShowcaseContactGenericItem{pick(r, texts), upTo(r, 3)};
  });
  checkContactShowcase<pc::ShowcaseContactAccountModel>([](Random& r) {
    return pc::ShowcaseContactAccountItem{pick(r, texts), pick(r, texts), pick(r, texts),
                                          pick(r, texts), upTo(r, 3)};
  });
  checkContactShowcase<pc::ShowcaseContactSocialLinkModel>([](Random& r) {
    return pc::ShowcaseContactSocialLinkItem{pick(r, texts), pick(r, texts), upTo(r, 3)};
  });
}

}  // namespace
