// The communities screen's models through the model check (tests/support/model_check.h), over
// the real bridge offscreen, each driven by random operations with small values from a fixed
// seed: the token lists, the curated communities (whose `popularity` is the row's place), the
// Discord import selection models and the import tasks with their nested errors. The bridge is
// model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/communities/curated_community_model.h"
#include "modules/main/communities/discord_categories_model.h"
#include "modules/main/communities/discord_channels_model.h"
#include "modules/main/communities/discord_file_list_model.h"
#include "modules/main/communities/discord_import_tasks_model.h"
#include "modules/main/communities/token_list_model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace cm = modules::main::communities;

[[maybe_unused]] const bool covered = test_support::coverModels(
    {&cm::CuratedCommunityModel::staticClassInfo(), &cm::DiscordCategoriesModel::staticClassInfo(),
     &cm::DiscordChannelsModel::staticClassInfo(), &cm::DiscordFileListModel::staticClassInfo(),
     &cm::DiscordImportTasksModel::staticClassInfo(),
     &cm::DiscordImportErrorsModel::staticClassInfo(), &cm::TokenListModel::staticClassInfo()});

constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20240607;

const std::vector<std::string> ids{"", "a", "b", "c"};
const std::vector<std::string> texts{"", "x", "y"};

TEST(CommunitiesModelsCheck, TheTokenList) {
  auto model = dispatch::make<cm::TokenListModel>();
  ModelCheck check(*model);
  const auto items = [](Random& r) {
    std::vector<cm::TokenListItem> list;
    for (int i = upTo(r, 3); i > 0; --i)
      list.push_back(cm::initTokenListItem(pick(r, texts), pick(r, texts), pick(r, ids),
                                           pick(r, texts), upTo(r, 3), pick(r, ids), "1", coin(r),
                                           upTo(r, 18), upTo(r, 3)));
    return list;
  };
  check.drive({{"setItems", [&](Random& r) { model->setItems(items(r)); }},
               {"addItems", [&](Random& r) { model->addItems(items(r)); }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(CommunitiesModelsCheck, TheCuratedCommunities) {
  auto model = dispatch::make<cm::CuratedCommunityModel>();
  ModelCheck check(*model);
  check.drive({{"addOrUpdateItem",
                [&](Random& r) {
                  cm::CuratedCommunityItem item;
                  item.id = pick(r, ids);
                  item.name = pick(r, texts);
                  item.available = coin(r);
                  item.members = upTo(r, 3);
                  item.joined = coin(r);
                  item.permissionModel =
                      dispatch::make<modules::shared::token_permissions::TokenPermissionsModel>();
                  model->addOrUpdateItem(item);
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(CommunitiesModelsCheck, TheDiscordSelection) {
  auto files = dispatch::make<cm::DiscordFileListModel>();
  auto categories = dispatch::make<cm::DiscordCategoriesModel>();
  auto channels = dispatch::make<cm::DiscordChannelsModel>();
  ModelCheck fileCheck(*files);
  ModelCheck categoryCheck(*categories);
  ModelCheck channelCheck(*channels);
  const std::vector<ModelCheck*> checks{&fileCheck, &categoryCheck, &channelCheck};
  // Every check follows every operation, so an operation of one model that touches another
  // would be caught too.
  std::vector<test_support::ModelOperation> operations{
      {"files.setItems",
       [&](Random& r) {
         std::vector<cm::DiscordFileItem> items;
         for (int i = upTo(r, 3); i > 0; --i) items.push_back({pick(r, ids), "", 0, true, false});
         files->setItems(items);
       }},
      {"files.removeItem", [&](Random& r) { files->removeItem(pick(r, ids)); }},
      {"files.updateErrorState",
       [&](Random& r) { files->updateErrorState(pick(r, ids), pick(r, texts), upTo(r, 3)); }},
      {"files.setAllValidated", [&](Random&) { files->setAllValidated(); }},
      {"files.clearItems", [&](Random&) { files->clearItems(); }},
      {"categories.addItem",
       [&](Random& r) { categories->addItem(pick(r, ids), pick(r, texts), coin(r)); }},
      {"categories.removeItem", [&](Random& r) { categories->removeItem(pick(r, ids)); }},
      {"categories.selectItem", [&](Random& r) { categories->selectItem(pick(r, ids)); }},
      {"categories.unselectItem", [&](Random& r) { categories->unselectItem(pick(r, ids)); }},
      {"categories.selectOneItem", [&](Random& r) { categories->selectOneItem(pick(r, ids)); }},
      {"categories.clearItems", [&](Random&) { categories->clearItems(); }},
      {"channels.addItem",
       [&](Random& r) {
         channels->addItem(cm::initDiscordChannelItem(pick(r, ids), pick(r, ids), pick(r, texts),
                                                      pick(r, texts), pick(r, ids), coin(r)));
       }},
      {"channels.removeItem", [&](Random& r) { channels->removeItem(pick(r, ids)); }},
      {"channels.selectItem", [&](Random& r) { channels->selectItem(pick(r, ids)); }},
      {"channels.unselectItem", [&](Random& r) { channels->unselectItem(pick(r, ids)); }},
      {"channels.selectItemsByCategoryId",
       [&](Random& r) { channels->selectItemsByCategoryId(pick(r, ids)); }},
      {"channels.unselectItemsByCategoryId",
       [&](Random& r) { channels->unselectItemsByCategoryId(pick(r, ids)); }},
      {"channels.selectOneItem", [&](Random& r) { channels->selectOneItem(pick(r, ids)); }},
      {"channels.clearItems", [&](Random&) { channels->clearItems(); }},
  };
  Random random(kSeed);
  for (int step = 0; step < kSteps; ++step) {
    const auto& operation = operations[upTo(random, static_cast<int>(operations.size()) - 1)];
    // The first check runs the operation; the others compare after it.
    fileCheck.run(operation.name, [&] { operation.run(random); });
    categoryCheck.run(operation.name, [] {});
    channelCheck.run(operation.name, [] {});
  }
  for (ModelCheck* check : checks) EXPECT_EQ(check->faults(), Lines{});
  files->release();
  categories->release();
  channels->release();
}

// A report with up to `entries` error entries.
cm::DiscordImportTaskProgress randomReport(Random& r, int entries = 4) {
  cm::DiscordImportTaskProgress report;
  report.type = pick(r, ids);
  report.progress = upTo(r, 4) / 4.0;
  report.state = pick(r, texts);
  report.stopped = coin(r);
  report.errorsCount = upTo(r, 3);
  report.warningsCount = upTo(r, 3);
  for (int i = upTo(r, entries); i > 0; --i) report.errors.push_back({upTo(r, 4), pick(r, texts)});
  return report;
}

TEST(CommunitiesModelsCheck, TheImportTasks) {
  auto tasks = dispatch::make<cm::DiscordImportTasksModel>();
  ModelCheck check(*tasks);
  check.drive({{"updateTask", [&](Random& r) { tasks->updateTask(randomReport(r)); }},
               {"updateItem", [&](Random& r) { tasks->updateItem(randomReport(r)); }},
               {"clearItems",
                [&](Random& r) {
                  if (upTo(r, 5) == 0) tasks->clearItems();
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});

  // The nested errors model of one row, growing under later reports. Entries of the higher
  // codes are always kept, so the model only grows; Qt's tester walks every row at each insert,
  // and reports of up to two entries keep the walk's cost down while every kind of entry comes.
  tasks->clearItems();
  cm::DiscordImportTaskProgress first;
  first.type = "a";
  tasks->updateTask(first);
  const auto errors = tasks->items().front().errors;
  ModelCheck nested(*errors);
  nested.drive({{"updateItem",
                 [&](Random& r) {
                   auto report = randomReport(r, 2);
                   report.type = "a";
                   tasks->updateItem(report);
                 }}},
               kSteps, kSeed);
  EXPECT_EQ(nested.faults(), Lines{});
  tasks->release();
}

}  // namespace
