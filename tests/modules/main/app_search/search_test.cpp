// The app search over the stand-in backend: what a search asks for, the results it lists in
// their three groups, what a click opens, the location menu and the text matching it uses.
#include <gtest/gtest.h>

#include "app_search_fixture.h"
#include "global/text_match.h"
#include "global/user_profile.h"
#include "modules/main/events.h"
#include "services/chat/event_args.h"
#include "services/message/event_args.h"

namespace modules::main::app_search {
namespace {

using core::json::JsonNode;
using services::chat::MessageDto;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using services::testing::fake;
using ContentType = core::types::ContentType;

class Search : public testing::ChatSearch {
 protected:
  void SetUp() override {
    ChatSearch::SetUp();
    // Set before any message is shown, because a result whose sender equals this key is titled
    // "You" and not with a contact's name.
    global::userProfileInstance()->pubKey = ownKey;
    auto services = searchServices();
    services.messageService = messageService;
    // The base fixture built this module without a message service. It is released before the
    // assignment because the new module is constructed before the old one is destroyed, and
    // release is what ends a module's subscriptions.
    module->release();
    module = std::make_unique<Module>(*main, services);
    module->load();
    // Clicks that open something arrive as this event. Each is kept as section|chat|message, so a
    // community opened without a chat reads "0xc||".
    bus->on(makeSectionChatActive.name, backend::newUuid(), lifetime,
            [this](const backend::ArgsPtr& args) {
              if (auto a = backend::argsAs<backend::ActiveSectionChatArgs>(args))
                opened.push_back(a->sectionId + "|" + a->chatId + "|" + a->messageId);
            });
    mark();
  }
  SearchResultModel& results() { return module->view().searchResultModel(); }
  Strings titles() {
    Strings out;
    for (const auto& item : results().items()) out.push_back(item.sectionName + ":" + item.title);
    return out;
  }
  // Counts the emissions the fake has recorded so far, so a test takes a count first and compares
  // against it later. The signal's name is the second argument of the emit call; a call with no
  // string there is skipped.
  std::size_t completions() {
    std::size_t count = 0;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
      const auto* signal = std::get_if<std::string>(&call.args[1]);
      if (signal != nullptr && *signal == "appSearchCompleted") ++count;
    }
    return count;
  }
  MessageDto message(const std::string& id, const std::string& chatId, const std::string& from,
                     ContentType type = ContentType::Message) {
    MessageDto out;
    out.id = id;
    out.chatId = chatId;
    out.from = from;
    out.contentType = type;
    // A fixed time, which the result row is expected to show as the text "42".
    out.timestamp = 42;
    return out;
  }

  backend::Lifetime lifetime;
  Strings opened;
};

TEST_F(Search, AnEmptyTermClearsTheResultsAndAsksNothing) {
  const auto before = completions();
  module->searchMessages("");
  EXPECT_TRUE(results().items().empty());
  // The completion is emitted inside the call itself, as there is no request whose answer could
  // bring it.
  EXPECT_EQ(completions(), before + 1);
  EXPECT_TRUE(rpcCalls().empty());
}

TEST_F(Search, TheRequestCoversTheLocationAsked) {
  loadCommunity();
  storeChats(
      {chatJson(keyOf('a'), 1), chatJson("0xgroup", 3), chatJson("0xcopen", 6, true, "0xc")});
  module->searchMessages("word");
  deliverResults(1);
  auto asked = paramsOf("tevuext_allMessagesFromChatsAndCommunitiesWhichMatchTerm");
  ASSERT_EQ(asked.size(), 1u);
  // Without a location the community is asked for as a whole, by its id. Its channel 0xcopen is
  // therefore missing from the chat ids, which hold just the two chats outside any community.
  EXPECT_EQ(asked[0][0], JsonNode::array({"0xc"}));
  Strings chats = asked[0][1].get<Strings>();
  // Both lists are sorted because the order of the chat ids in the request is not part of the
  // check.
  std::sort(chats.begin(), chats.end());
  Strings personal{"0xgroup", keyOf('a')};
  std::sort(personal.begin(), personal.end());
  EXPECT_EQ(chats, personal);
  EXPECT_EQ(asked[0][2], "word");
  EXPECT_EQ(asked[0][3], false);

  // Leaves the first request behind, so that the single one found below belongs to the second
  // search.
  mark();
  // A sub-location narrows the request to that one chat, and the community list becomes empty
  // although the location names 0xc. 0xgroup was stored without a community, so the sub-location
  // is evidently passed on as given.
  module->setSearchLocation("0xc", "0xgroup");
  module->searchMessages("word");
  deliverResults(1);
  asked = paramsOf("tevuext_allMessagesFromChatsAndCommunitiesWhichMatchTerm");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][0], JsonNode::array());
  EXPECT_EQ(asked[0][1], JsonNode::array({"0xgroup"}));
}

TEST_F(Search, ResultsComeCommunitiesChannelsMessagesAndOnlyReadableKinds) {
  loadCommunity();
  storeChats({chatJson("0xcopen", 6, true, "0xc"), chatJson("0xgroup", 3)});
  module->searchMessages("c");  // "C", the community, and "chat 0xc..." names
  std::vector<MessageDto> found{message("own", "0xcopen", ownKey),
                                message("sticker", "0xcopen", ownKey, ContentType::Sticker),
                                message("audio", "0xcopen", ownKey, ContentType::Audio),
                                message("theirs", "0xgroup", keyOf('b'))};
  module->onSearchMessagesDone(found);
  const auto& items = results().items();
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items.front().sectionName, "Communities");
  EXPECT_EQ(items.front().title, "C");
  Strings sections;
  for (const auto& item : items) {
    EXPECT_FALSE(item.badgeIsLetterIdenticon);
    // A name is added only when it differs from the last one, so a group split into two runs would
    // show up twice and fail the comparison.
    if (sections.empty() || sections.back() != item.sectionName)
      sections.push_back(item.sectionName);
  }
  EXPECT_EQ(sections, (Strings{"Communities", "Channels", "Messages"}));
  Strings messages;
  for (const auto& item : items)
    if (item.sectionName == "Messages") messages.push_back(item.itemId);
  EXPECT_EQ(messages, (Strings{"own", "theirs"}));
  const auto own = std::find_if(items.begin(), items.end(),
                                [](const auto& item) { return item.itemId == "own"; });
  EXPECT_EQ(own->title, "You");
  // The badge says where the message was found: the community's name, then the channel's name
  // after a "#".
  EXPECT_EQ(own->badgePrimaryText, "C");
  EXPECT_EQ(own->badgeSecondaryText, "#chat 0xcopen");
  EXPECT_EQ(own->time, "42");

  module->resultItemClicked("own");
  module->resultItemClicked("0xc");
  // A message opens its chat at that message; a community opens its section with the chat and
  // message ids empty.
  EXPECT_EQ(opened, (Strings{"0xc|0xcopen|own", "0xc||"}));
}

TEST_F(Search, AChannelMatchesWithoutItsAtSignAndByUnicodeCase) {
  storeChats({chatJson("0xat", 3), chatJson("0xumlaut", 3)});
  JsonNode renamed = JsonNode::array(
      {JsonNode{{"id", "0xat"}, {"name", "@support"}, {"chatType", 3}, {"active", true}},
       JsonNode{{"id", "0xumlaut"}, {"name", "ärger"}, {"chatType", 3}, {"active", true}}});
  // Storing the same ids again replaces the names from chatJson ("chat 0xat") with the ones under
  // test.
  storeChats({renamed[0], renamed[1]});
  module->setSearchLocation(ownKey, "");
  module->searchMessages("support");
  module->onSearchMessagesDone({});
  EXPECT_EQ(titles(), Strings{"Channels:@support"});
  module->searchMessages("@support");
  module->onSearchMessagesDone({});
  // The at sign is dropped from the name but not from the term, so "@support" is looked for in
  // "support" and not found.
  EXPECT_EQ(titles(), Strings{});
  module->searchMessages("ÄRGER");
  module->onSearchMessagesDone({});
  EXPECT_EQ(titles(), Strings{"Channels:ärger"});
}

TEST_F(Search, AnAnswerForAnEarlierSearchIsDropped) {
  storeChats({chatJson("0xgroup", 3)});
  module->searchMessages("first");
  module->searchMessages("second");
  deliverResults(2);
  // Only the answer of "second" was shown: one completion for it, none for "first".
  mark();
  // The late answer names the same chat as the running search and differs from it in the term,
  // which is what marks it as outdated.
  auto stale = std::make_shared<services::message::MessagesArgs>();
  stale->searchTerm = "first";
  stale->chatIds = {"0xgroup"};
  stale->messages = {message("late", "0xgroup", keyOf('b'))};
  const auto before = completions();
  bus->emit(services::message::searchMessagesLoaded.name, stale);
  EXPECT_EQ(completions(), before);
}

TEST_F(Search, AResultOfAnEarlierSearchNoLongerOpens) {
  storeChats({chatJson("0xgroup", 3), chatJson("0xother", 3)});
  module->searchMessages("chat");
  module->onSearchMessagesDone(
      {message("first", "0xgroup", keyOf('b')), message("second", "0xgroup", keyOf('b'))});
  // "other" is found in "chat 0xother" but not in "chat 0xgroup", so this search replaces four
  // results with two: the message "third" and the channel 0xother.
  module->searchMessages("other");
  module->onSearchMessagesDone({message("third", "0xother", keyOf('b'))});
  for (const char* id : {"first", "second", "0xgroup", "third", "0xother"})
    module->resultItemClicked(id);
  EXPECT_EQ(opened, (Strings{ownKey + "|0xother|third", ownKey + "|0xother|"}));
  // One line for each dropped id: "first", "second" and "0xgroup".
  EXPECT_EQ(consoleLinesWith("we don't have stored details for a searched result item").size(), 3u);
}

TEST_F(Search, AClickOnAnUnknownIdOnlyLogs) {
  module->resultItemClicked("nothing");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(consoleLinesWith("we don't have stored details for a searched result item").size(), 1u);
}

TEST_F(Search, TheLocationMenuNumbersCategorisedChannelsAfterTheOthers) {
  EXPECT_EQ(module->getSearchLocationObject(), R"({"location":"","subLocation":""})");
  const auto channel = [](const std::string& id, std::int64_t position,
                          const std::string& category) {
    services::chat::ChatDto chat;
    chat.id = id;
    chat.name = id;
    chat.chatType = services::chat::ChatType::CommunityChat;
    chat.position = position;
    chat.categoryId = category;
    return chat;
  };
  const std::vector<services::chat::Category> categories{{"late", "Late", 5, false},
                                                         {"early", "Early", 1, false}};
  const auto items = module->buildLocationSubItems(
      {channel("u0", 0, ""), channel("l0", 0, "late"), channel("u2", 2, ""),
       channel("e0", 0, "early"), channel("e1", 1, "early"), channel("lost", 0, "none")},
      categories);
  Strings shown;
  for (const auto& item : items) shown.push_back(item.value + "@" + std::to_string(item.position));
  // Channels without a category keep their positions, 0 and 2. The categories follow by their own
  // position, so "early" (1) comes before "late" (5) whatever their order in the list. Numbers
  // rise without having to be consecutive: 3 and 4 for "early", then 6. The channel "lost" gets no
  // item because its category is not in the list.
  EXPECT_EQ(shown, (Strings{"u0@0", "u2@2", "e0@3", "e1@4", "l0@6"}));

  loadCommunity();
  module->prepareLocationMenuModel();
  const auto& locations = module->view().locationMenuModel().items();
  ASSERT_GE(locations.size(), 1u);
  // The text is the menu's own, as the main module double would name this section "Messages".
  EXPECT_EQ(locations[0].text, "Chat");
  EXPECT_EQ(locations[0].value, ownKey);
  // Once a chat is active, the location is an object with a title, where it was an empty string at
  // the start.
  module->onActiveChatChange(ownKey, "");
  EXPECT_EQ(JsonNode::parse(module->getSearchLocationObject())["location"]["title"], "Chat");
}

TEST_F(Search, ASpectatedCommunityGetsNoLocation) {
  loadCommunity({JsonNode{{"id", "0xs"}, {"name", "S"}, {"joined", false}, {"spectated", true}}});
  // Guards the test's premise: if the record were not read as spectated, its absence from the menu
  // would prove nothing.
  ASSERT_TRUE(communities->getCommunityById("0xs").spectated);
  module->prepareLocationMenuModel();
  Strings values;
  for (const auto& location : module->view().locationMenuModel().items())
    values.push_back(location.value);
  EXPECT_EQ(values, (Strings{ownKey, "0xc"}));
}

TEST_F(Search, QmlReadsTheSameChatListVariantEachTime) {
  auto& view = module->view();
  // Counted after the module is built, so that only variants created by the two reads themselves
  // would raise the number.
  const auto before = fake().callsTo("dos_qvariant_create_qobject").size();
  const auto first = fake().callSlot(view.vptr(), "getChatSearchModel");
  const auto second = fake().callSlot(view.vptr(), "getChatSearchModel");
  EXPECT_EQ(fake().callsTo("dos_qvariant_create_qobject").size(), before);
  ASSERT_TRUE(std::holds_alternative<const void*>(first));
  EXPECT_EQ(std::get<const void*>(first), static_cast<const void*>(view.chatSearchModel().vptr()));
  EXPECT_EQ(first, second);
}

TEST_F(Search, TheElevenSubscriptionsGoAtRelease) {
  EXPECT_EQ(module->controller().connectionIds().size(), 11u);
  // The fixture's TearDown releases the module once more, so release has to stand being called
  // twice.
  module->release();
  EXPECT_TRUE(module->controller().connectionIds().empty());
  auto created = std::make_shared<services::chat::ChatAddedOrUpdatedArgs>();
  created->chat.id = "0xlate";
  created->chat.chatType = services::chat::ChatType::PrivateGroupChat;
  bus->emit(services::chat::chatCreated.name, created);
  EXPECT_TRUE(module->view().chatSearchModel().items().empty());
}

TEST(TextMatch, LetterCaseFollowsUnicode) {
  EXPECT_TRUE(global::containsIgnoringCase("Ärger im Büro", "ÄRGER"));
  EXPECT_TRUE(global::containsIgnoringCase("ΣΟΦΙΑ", "σοφ"));
  EXPECT_TRUE(global::containsIgnoringCase("anything", ""));
  EXPECT_FALSE(global::containsIgnoringCase("abc", "abd"));
  // One term over many texts: each text is matched alone, whatever came before it.
  global::TermMatcher term("ÄR");
  EXPECT_TRUE(term.foundIn("xx ärger xx"));
  // The text ends after the term's first letter, so a partial match is not enough.
  EXPECT_FALSE(term.foundIn("ä"));
  EXPECT_TRUE(term.foundIn("ÄRGER"));
  EXPECT_TRUE(global::TermMatcher("").foundIn(""));
  // A byte that is not valid UTF-8 is kept as it is while the letters around it are lowered. The
  // literal is split because "\xFFB" would be read as one longer hex escape.
  EXPECT_EQ(global::lowerCased("A\xFF"
                               "B"),
            "a\xFF"
            "b");
}

}  // namespace
}  // namespace modules::main::app_search
