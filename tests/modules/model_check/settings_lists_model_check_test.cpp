// The notifications screen's exemption list and the sync screen's history-server list through
// the model check (tests/support/model_check.h), over the real bridge offscreen, driven by
// random operations on a few ids (two rows may share one) from a fixed seed. The bridge is
// model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/profile_section/notifications/model.h"
#include "modules/main/profile_section/sync/model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace nt = modules::main::profile_section::notifications;

// Drives the exemption list with random replacements, additions, removals and updates, and checks
// the history-server list without changing it. In the exemption test the operations share one
// small set of ids, so rows made by setItems or addItem are later found, missed or hit several
// times by the removals and updates. Both tests read the faults before they release the model.
[[maybe_unused]] const bool covered =
    test_support::coverModels({&modules::main::profile_section::sync::Model::staticClassInfo(),
                               &nt::Model::staticClassInfo()});

// An update or removal draws from the same four ids as the rows, so it may name an id that no row
// has, or one that several rows share. The empty id is treated like the others.
const std::vector<std::string> ids{"", "a", "b", "c"};
const std::vector<std::string> texts{"", "Name", "#fff"};
const std::vector<std::string> levels{"SendAlerts", "DeliverQuietly", "TurnOff"};

nt::ExemptionItem item(Random& r) {
  // Braces evaluate their elements from left to right, so the same generator state gives the same
  // row. The number is a multiple of 1000: a draw of 2 becomes 2000.
  return nt::ExemptionItem{pick(r, ids),      pick(r, texts),
                           pick(r, texts),    pick(r, texts),
                           upTo(r, 3) * 1000, static_cast<nt::ExemptionItemType>(upTo(r, 2)),
                           coin(r),           pick(r, levels),
                           pick(r, levels),   pick(r, levels)};
}

TEST(SettingsListsModelCheck, TheExemptionList) {
  auto model = dispatch::make<nt::Model>();
  ModelCheck check(*model);
  // addItem puts no limit on the length, so the list can grow well past what setItems deals until
  // the next replacement. There is no clear operation; the list empties through a setItems that
  // draws 0 or through removals.
  check.drive({{"setItems",
                [&](Random& r) {
                  std::vector<nt::ExemptionItem> rows;
                  for (int i = upTo(r, 4); i > 0; --i) rows.push_back(item(r));
                  model->setItems(std::move(rows));
                }},
               {"addItem", [&](Random& r) { model->addItem(item(r)); }},
               {"removeItemById", [&](Random& r) { model->removeItemById(pick(r, ids)); }},
               {"updateName", [&](Random& r) { model->updateName(pick(r, ids), pick(r, texts)); }},
               {"updateCommunityDetails",
                [&](Random& r) {
                  model->updateCommunityDetails(pick(r, ids), pick(r, texts), pick(r, texts),
                                                pick(r, texts));
                }},
               {"updateExemptions",
                [&](Random& r) {
                  // The flag and the three levels are drawn anew, so an update may repeat what the
                  // row already holds as well as change it.
                  model->updateExemptions(pick(r, ids), coin(r), pick(r, levels), pick(r, levels),
                                          pick(r, levels));
                }}},
              300, 20261228);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(SettingsListsModelCheck, TheHistoryServerList) {
  auto model = dispatch::make<modules::main::profile_section::sync::Model>();
  ModelCheck check(*model);
  // The operation does nothing, so the model is checked ten times in the state its constructor
  // left it in.
  check.drive({{"nothing", [](Random&) {}}}, 10, 20261228);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
