// What reaches the message list from outside besides pages: the contact and community data of
// its link previews, a mailserver's sync of a channel's history, and the list's log records.
#include <gtest/gtest.h>

#include <memory>

#include "../section_fixture.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "services/chat/dto/link_preview_thumbnail.h"
#include "services/chat/dto/mirvok_community_link_preview.h"
#include "services/chat/dto/mirvok_contact_link_preview.h"
#include "services/community/service.h"
#include "services/mailservers/event_args.h"

namespace modules::main::chat_section::chat_content::messages {
namespace {

using core::json::JsonNode;
using services::chat::ContentType;
using services::chat::MessageDto;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::messageJson;
using services::chat::testing::Strings;
using services::testing::fake;

using chat_section::testing::message;

// Goes through toLinkPreview with nothing but the url and the key, so the preview carries no
// contact details of its own and the module has to look the contact up by key.
std::shared_ptr<services::chat::LinkPreview> contactPreview(const std::string& key) {
  return services::chat::toLinkPreview(
      {{"url", "https://mirvok.app/u#" + key}, {"contact", {{"publicKey", key}}}}, false);
}

std::shared_ptr<services::chat::LinkPreview> communityPreview(const std::string& id) {
  return services::chat::toLinkPreview(
      {{"url", "https://mirvok.app/c#" + id}, {"community", {{"communityId", id}}}}, false);
}

// The community id sits one level deeper here, under "channel". A channel preview therefore
// depends on the data of its community and can share a request with a plain community preview of
// the same id.
std::shared_ptr<services::chat::LinkPreview> channelPreview(const std::string& communityId) {
  return services::chat::toLinkPreview(
      {{"url", "https://mirvok.app/cc/" + communityId},
       {"channel", {{"channelUuid", "uuid"}, {"community", {{"communityId", communityId}}}}}},
      false);
}

class MessageFeeds : public chat_section::testing::SectionTest {
 protected:
  // The extra class infos are declared before the base SetUp runs. The community service comes
  // after it, because it is built from the bus, pool, chat service and message service of the base
  // fixture.
  void SetUp() override {
    declare(services::chat::MirvokContactLinkPreview::staticClassInfo());
    declare(services::chat::MirvokCommunityLinkPreview::staticClassInfo());
    declare(services::chat::MirvokCommunityChannelLinkPreview::staticClassInfo());
    declare(services::chat::LinkPreviewThumbnail::staticClassInfo());
    declare(services::community::Service::staticClassInfo());
    SectionTest::SetUp();
    chatId = keyOf('a');
    communities = services::community::newService(bus, pool, chatService, nullptr, messageService);
  }
  // Goes from user to used: the module was handed the community service, so it is released and
  // destroyed first, and the service is released last.
  void TearDown() override {
    if (module) module->release();
    module.reset();
    SectionTest::TearDown();
    communities->release();
  }
  // May be called again within a test, as the case loop of the sync test does. The old module is
  // released explicitly first, because assigning to `module` destroys the old object only after
  // the new one has been constructed. Calls and console are cleared at the end, so a test sees
  // only what happens after loading.
  void open(const JsonNode& chat) {
    if (module) module->release();
    storeChats({chat});
    SectionServices services = sectionServices();
    services.communityService = communities;
    module = std::make_unique<Module>("section", chat["id"].get<std::string>(), false, services);
    module->load();
    fake().clearCalls();
    clearConsole();
  }
  Strings ids() const {
    Strings out;
    for (const auto& item : module->model().items()) out.push_back(item->id);
    return out;
  }
  // One flag per link preview, in the order of the message's previews. The message must already be
  // in the list, since its row is used without a null check.
  std::vector<bool> loadingRows(const std::string& messageId) {
    std::vector<bool> out;
    for (const auto& row :
         module->model().getItemWithMessageId(messageId)->linkPreviewModel->items())
      out.push_back(row->loadingLocalData);
    return out;
  }

  std::string chatId;
  std::shared_ptr<services::community::Service> communities;
  std::unique_ptr<Module> module;
};

TEST_F(MessageFeeds, PreviewDataIsAskedForOnlyForSeenMessagesUntilQmlInsists) {
  open(chatJson(chatId, 1));
  // Four previews but only two things to ask for: the contact appears twice, and the community
  // preview and the channel preview both lead to "0xcomm".
  auto unseen = message("0xm1", chatId, 10);
  unseen.linkPreviews = {contactPreview(keyOf('b')), contactPreview(keyOf('b')),
                         communityPreview("0xcomm"), channelPreview("0xcomm")};
  auto seen = message("0xm2", chatId, 20);
  seen.seen = true;
  seen.linkPreviews = {contactPreview(keyOf('c'))};
  module->newMessagesLoaded({unseen, seen}, {});
  // Both lambdas read the console again at each call, so they can be used before and after
  // clearConsole().
  const auto contactLines = [&] {
    return linesAt("DBG",
                   "updateLinkPreviewsContacts: contact not found, requesting from mailserver");
  };
  const auto communityLines = [&] {
    return linesAt("DBG", "updateLinkPreviewsCommunites: requesting from mailserver");
  };
  // The one request is for the contact of 0xm2, the seen message. The previews of 0xm1 cause no
  // request and their rows stay out of the loading state.
  ASSERT_EQ(contactLines().size(), 1u);
  EXPECT_NE(contactLines()[0].find(keyOf('c')), std::string::npos);
  EXPECT_EQ(communityLines().size(), 0u);
  EXPECT_EQ(loadingRows("0xm2"), std::vector<bool>{true});
  EXPECT_EQ(loadingRows("0xm1"), (std::vector<bool>{false, false, false, false}));

  // Drops the request made for 0xm2, so the counts below belong to the forced load alone.
  clearConsole();
  module->view().delegate().forceLinkPreviewsLocalData("0xm1");
  // Once per contact key and per community id.
  ASSERT_EQ(contactLines().size(), 1u);
  EXPECT_NE(contactLines()[0].find(keyOf('b')), std::string::npos);
  ASSERT_EQ(communityLines().size(), 1u);
  EXPECT_NE(communityLines()[0].find("0xcomm"), std::string::npos);
  // Requests are merged but rows are not: two requests put all four rows into the loading state,
  // duplicates included.
  EXPECT_EQ(loadingRows("0xm1"), (std::vector<bool>{true, true, true, true}));
  const auto forced = linesAt("DBG", "forceLinkPreviewsLocalData");
  ASSERT_EQ(forced.size(), 1u);
  EXPECT_NE(forced[0].find("itemFound=true"), std::string::npos) << forced[0];
}

TEST_F(MessageFeeds, AMailserverSyncRemovesTheFetchMoreRowOnlyWhenTheHistoryIsComplete) {
  struct Case {
    const char* name;
    int chatType;
    std::int64_t firstMessageTimestamp;
    std::int64_t syncedFrom;
    bool fetchMoreAfter;
  };
  // The row goes only if the chat has type 6, its first message's time is known (not 0) and the
  // sync reached that time or earlier. With the first message at 50, a sync from 40 or from
  // exactly 50 removes the row, while one from 60 leaves it.
  const Case cases[] = {
      {"synced back past the first message", 6, 50, 40, false},
      {"synced back to the first message", 6, 50, 50, false},
      {"synced, older messages still unsynced", 6, 50, 60, true},
      {"the first message is not known", 6, 0, 10, true},
      {"not a channel", 1, 50, 40, true},
  };
  const std::string fetchMore(kFetchMoreMessagesId);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JsonNode chat = chatJson(chatId, c.chatType);
    chat["firstMessageTimestamp"] = c.firstMessageTimestamp;
    // Later than the first message at 50, so each case begins with the fetch-more row present, as
    // the assertion after open() requires.
    chat["syncedFrom"] = 100;
    open(chat);
    ASSERT_NE(module->model().findIndexOfMessage(fetchMore), -1);
    // The same sync addressed to another chat comes first. It must leave the row alone, which
    // shows that the module compares the chat id and not just the time.
    auto other = std::make_shared<services::mailservers::MailserverSyncedArgs>();
    other->chatId = keyOf('e');
    other->syncedFrom = c.syncedFrom;
    bus->emit(services::mailservers::mailserverSynced, other);
    ASSERT_NE(module->model().findIndexOfMessage(fetchMore), -1);
    auto synced = std::make_shared<services::mailservers::MailserverSyncedArgs>();
    synced->chatId = chatId;
    synced->syncedFrom = c.syncedFrom;
    bus->emit(services::mailservers::mailserverSynced, synced);
    EXPECT_EQ(module->model().findIndexOfMessage(fetchMore) != -1, c.fetchMoreAfter);
    // A later page puts the row back by the chat's own syncedFrom.
    module->newMessagesLoaded({message("0xm1", chatId, 10)}, {});
    // Holds for the first two cases as well, where the sync had just removed the row: the chat was
    // stored with syncedFrom 100, which is later than 50.
    EXPECT_NE(module->model().findIndexOfMessage(fetchMore), -1);
  }
}

TEST_F(MessageFeeds, TheListsOwnLogRecords) {
  seed({{"chats", JsonNode::array({chatJson(chatId, 1)})},
        {"messages", JsonNode::array({[&] {
           // The lambda is called on the spot, so the content type can be changed inside the
           // initializer of the seed data.
           JsonNode m = messageJson("0xverify", chatId, chatId, "", 5);
           m["contentType"] = static_cast<int>(ContentType::ContactIdentityVerification);
           return m;
         }()})}});
  initAndLoad();
  open(chatJson(chatId, 1));
  struct Case {
    const char* level;
    const char* text;
    Strings properties;
    std::function<void()> run;
  };
  // The cases share one module and run in this order. The scroll case is last, and the check after
  // the loop relies on the state it leaves.
  const Case cases[] = {
      {"INF",
       "message with this id is not loaded yet ",
       {"msgId=0xnone", "methodName=toggleReactionFromOthers"},
       [&] { module->toggleReactionFromOthers("0xnone", "+1", "r1", keyOf('b')); }},
      {"DBG",
       "forceLinkPreviewsLocalData",
       {"messageId=0xnone", "itemFound=false"},
       [&] { module->forceLinkPreviewsLocalData("0xnone"); }},
      {"WRN",
       "attempted to scroll to a non-visual message",
       {"messageId=0xverify", "contentType=ContactIdentityVerification"},
       [&] {
         module->scrollToMessage("0xverify");
         // scrollToMessage only sends the request. The delivered answer brings the message, whose
         // content type leads to the warning, so without this step no record would be written.
         deliverResults(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    clearConsole();
    c.run();
    const auto lines = linesAt(c.level, c.text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("messages-module"), std::string::npos) << lines[0];
    // Each property is looked for as a "name=value" piece of the line, so the order of the
    // properties is not fixed by this test.
    for (const auto& property : c.properties)
      EXPECT_NE(lines[0].find(property), std::string::npos) << lines[0];
  }
  // Refusing to scroll must also end the search that scrollToMessage began, or the view would go
  // on showing it as running.
  EXPECT_FALSE(module->view().getMessageSearchOngoing());
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content::messages
