// Reactions and link previews from end to end, in the in-process client over the real bridge
// offscreen and the stand-in backend, logged in through the controller: the user reacts to a
// message peer B sent and takes the reaction back, B reacts too; a text with a known and an
// unknown link is planned and unfurled, and the known link's preview is read through QML.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "dispatch/qml_application_engine.h"
#include "dispatch/qvariant.h"
#include "global/global_singleton.h"
#include "libmirvok.h"
#include "services/chat/service.h"
#include "services/message/event_args.h"
#include "services/message/service.h"
#include "support/client_fixture.h"

namespace {

using namespace services;

constexpr const char* kPassword = "correct-horse-battery-staple";

class MessageOperationsEndToEnd : public test_support::ClientTest {
 protected:
  chat::Service& chats() { return *controller().chatService(); }
  message::Service& messages() { return *controller().messageService(); }

  template <class T>
  static std::shared_ptr<T> last(const std::vector<backend::ArgsPtr>& emitted) {
    return emitted.empty() ? nullptr : backend::argsAs<T>(emitted.back());
  }
};

TEST_F(MessageOperationsEndToEnd, ReactionsAndLinkPreviews) {
  startClient();
  logInAndWaitFor("activeChatsLoaded", true, kPassword);
  const std::string bob = backend::takeLibraryText(standin_peer_create("Bob"));
  const auto& arrived = watch("signal:messages.new");
  ASSERT_EQ(standin_peer_send_message(bob.c_str(), bob.c_str(), "react to me", ""), 1);
  ASSERT_TRUE(pumpUntil([&] { return arrived.size() == 1; }));
  const std::string messageId = chats().getChatById(bob).lastMessage.id;
  ASSERT_FALSE(messageId.empty());

  // The user's reaction is stored and taken back.
  const auto& added = watch("messageReactionAdded");
  const auto& removed = watch("messageReactionRemoved");
  messages().addReactionAsync(bob, messageId, "+1");
  ASSERT_TRUE(pumpUntil([&] { return added.size() == 1; }));
  const auto reaction = last<message::MessageAddRemoveReactionArgs>(added);
  EXPECT_EQ(reaction->chatId, bob);
  EXPECT_EQ(reaction->messageId, messageId);
  ASSERT_FALSE(reaction->reactionId.empty());
  messages().removeReactionAsync(reaction->reactionId, bob, messageId, "+1");
  ASSERT_TRUE(pumpUntil([&] { return removed.size() == 1; }));
  EXPECT_EQ(last<message::MessageAddRemoveReactionArgs>(removed)->reactionId, reaction->reactionId);

  // B reacts and takes it back: each arrives as "messages.new" with the reaction.
  ASSERT_EQ(standin_peer_react(bob.c_str(), bob.c_str(), messageId.c_str(), "heart", 0), 1);
  ASSERT_EQ(standin_peer_react(bob.c_str(), bob.c_str(), messageId.c_str(), "heart", 1), 1);
  ASSERT_TRUE(pumpUntil([&] { return arrived.size() == 3; }));

  // Unfurling: each event carries the UUID its request returned.
  ASSERT_EQ(standin_set_link_preview("https://known.example/page",
                                     R"({"title":"Known page","hostname":"known.example"})"),
            1);
  const auto& planned = watch("urlsUnfurlingPlanReady");
  const auto& unfurled = watch("urlsUnfurled");
  // Links in brackets and before punctuation are planned without them.
  const std::string planId = messages().asyncGetTextURLsToUnfurl(
      "look (https://known.example/page), and \"https://nope.invalid/\".");
  ASSERT_TRUE(pumpUntil([&] { return planned.size() == 1; }));
  const auto plan = last<message::UrlsUnfurlingPlanDataArgs>(planned);
  EXPECT_EQ(plan->requestUuid, planId);
  std::vector<std::string> urls;
  for (const auto& entry : plan->plan->urls) urls.push_back(entry->url);
  ASSERT_EQ(urls,
            (std::vector<std::string>{"https://known.example/page", "https://nope.invalid/"}));
  const std::string unfurlId = messages().asyncUnfurlUrls(urls);
  ASSERT_TRUE(pumpUntil([&] { return unfurled.size() == 1; }));
  const auto previews = last<message::LinkPreviewDataArgs>(unfurled);
  EXPECT_EQ(previews->requestUuid, unfurlId);
  EXPECT_NE(unfurlId, planId);
  EXPECT_EQ(previews->linkPreviews.at("https://nope.invalid/")->previewType,
            chat::PreviewType::NoPreview);
  const auto known = previews->linkPreviews.at("https://known.example/page");
  ASSERT_EQ(known->previewType, chat::PreviewType::StandardPreview);
  ASSERT_TRUE(known->standardPreview);

  // QML reads the preview's properties over the bridge.
  global::engineInstance()->setRootContextProperty("unfurledPreview",
                                                   dispatch::QVariant(*known->standardPreview));
  const auto lines = runQml(
      "import QtQml\nQtObject { Component.onCompleted: console.info(\"preview: \" + "
      "unfurledPreview.title + \" | \" + unfurledPreview.hostname) }");
  bool seen = false;
  for (const auto& line : lines)
    seen = seen || line.find("preview: Known page | known.example") != std::string::npos;
  EXPECT_TRUE(seen);
  global::engineInstance()->setRootContextProperty("unfurledPreview", dispatch::QVariant());
}

}  // namespace
