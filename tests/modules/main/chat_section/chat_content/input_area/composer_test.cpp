// The composer of one chat: what QML finds in a new one, the properties it keeps, the url list,
// sends with their previews and payment requests, the send outcome and the link-preview switch.
#include <gtest/gtest.h>

#include "composer_fixture.h"
#include "dispatch/errors.h"
#include "services/chat/event_args.h"
#include "services/settings/event_args.h"

namespace modules::main::chat_section::chat_content::input_area {
namespace {

using test_support::FakeValue;
using testing::fake;
using testing::JsonNode;
using testing::keyOf;
using testing::PlanUrl;
using testing::Strings;
using testing::titledPreview;
using testing::UrlUnfurlingMode;
using testing::UrlUnfurlingPermission;

class Composer : public testing::ComposerTest {
 protected:
  // The model's notices in order: "remove 1 1", "insert 2 3", "countChanged".
  Strings modelNotices(const dispatch::QObjectBase& model) {
    Strings out;
    for (const auto& c : fake().calls()) {
      // The type is checked before std::get, which throws if the first argument is not a pointer.
      // Calls made on other objects are skipped.
      if (c.args.empty() || !std::holds_alternative<const void*>(c.args[0]) ||
          std::get<const void*>(c.args[0]) != model.vptr())
        continue;
      // Evaluated lazily, since just the row calls are known to carry these two arguments. They
      // are the first and last row, both included: "insert 1 2" means two new rows.
      const auto rows = [&] {
        return std::to_string(std::get<int64_t>(c.args[2])) + " " +
               std::to_string(std::get<int64_t>(c.args[3]));
      };
      if (c.name == "dos_qabstractitemmodel_beginRemoveRows") out.push_back("remove " + rows());
      if (c.name == "dos_qabstractitemmodel_beginInsertRows") out.push_back("insert " + rows());
      if (c.name == "dos_qobject_signal_emit") out.push_back(std::get<std::string>(c.args[1]));
    }
    return out;
  }
  // Unfurled previews for the urls, as if the backend had answered the composer's request.
  void unfurled(const Strings& titled, const Strings& empty) {
    Strings all = titled;
    all.insert(all.end(), empty.begin(), empty.end());
    module->setLinkPreviewUrls(all);
    module->controller().unfurlUrls(all);
    takeResults(1);
    answerUnfurl(module->controller().unfurlRequests().back(), titled, empty);
  }
  // The params of the sends the chat service made, once their tasks have answered.
  std::vector<JsonNode> sendsAfter(std::size_t results, const std::string& method) {
    // `results` has to count each outstanding task, not just the sends: a message with text leaves
    // two, its plan and the send, while an empty message leaves one.
    deliver(takeResults(results));
    return paramsOf(method);
  }
};

TEST_F(Composer, ANewComposerShowsNothingAndOwnsItsObjects) {
  // Built but not loaded: the saved mode is already known, yet there are no subscriptions, so no
  // event reaches the composer until load().
  build(UrlUnfurlingMode::Enabled);
  EXPECT_FALSE(module->isLoaded());
  EXPECT_EQ(module->controller().subscriptionCount(), 0u);
  const auto& preserved = module->view().preservedProperties();
  EXPECT_EQ(preserved.getText(), "");
  EXPECT_EQ(preserved.getReplyMessageId(), "");
  EXPECT_EQ(preserved.getFileUrlsAndSourcesJson(), "[]");
  EXPECT_EQ(module->view().urlsModel().getCount(), 0);
  EXPECT_EQ(module->controller().linkPreviewPersistentSetting(), UrlUnfurlingMode::Enabled);
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::Enabled);

  fake().clearCalls();
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(module->controller().subscriptionCount(), 5u);
  const auto published = fake().callsTo("dos_qqmlcontext_setcontextproperty");
  // Loading publishes exactly one context property, and its variant wraps the view itself, so QML
  // reaches the composer through the view's slots.
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(std::get<std::string>(published[0].args[1]), "chatSectionChatContentInputArea");
  EXPECT_EQ(fake().variantValue(std::get<const void*>(published[0].args[2])),
            FakeValue(static_cast<const void*>(module->view().vptr())));

  // QML reads the same objects every time.
  for (const char* slot :
       {"getPreservedProperties", "getPaymentRequestModel", "getLinkPreviewModel", "getUrlsModel"})
    EXPECT_EQ(call(slot), call(slot)) << slot;
  EXPECT_EQ(call("getSendingInProgress"), FakeValue(false));
  EXPECT_EQ(call("getAskToEnableLinkPreview"), FakeValue(false));
}

TEST_F(Composer, TheComposerLoadedLastOwnsThePublishedNameAndTakesItAlong) {
  open();
  Module other("section", keyOf('d'), false, sectionServices());
  other.load();
  // Cleared after both loads, so that what is counted below comes from the releases alone.
  fake().clearCalls();
  module->release();  // no longer the published one: the name stays with the other
  EXPECT_EQ(fake().countOf("dos_qqmlcontext_setcontextproperty"), 0u);
  // Giving up the name and giving up the subscriptions are separate: a composer that no longer
  // owns the name still has to stop listening.
  EXPECT_EQ(module->controller().subscriptionCount(), 0u);
  other.release();
  const auto cleared = fake().callsTo("dos_qqmlcontext_setcontextproperty");
  // The owner touches the name once on release. If the first release had done so too, it would
  // have taken the name from a composer still in use.
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(std::get<std::string>(cleared[0].args[1]), "chatSectionChatContentInputArea");
}

TEST_F(Composer, PreservedPropertiesAnnounceOnlyChanges) {
  open();
  auto& preserved = module->view().preservedProperties();
  preserved.setText("");  // never set: the same as empty
  preserved.setReplyMessageId("");
  preserved.setFileUrlsAndSourcesJson("[]");  // its first value
  EXPECT_EQ(signalsOf(preserved), Strings{});
  // Five writes give four signals: the repeated "<p>hi</p>" is silent, while going back to "" is a
  // change and is announced.
  preserved.setText("<p>hi</p>");
  preserved.setText("<p>hi</p>");
  preserved.setText("");
  preserved.setReplyMessageId("0xmsg");
  preserved.setFileUrlsAndSourcesJson("[{\"url\":\"a.png\"}]");
  EXPECT_EQ(signalsOf(preserved), (Strings{"textChanged", "textChanged", "replyMessageIdChanged",
                                           "fileUrlsAndSourcesJsonChanged"}));
  EXPECT_EQ(preserved.getReplyMessageId(), "0xmsg");
  // QML writes through the property's slots.
  fake().callSlot(preserved.vptr(), "setText", {std::string("<b>x</b>")});
  EXPECT_EQ(fake().callSlot(preserved.vptr(), "getText"), FakeValue(std::string("<b>x</b>")));
}

TEST_F(Composer, TheAskFlagAndTheSendingFlagAnnounceEveryAssignment) {
  open();
  // Unlike the preserved properties, these setters do not compare with the old value. Setting true
  // twice gives two signals, and the failure handler sets a flag that was already false and still
  // announces it.
  call("setAskToEnableLinkPreview", {true});
  call("setAskToEnableLinkPreview", {true});
  module->onSendingMessageFailure();
  EXPECT_EQ(signalsOf(module->view()),
            (Strings{"askToEnableLinkPreviewChanged", "askToEnableLinkPreviewChanged",
                     "sendingInProgressChanged"}));
  EXPECT_EQ(call("getAskToEnableLinkPreview"), FakeValue(true));
}

TEST_F(Composer, TheUrlListKeepsItsRowsAndAppendsTheNewOnes) {
  struct Case {
    Strings rows;
    Strings urls;
    Strings expected;
    Strings notices;
  };
  // Rows whose url is not in the new list go first, from the last row backwards so that the
  // remaining indexes stay valid; then the new urls are appended in one insert. For rows b, d and
  // urls a, b, c: d leaves row 1, b stays, and a and c arrive as rows 1 to 2, giving b, a, c. Kept
  // rows are never reordered, duplicates among new urls are kept, and countChanged comes once even
  // when nothing moved.
  const Case cases[] = {
      {{"b", "d"}, {"a", "b", "c"}, {"b", "a", "c"}, {"remove 1 1", "insert 1 2", "countChanged"}},
      {{"a", "b"}, {"a", "b"}, {"a", "b"}, {"countChanged"}},
      {{"a", "b", "c"}, {}, {}, {"remove 2 2", "remove 1 1", "remove 0 0", "countChanged"}},
      {{}, {"a", "a"}, {"a", "a"}, {"insert 0 1", "countChanged"}},
      {{"c", "b", "a"}, {"a", "b", "c"}, {"c", "b", "a"}, {"countChanged"}},
  };
  open();
  auto& urls = module->view().urlsModel();
  for (const auto& c : cases) {
    // Rows that survive keep their place, so each case must start from an empty list. Setting c,
    // b, a on top of the earlier a, a would leave those rows in front.
    module->setUrls({});
    module->setUrls(c.rows);
    ASSERT_EQ(urlRows(), c.rows);
    fake().clearCalls();
    module->setUrls(c.urls);
    EXPECT_EQ(urlRows(), c.expected);
    EXPECT_EQ(modelNotices(urls), c.notices);
    EXPECT_EQ(urls.getCount(), static_cast<int>(c.expected.size()));
  }
}

TEST_F(Composer, ASendCarriesTheUnfurledPreviewsAndThePaymentRequestsAndResetsThePreviews) {
  open(UrlUnfurlingMode::Enabled);
  // One titled and one empty preview, so that the send has something to carry and something to
  // leave out.
  unfurled({"https://a.example"}, {"https://b.example"});
  EXPECT_EQ(previewStates(),
            (Strings{"https://a.example=Title of https://a.example", "https://b.example="}));
  call("addPaymentRequest", {std::string("0xreceiver"), std::string("1.5"), std::string("ETH-key"),
                             std::string("ETH"), std::string("eth.png")});
  // The text must be there before the switch below: the plan asked for again is made from it, and
  // enabling in an empty composer is ignored.
  module->view().preservedProperties().setText("<p>see https://a.example</p>");
  module->setLinkPreviewEnabledForThisMessage(false);
  takeResults(1);  // the plan asked for again
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::Disabled);
  fake().clearCalls();

  call("sendMessage", {std::string("see https://a.example and https://b.example"),
                       std::string("0xreply"), int64_t{1}});
  // front() pins the order: the flag goes up before any other signal the send causes on the view.
  EXPECT_EQ(signalsOf(module->view()).front(), "sendingInProgressChanged");
  EXPECT_EQ(call("getSendingInProgress"), FakeValue(true));
  // The previews are reset at once: no rows, nothing cached, the saved setting back.
  EXPECT_EQ(previewRows(), Strings{});
  EXPECT_TRUE(module->controller().linkPreviewCache().cache.empty());
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::Enabled);
  // Payment requests are not part of the reset, so the row outlives the send. The slot was given
  // no chain, and chainId reads 0.
  EXPECT_EQ(module->view().paymentRequestModel().items().size(), 1u);
  EXPECT_EQ(module->view().paymentRequestModel().items()[0].chainId, 0);

  // Two tasks: the text's plan and the send.
  const auto sends = sendsAfter(2, "tevuext_sendChatMessage");
  ASSERT_EQ(sends.size(), 1u);
  // The first index picks the recorded call, the second its first parameter, which is the message
  // object.
  const JsonNode& sent = sends[0][0];
  EXPECT_EQ(sent["chatId"], chatId);
  EXPECT_EQ(sent["text"], "see https://a.example and https://b.example");
  EXPECT_EQ(sent["responseTo"], "0xreply");
  ASSERT_EQ(sent["linkPreviews"].size(), 1u);  // the empty preview stays behind
  EXPECT_EQ(sent["linkPreviews"][0]["url"], "https://a.example");
  ASSERT_EQ(sent["paymentRequests"].size(), 1u);
  EXPECT_EQ(sent["paymentRequests"][0]["receiver"], "0xreceiver");
  // The sent text's plan, arriving after the reset, brings nothing back.
  EXPECT_EQ(previewRows(), Strings{});
  // The payment request is still there even after the send's result has been delivered, so sending
  // again without clearing it would meet the same row.
  EXPECT_EQ(module->view().paymentRequestModel().items().size(), 1u);
}

TEST_F(Composer, AnEmptySendEmptiesTheUrlsAndPreviewsAndStillSends) {
  open();
  // Rows are set directly, without a plan, so that the send has both lists to empty.
  module->setUrls({"https://a.example"});
  module->setLinkPreviewUrls({"https://a.example"});
  fake().clearCalls();
  call("sendMessage", {std::string(""), std::string(""), int64_t{1}});
  EXPECT_EQ(urlRows(), Strings{});
  EXPECT_EQ(previewRows(), Strings{});
  // One task here against two for a message with text: an empty text asks for no plan.
  const auto sends = sendsAfter(1, "tevuext_sendChatMessage");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0][0]["text"], "");
}

TEST_F(Composer, ImagesGoWithTheirPathsUnchanged) {
  open();
  call("sendImages", {std::string("[\"/tmp/one.png\"]"), std::string("caption"), std::string("")});
  EXPECT_EQ(call("getSendingInProgress"), FakeValue(true));
  deliver(takeResults(2));
  // Images use the plural call, whose first parameter is a list of messages. One image gives one
  // message, and the caption becomes its text.
  const auto sends = paramsOf("tevuext_sendChatMessages");
  ASSERT_EQ(sends.size(), 1u);
  ASSERT_EQ(sends[0][0].size(), 1u);
  EXPECT_EQ(sends[0][0][0]["text"], "caption");
}

TEST_F(Composer, OnlyTheOutcomeOfItsOwnChatEndsASend) {
  open();
  call("sendMessage", {std::string(""), std::string(""), int64_t{1}});
  // The send's own result is taken and never delivered, so from here on the flag can change only
  // through the events emitted below.
  takeResults(1);
  auto otherSuccess = std::make_shared<services::chat::MessageSendingSuccessArgs>();
  otherSuccess->chat.id = keyOf('d');
  // Both outcomes travel on a bus shared by composers of different chats, and each names its chat
  // in a different field: success in chat.id, failure in chatId. Without the comparison a send in
  // chat d would end the one in progress here.
  backend::emit(*bus, services::chat::messageSendingSuccess, otherSuccess);
  auto otherFailure = std::make_shared<services::chat::MessageSendingFailureArgs>();
  otherFailure->chatId = keyOf('d');
  backend::emit(*bus, services::chat::messageSendingFailed, otherFailure);
  EXPECT_EQ(call("getSendingInProgress"), FakeValue(true));

  struct Outcome {
    std::function<void()> emit;
  };
  auto ownSuccess = std::make_shared<services::chat::MessageSendingSuccessArgs>();
  ownSuccess->chat.id = chatId;
  auto ownFailure = std::make_shared<services::chat::MessageSendingFailureArgs>();
  ownFailure->chatId = chatId;
  const Outcome outcomes[] = {
      {[&] { backend::emit(*bus, services::chat::messageSendingSuccess, ownSuccess); }},
      {[&] { backend::emit(*bus, services::chat::messageSendingFailed, ownFailure); }},
  };
  for (const auto& outcome : outcomes) {
    // The flag is raised again for each outcome. Otherwise the first would leave it false and the
    // second would pass without doing anything.
    module->view().setSendingInProgress(true);
    outcome.emit();
    EXPECT_EQ(call("getSendingInProgress"), FakeValue(false));
  }
}

TEST_F(Composer, PlainTextIsTheComposersTextWithoutMarkup) {
  open();
  EXPECT_EQ(call("getPlainText"), FakeValue(std::string("")));
  // Just the preserved property is written, with no call to the module's setText, so the plain
  // text has to be derived from that property.
  module->view().preservedProperties().setText("<p>Hello <b>there</b></p>");
  EXPECT_EQ(call("getPlainText"), FakeValue(std::string("Hello there")));
  EXPECT_EQ(module->getPlainText(), "Hello there");
}

TEST_F(Composer, PaymentRequestsAreAddedRemovedAndCleared) {
  open();
  for (const char* receiver : {"0xa", "0xb", "0xc"})
    call("addPaymentRequest", {std::string(receiver), std::string("1"), std::string("key"),
                               std::string("SNT"), std::string("")});
  // Taking row 1 from 0xa, 0xb, 0xc leaves 0xa and 0xc. The two calls after it lie beyond either
  // end of those two rows and must leave them alone.
  call("removePaymentRequestPreviewData", {int64_t{1}});
  call("removePaymentRequestPreviewData", {int64_t{7}});  // outside the rows: nothing
  call("removePaymentRequestPreviewData", {int64_t{-1}});
  const auto& items = module->view().paymentRequestModel().items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].receiver, "0xa");
  EXPECT_EQ(items[1].receiver, "0xc");
  call("removeAllPaymentRequestPreviewData");
  EXPECT_TRUE(module->view().paymentRequestModel().items().empty());
}

TEST_F(Composer, TheSwitchSavesTheModeAndOnlyAnAcceptedSaveIsAnnounced) {
  open();
  record({"urlUnfurlingModeUpdated"});
  // Later calls are counted from this mark, so saves made while the fixture was set up do not
  // show.
  mark();
  call("disableLinkPreview");
  call("enableLinkPreview");
  // Applies to the next save only. The refused call is still recorded, so there are three saves
  // but two announcements.
  failNext("settings_saveSetting");
  call("enableLinkPreview");
  const auto saved = paramsOf("settings_saveSetting");
  ASSERT_EQ(saved.size(), 3u);
  // The number is the stored form of the mode: switching off writes 3 and switching on writes 2,
  // in the order of the calls above.
  EXPECT_EQ(saved[0], JsonNode::array({"url-unfurling-mode", 3}));
  EXPECT_EQ(saved[1], JsonNode::array({"url-unfurling-mode", 2}));
  std::vector<UrlUnfurlingMode> announced;
  for (const auto& [name, args] : events)
    if (name == "urlUnfurlingModeUpdated")
      announced.push_back(
          backend::argsAs<services::settings::UnfurlingModeSettingArgs>(args)->value);
  EXPECT_EQ(announced, (std::vector{UrlUnfurlingMode::Disabled, UrlUnfurlingMode::Enabled}));
  EXPECT_EQ(settingsService->settings.urlUnfurlingMode, UrlUnfurlingMode::Enabled);
  EXPECT_EQ(module->controller().linkPreviewPersistentSetting(), UrlUnfurlingMode::Enabled);
}

TEST_F(Composer, TheQmlFacesInTheirOrder) {
  // The meta objects can be read without loading the module.
  build();
  const auto names = [](const auto& list) {
    Strings out;
    for (const auto& entry : list) out.push_back(entry.name);
    return out;
  };
  // Names are compared as ordered lists, so adding, renaming or moving a signal, slot or property
  // fails here and has to be done on purpose.
  const auto view = fake().metaObjectOf(module->view().vptr());
  ASSERT_TRUE(view);
  EXPECT_EQ(names(view->signals), (Strings{"askToEnableLinkPreviewChanged", "urlsModelChanged",
                                           "sendingInProgressChanged"}));
  EXPECT_EQ(names(view->slots), (Strings{"sendMessage",
                                         "sendImages",
                                         "getPreservedProperties",
                                         "getPaymentRequestModel",
                                         "getLinkPreviewModel",
                                         "getAskToEnableLinkPreview",
                                         "setAskToEnableLinkPreview",
                                         "setText",
                                         "getPlainText",
                                         "clearLinkPreviewCache",
                                         "reloadLinkPreview",
                                         "enableLinkPreview",
                                         "disableLinkPreview",
                                         "setLinkPreviewEnabledForCurrentMessage",
                                         "removeLinkPreviewData",
                                         "addPaymentRequest",
                                         "removePaymentRequestPreviewData",
                                         "removeAllPaymentRequestPreviewData",
                                         "getUrlsModel",
                                         "getSendingInProgress"}));
  EXPECT_EQ(names(view->properties),
            (Strings{"preservedProperties", "paymentRequestModel", "linkPreviewModel",
                     "askToEnableLinkPreview", "urlsModel", "sendingInProgress"}));
  const auto preserved = fake().metaObjectOf(module->view().preservedProperties().vptr());
  ASSERT_TRUE(preserved);
  EXPECT_EQ(preserved->className, "PreservedProperties");
  EXPECT_EQ(names(preserved->slots),
            (Strings{"setText", "getText", "setReplyMessageId", "getReplyMessageId",
                     "setFileUrlsAndSourcesJson", "getFileUrlsAndSourcesJson"}));
  auto& urls = module->view().urlsModel();
  // The role number is fixed together with its name, because data() is asked by number: row 0 with
  // 257 gives the url.
  EXPECT_EQ(fake().roleNames(urls.vptr()), (std::map<int, std::string>{{257, "url"}}));
  module->setUrls({"https://a.example"});
  EXPECT_EQ(fake().data(urls.vptr(), 0, 257), FakeValue(std::string("https://a.example")));
  EXPECT_EQ(fake().callSlot(urls.vptr(), "getCount"), FakeValue(int64_t{1}));
}

TEST_F(Composer, OperationsOnAModuleWithoutThem) {
  // A module that declares the interface without implementing it is a program error.
  struct Declaring : ModuleInterface {};
  // Declaring overrides nothing, so the interface's own bodies run. They throw, whether reached
  // through callModuleOperation or called directly, so a forgotten override shows up at once.
  Declaring declaring;
  EXPECT_THROW(dispatch::callModuleOperation(&declaring, &ModuleInterface::setText, "x", true),
               core::ValueError);
  EXPECT_THROW(declaring.getPlainText(), core::ValueError);
  EXPECT_THROW(declaring.onSendingMessageSuccess(), core::ValueError);
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content::input_area
