// The message list models through the model check (tests/support/model_check.h), over the real
// bridge offscreen: first the fault it found (a removal refreshed the rows the marker had moved
// away), then each driven by random operations with small values from a fixed seed: the
// reactions, link preview and payment request models of a message item, the message model and
// the composer's url list.
// The message model's prevMsgIndex and nextMsgIndex are row numbers, which every row below an
// insert or a removal changes without a notice of its own, as Qt's row moves imply; the check
// skips those two roles. The bridge is model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "modules/main/chat_section/chat_content/input_area/urls_model.h"
#include "modules/shared/link_preview_model.h"
#include "modules/shared/message_model.h"
#include "modules/shared/message_reaction_model.h"
#include "modules/shared/payment_request_model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using modules::shared::message_item::InitItemArgs;
using modules::shared::message_item::ItemPtr;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20240521;

[[maybe_unused]] const bool covered = test_support::coverModels(
    {&modules::shared::message_model::Model::staticClassInfo(),
     &modules::shared::message_reaction_model::MessageReactionModel::staticClassInfo(),
     &modules::shared::link_preview_model::Model::staticClassInfo(),
     &modules::shared::payment_request_model::Model::staticClassInfo(),
     &modules::main::chat_section::chat_content::input_area::UrlsModel::staticClassInfo()});

const std::vector<std::string> words{"a", "b", "c", "d"};

// The faults left once the row numbers' roles are set aside (they follow every move).
Lines besideRowNumbers(const ModelCheck& check) {
  Lines faults;
  for (const auto& fault : check.faults()) {
    if (fault.find("role prevMsgIndex ") == std::string::npos &&
        fault.find("role nextMsgIndex ") == std::string::npos)
      faults.push_back(fault);
  }
  return faults;
}

// ---- the fault it found ----

// A removal while the first unseen message has no marker: the marker comes back above the
// removed row and moves the rows below it, and the two rows that now meet are refreshed where
// they are after that, not where they were before it.
TEST(MessageModelsCheck, ARemovalRefreshesTheRowsThatMeetWhereTheyAreNow) {
  auto model = dispatch::make<modules::shared::message_model::Model>();
  std::vector<ItemPtr> items;
  for (const int n : {30, 29, 28, 26, 24, 20, 13, 9, 8}) {
    InitItemArgs a;
    a.id = "m" + std::to_string(n);
    a.clock = n;
    a.timestamp = n * 1000;
    a.senderId = "s";
    a.contentType = core::types::ContentType::Message;
    items.push_back(modules::shared::message_item::initItem(std::move(a)));
  }
  model->insertItems(items);
  // The user read past the marker: it went, the first unseen message stays named.
  model->markAsUnread("m24");
  model->removeNewMessagesMarker();
  ModelCheck check(*model);
  check.run("removeItem m9", [&] { model->removeItem("m9"); });
  EXPECT_EQ(besideRowNumbers(check), Lines{});
  model->release();
}

// ---- driven at random ----

TEST(MessageModelsCheck, Reactions) {
  auto model = dispatch::make<modules::shared::message_reaction_model::MessageReactionModel>();
  ModelCheck check(*model);
  check.drive(
      {{"addReaction",
        [&](Random& r) {
          model->addReaction(pick(r, words), coin(r), pick(r, words), pick(r, words),
                             pick(r, words));
        }},
       {"removeReaction",
        [&](Random& r) { model->removeReaction(pick(r, words), pick(r, words), coin(r)); }}},
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
}

TEST(MessageModelsCheck, PaymentRequests) {
  auto model = dispatch::make<modules::shared::payment_request_model::Model>();
  ModelCheck check(*model);
  check.drive(
      {{"addPaymentRequest",
        [&](Random& r) {
          model->addPaymentRequest(pick(r, words), pick(r, words), pick(r, words), pick(r, words),
                                   pick(r, words));
        }},
       {"removeItemWithIndex", [&](Random& r) { model->removeItemWithIndex(upTo(r, 4) - 1); }},
       {"clearItems", [&](Random&) { model->clearItems(); }}},
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
}

TEST(MessageModelsCheck, LinkPreviews) {
  using namespace modules::shared::link_preview_model;
  auto model = dispatch::make<Model>();
  ModelCheck check(*model);
  const auto preview = [](const std::string& url) {
    auto p = std::make_shared<LinkPreview>();
    p->url = url;
    p->previewType = PreviewType::StandardPreview;
    p->standardPreview = services::chat::newStandardLinkPreview();
    p->standardPreview->hostname = "host";
    return p;
  };
  check.drive({{"updateUrls",
                [&](Random& r) {
                  std::vector<std::string> urls;
                  for (int i = upTo(r, 4); i > 0; --i) urls.push_back(pick(r, words));
                  model->updateUrls(urls);
                }},
               {"setLinkPreviews",
                [&](Random& r) {
                  model->setLinkPreviews({{pick(r, words), preview("x")}});
                }},
               {"removePreviewData", [&](Random& r) { model->removePreviewData(upTo(r, 4) - 1); }},
               {"removeAllPreviewData", [&](Random&) { model->removeAllPreviewData(); }},
               {"startLoadingLocalData",
                [&](Random& r) {
                  if (model->items().empty()) return;
                  const int row = upTo(r, static_cast<int>(model->items().size()) - 1);
                  model->startLoadingLocalData(row, *model->items()[row]);
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
}

TEST(MessageModelsCheck, ComposerUrls) {
  auto model = dispatch::make<modules::main::chat_section::chat_content::input_area::UrlsModel>();
  ModelCheck check(*model);
  check.drive({{"setUrls",
                [&](Random& r) {
                  std::vector<std::string> urls;
                  for (int i = upTo(r, 4); i > 0; --i) urls.push_back(pick(r, words));
                  model->setUrls(urls);
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
}

ItemPtr randomMessage(Random& r) {
  InitItemArgs a;
  a.id = pick(r, words) + pick(r, words);
  a.clock = upTo(r, 5);
  a.timestamp = upTo(r, 1000);
  a.senderId = pick(r, words);
  a.messageText = pick(r, words);
  a.unparsedText = pick(r, words);
  a.responseToMessageWithId = coin(r) ? pick(r, words) + pick(r, words) : "";
  a.contentType = core::types::ContentType::Message;
  if (upTo(r, 4) == 0) {
    a.albumId = pick(r, words);
    a.albumMessageIds = {a.id};
  }
  return modules::shared::message_item::initItem(std::move(a));
}

TEST(MessageModelsCheck, Messages) {
  auto model = dispatch::make<modules::shared::message_model::Model>();
  ModelCheck check(*model);
  const auto someId = [](Random& r) { return pick(r, words) + pick(r, words); };
  check.drive(
      {{"insertItems",
        [&](Random& r) {
          std::vector<ItemPtr> items;
          for (int i = upTo(r, 4); i > 0; --i) items.push_back(randomMessage(r));
          model->insertItems(items);
        }},
       {"removeItem", [&](Random& r) { model->removeItem(someId(r)); }},
       {"setOutgoingStatus",
        [&](Random& r) { model->setOutgoingStatus(someId(r), coin(r) ? "delivered" : "sent"); }},
       {"pinUnpinMessage",
        [&](Random& r) { model->pinUnpinMessage(someId(r), coin(r), pick(r, words)); }},
       {"markMessageDeleted", [&](Random& r) { model->markMessageDeleted(someId(r), "x", {}); }},
       {"updateEditedMessage",
        [&](Random& r) {
          model->updateEditedMessage(someId(r), pick(r, words), pick(r, words), {},
                                     core::types::ContentType::Message, coin(r), coin(r),
                                     {pick(r, words)}, {});
        }},
       {"updateAlbumIfExists",
        [&](Random& r) { model->updateAlbumIfExists(pick(r, words), pick(r, words), someId(r)); }},
       {"setEditMode", [&](Random& r) { model->setEditModeOn(someId(r)); }},
       {"setResendError", [&](Random& r) { model->setResendError(someId(r), pick(r, words)); }},
       {"removeReactionFromMessage",
        [&](Random& r) {
          model->addReactionToMessage(someId(r), "e", true, "k", "n", "r");
          model->removeReactionFromMessage(someId(r), "e", "r", true);
        }},
       {"markAsUnread", [&](Random& r) { model->markAsUnread(someId(r)); }},
       {"removeNewMessagesMarker", [&](Random&) { model->removeNewMessagesMarker(); }},
       {"clear",
        [&](Random& r) {
          if (upTo(r, 10) == 0) model->clear();
        }}},
      kSteps, kSeed);
  EXPECT_EQ(besideRowNumbers(check), Lines{});
}

}  // namespace
