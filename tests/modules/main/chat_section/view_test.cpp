// The chat section's view over the recording fake bridge, with a module that records what
// reaches it: the meta-object's 75 slots in order, the guarded flags, the wrappers that stay the
// same, the slot-side steps of a category's collapse and of a permission save, the prepared
// chat id used once, and the lists QML sends as text.
#include "modules/main/chat_section/view.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/slot_call.h"
#include "modules/main/chat_section/list_texts.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace modules::main::chat_section {
namespace {

using shared_test::objectOf;
using shared_test::take;
using Lines = std::vector<std::string>;

std::string joined(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i > 0 ? "," : "") + texts[i];
  return out + "]";
}

// The module as far as the view reaches it: what it was asked, in order.
class RecordingSection : public ModuleInterface {
 public:
  Lines calls;
  void viewDidLoad() override { calls.push_back("viewDidLoad"); }
  dispatch::QVariant getChatContentModule(std::string_view chatId) override {
    calls.push_back("getChatContentModule " + std::string(chatId));
    return dispatch::QVariant();
  }
  dispatch::QVariant getSectionMemberList() override {
    calls.push_back("getSectionMemberList");
    return dispatch::QVariant();
  }
  void createOneToOneChat(std::string_view chatId, std::string_view ensName) override {
    calls.push_back("createOneToOneChat " + std::string(chatId) + " " + std::string(ensName));
  }
  void createCommunityCategory(std::string_view name,
                               const std::vector<std::string>& channels) override {
    calls.push_back("createCommunityCategory " + std::string(name) + " " + joined(channels));
  }
  void editCommunityCategory(std::string_view categoryId, std::string_view name,
                             const std::vector<std::string>& channels) override {
    calls.push_back("editCommunityCategory " + std::string(categoryId) + " " + std::string(name) +
                    " " + joined(channels));
  }
  void toggleCollapsedCommunityCategoryAsync(std::string_view categoryId, bool collapsed) override {
    calls.push_back("toggleCollapsed " + std::string(categoryId) + " " +
                    (collapsed ? "true" : "false"));
  }
  void reorderCommunityCategories(std::string_view categoryId, int position) override {
    calls.push_back("reorderCommunityCategories " + std::string(categoryId) + " " +
                    std::to_string(position));
  }
  void createOrEditCommunityTokenPermission(std::string_view permissionId, int permissionType,
                                            std::string_view tokenCriteriaJson,
                                            const std::vector<std::string>& channelIds,
                                            bool isPrivate) override {
    calls.push_back("createOrEdit " + std::string(permissionId) + " " +
                    std::to_string(permissionType) + " " + std::string(tokenCriteriaJson) + " " +
                    joined(channelIds) + " " + (isPrivate ? "true" : "false"));
  }
};

class ChatSectionView : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    view = dispatch::make<View>(section);
    shared_test::clearEvents();
  }
  void TearDown() override { view->release(); }

  dispatch::QVariant call(std::string_view slot, std::vector<dispatch::QVariant> args = {}) {
    return dispatch_test::callSlot(*view, slot, std::move(args));
  }
  template <class... A>
  dispatch::QVariant call(std::string_view slot, const A&... args) {
    return call(slot, dispatch_test::params(args...));
  }

  RecordingSection section;
  std::shared_ptr<View> view;
};

TEST_F(ChatSectionView, SlotsSignalsAndPropertiesInTheirOrder) {
  const auto table = shared_test::classTable(View::staticClassInfo());
  Lines slots;
  for (const auto& line : table.slots) slots.push_back(line.substr(5, line.find('(') - 5));
  EXPECT_EQ(slots, (Lines{"isCommunity",
                          "getMySectionId",
                          "getModel",
                          "getChatsLoaded",
                          "getEditCategoryChannels",
                          "getContactRequestsModel",
                          "getActiveItem",
                          "setActiveItem",
                          "switchToChannel",
                          "prepareChatContentModuleForChatId",
                          "getChatContentModule",
                          "createOneToOneChat",
                          "leaveChat",
                          "getItemAsJson",
                          "muteChat",
                          "unmuteChat",
                          "muteCategory",
                          "unmuteCategory",
                          "markAllMessagesRead",
                          "clearChatHistory",
                          "acceptContactRequest",
                          "acceptAllContactRequests",
                          "dismissContactRequest",
                          "dismissAllContactRequests",
                          "blockContact",
                          "removeCommunityChat",
                          "addGroupMembers",
                          "removeMemberFromGroupChat",
                          "removeMembersFromGroupChat",
                          "renameGroupChat",
                          "updateGroupChatDetails",
                          "makeAdmin",
                          "createGroupChat",
                          "acceptRequestToJoinCommunity",
                          "declineRequestToJoinCommunity",
                          "createCommunityChannel",
                          "editCommunityChannel",
                          "leaveCommunity",
                          "removeUserFromCommunity",
                          "banUserFromCommunity",
                          "editCommunity",
                          "unbanUserFromCommunity",
                          "exportCommunity",
                          "setCommunityMuted",
                          "shareCommunityToUsers",
                          "createCommunityCategory",
                          "editCommunityCategory",
                          "deleteCommunityCategory",
                          "prepareEditCategoryModel",
                          "reorderCommunityCategories",
                          "toggleCollapsedCommunityCategory",
                          "reorderCommunityChat",
                          "getLoadingHistoryMessagesInProgress",
                          "getTokenPermissionsModel",
                          "createOrEditCommunityTokenPermission",
                          "deleteCommunityTokenPermission",
                          "getRequiresTokenPermissionToJoin",
                          "getAmIMember",
                          "getAllTokenRequirementsMet",
                          "getOverviewChartData",
                          "collectCommunityMetricsMessagesTimestamps",
                          "collectCommunityMetricsMessagesCount",
                          "getPermissionsCheckOngoing",
                          "getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin",
                          "getAllChannelsAreHiddenBecauseNotPermitted",
                          "getMemberMessagesModelVariant",
                          "loadCommunityMemberMessages",
                          "deleteCommunityMemberMessages",
                          "openCommunityChatAndScrollToMessage",
                          "getRequestToJoinState",
                          "getCommunityMemberReevaluationStatus",
                          "getMembersModel",
                          "markAllReadInCommunity",
                          "getPermissionSaveInProgress",
                          "getErrorSavingPermission"}));
  EXPECT_EQ(table.slots[36],
            "slot editCommunityChannel(channelId: QString, name: QString, description: QString, "
            "emoji: QString, color: QString, categoryId: QString, position: qlonglong, "
            "viewersCanPostReactions: bool, hideIfPermissionsNotMet: bool): void");
  EXPECT_EQ(
      table.slots[54],
      "slot createOrEditCommunityTokenPermission(permissionId: QString, permissionType: qlonglong, "
      "tokenCriteriaJson: QString, channelIDs: QString, isPrivate: bool): void");
  ASSERT_EQ(table.signals.size(), 17u);
  EXPECT_EQ(table.signals[2],
            "signal openNoPermissionsToJoinPopup(communityName: QString, userName: QString, "
            "communityId: QString, requestId: QString)");
  EXPECT_EQ(table.signals.back(), "signal errorSavingPermissionChanged()");
  ASSERT_EQ(table.properties.size(), 20u);
  EXPECT_EQ(table.properties[0], "property model: QVariant read getModel");
  EXPECT_EQ(table.properties[2],
            "property editCategoryChannelsModel: QVariant read getEditCategoryChannels");
  EXPECT_EQ(table.properties[6],
            "property permissionsModel: QVariant read getTokenPermissionsModel");
  EXPECT_EQ(table.properties[12],
            "property isWaitingOnNewCommunityOwnerToConfirmRequestToRejoin: bool read "
            "getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin notify "
            "isWaitingOnNewCommunityOwnerToConfirmRequestToRejoinChanged");
  EXPECT_EQ(table.properties[14],
            "property memberMessagesModel: QVariant read getMemberMessagesModelVariant");
  EXPECT_EQ(table.properties[17],
            "property membersModel: QVariant read getMembersModel notify membersModelChanged");
  EXPECT_EQ(table.properties[19],
            "property errorSavingPermission: QString read getErrorSavingPermission notify "
            "errorSavingPermissionChanged");
}

TEST_F(ChatSectionView, GuardedFlagsSignalOncePerChange) {
  struct Flag {
    std::string signal;
    std::function<void(bool)> set;
  };
  const std::vector<Flag> flags = {
      {"loadingHistoryMessagesInProgressChanged",
       [&](bool v) { view->setLoadingHistoryMessagesInProgress(v); }},
      {"requiresTokenPermissionToJoinChanged",
       [&](bool v) { view->setRequiresTokenPermissionToJoin(v); }},
      {"allTokenRequirementsMetChanged", [&](bool v) { view->setAllTokenRequirementsMet(v); }},
      {"amIMemberChanged", [&](bool v) { view->setAmIMember(v); }},
      {"permissionsCheckOngoingChanged", [&](bool v) { view->setPermissionsCheckOngoing(v); }},
      {"isWaitingOnNewCommunityOwnerToConfirmRequestToRejoinChanged",
       [&](bool v) { view->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(v); }},
      {"allChannelsAreHiddenBecauseNotPermittedChanged",
       [&](bool v) { view->setAllChannelsAreHiddenBecauseNotPermitted(v); }},
      {"permissionSaveInProgressChanged", [&](bool v) { view->setPermissionSaveInProgress(v); }},
      {"requestToJoinStateChanged",
       [&](bool v) {
         view->setRequestToJoinState(v ? RequestToJoinProgress::Requested
                                       : RequestToJoinProgress::None);
       }},
      {"communityMemberReevaluationStatusChanged",
       [&](bool v) { view->setCommunityMemberReevaluationStatus(v ? 2 : 0); }},
      {"errorSavingPermissionChanged",
       [&](bool v) { view->setErrorSavingPermission(v ? "e" : ""); }},
  };
  for (const auto& flag : flags) {
    SCOPED_TRACE(flag.signal);
    flag.set(false);
    EXPECT_EQ(take(*view), Lines{});
    flag.set(true);
    flag.set(true);
    flag.set(false);
    EXPECT_EQ(take(*view), (Lines{flag.signal, flag.signal}));
  }
  EXPECT_EQ(call("getRequestToJoinState").toInt64(), 0);
  view->setRequestToJoinState(RequestToJoinProgress::InProgress);
  EXPECT_EQ(call("getRequestToJoinState").toInt64(), 1);

  // These announce an event: every call.
  view->setChatsLoaded();
  view->setChatsLoaded();
  view->setCommunityMetrics("[]");
  view->setCommunityMetrics("[]");
  take(*view);
  view->setChatsLoaded();
  view->setCommunityMetrics("[]");
  EXPECT_EQ(take(*view), (Lines{"chatsLoadedChanged", "overviewChartDataChanged"}));
  EXPECT_TRUE(call("getChatsLoaded").toBool());
  EXPECT_EQ(call("getOverviewChartData").toString(), "[]");
}

TEST_F(ChatSectionView, ModelsArePublishedByOneWrapperEach) {
  const struct {
    std::string slot;
    const dispatch::QObjectBase& object;
  } models[] = {
      {"getModel", view->model()},
      {"getEditCategoryChannels", view->editCategoryChannelsModel()},
      {"getContactRequestsModel", view->contactRequestsModel()},
      {"getActiveItem", view->activeItem()},
      {"getTokenPermissionsModel", view->tokenPermissionsModel()},
      {"getMemberMessagesModelVariant", view->memberMessagesModel()},
  };
  for (const auto& m : models) {
    SCOPED_TRACE(m.slot);
    EXPECT_EQ(objectOf(call(m.slot)), m.object.vptr());
  }
  view->model().setItems(
      {initItem("a", "A", false, "", "", "", "", 6, MemberRole::None, 0, "", false, 0, false, false,
                false, 0, "", -1, 0, false, true, OnlineStatus::Inactive, false, false, false, true,
                true, true, true, false, false)});
  for (const auto& m : models) EXPECT_EQ(objectOf(call(m.slot)), m.object.vptr()) << m.slot;
  // The member list is the module's; nothing announces it.
  EXPECT_TRUE(call("getMembersModel").isNull());
  EXPECT_EQ(section.calls, Lines{"getSectionMemberList"});
  EXPECT_EQ(take(*view), Lines{});
}

TEST_F(ChatSectionView, TheActiveItemAndTheRowsJson) {
  auto row =
      initItem("a", "A", false, "", "", "", "", 6, MemberRole::Admin, 0, "hello there", false, 0,
               false, false, false, 0, "", -1, 0, false, true, OnlineStatus::Inactive, false, false,
               false, true, true, true, true, false, false);
  view->model().setItems({row});
  take(*view);
  view->updateActiveItem(row);
  view->updateActiveItem(row);
  EXPECT_EQ(take(*view), (Lines{"activeItemChanged", "activeItemChanged"}));
  EXPECT_EQ(view->activeItem().getId(), "a");
  EXPECT_EQ(call("getItemAsJson", std::string_view("zz")).toString(), "");
  const std::string json = call("getItemAsJson", std::string_view("a")).toString();
  EXPECT_TRUE(json.starts_with(R"({"itemId":"a","name":"A","usesDefaultName":false,)"
                               R"("memberRole":"Admin",)"))
      << json;
  EXPECT_EQ(json.find("hello there"), std::string::npos);
}

TEST_F(ChatSectionView, ThePreparedChatIdIsAskedForOnce) {
  call("prepareChatContentModuleForChatId", std::string_view("c1"));
  EXPECT_TRUE(call("getChatContentModule").isNull());
  call("getChatContentModule");
  EXPECT_EQ(section.calls, (Lines{"getChatContentModule c1", "getChatContentModule "}));
}

TEST_F(ChatSectionView, CollapsingACategoryShowsAtOnceThenTellsTheModule) {
  auto categoryRow =
      initItem("k", "K", false, "", "", "", "", kCategoryType, MemberRole::None, 0, "", false, 0,
               false, false, false, -1, "k", 0, 0, false, true, OnlineStatus::Inactive, false,
               false, false, true, true, true, true, false, false);
  view->model().setItems({categoryRow});
  shared_test::clearEvents();
  call("toggleCollapsedCommunityCategory", std::string_view("k"), true);
  EXPECT_FALSE(categoryRow->categoryOpened);
  EXPECT_EQ(take(view->model()).size(), 1u);
  EXPECT_EQ(section.calls, Lines{"toggleCollapsed k true"});
}

TEST_F(ChatSectionView, ThePermissionSaveStepsAndItsEnds) {
  view->setErrorSavingPermission("earlier failure");
  take(*view);
  call("createOrEditCommunityTokenPermission", std::string_view("p1"), std::int64_t{3},
       std::string_view("[]"), std::string_view("a,b"), true);
  call("createOrEditCommunityTokenPermission", std::string_view(""), std::int64_t{1} << 40,
       std::string_view("[]"), std::string_view(""), false);
  EXPECT_EQ(take(*view),
            (Lines{"permissionSaveInProgressChanged", "errorSavingPermissionChanged"}));
  EXPECT_EQ(section.calls,
            (Lines{"createOrEdit p1 3 [] [a,b] true", "createOrEdit  2147483647 [] [] false"}));
  EXPECT_EQ(splitAtCommas(""), (std::vector<std::string>{""}));

  // Success: the progress flag first, then the news.
  view->setPermissionSaveInProgress(false);
  view->emitPermissionSavedSuccessfully();
  EXPECT_EQ(take(*view), (Lines{"permissionSaveInProgressChanged", "permissionSavedSuccessfully"}));
  view->setPermissionSaveInProgress(false);
  view->emitPermissionSavedSuccessfully();
  EXPECT_EQ(take(*view), Lines{"permissionSavedSuccessfully"});
  // Failure: the flag, then the error.
  view->setPermissionSaveInProgress(true);
  take(*view);
  view->setPermissionSaveInProgress(false);
  view->setErrorSavingPermission("denied");
  EXPECT_EQ(take(*view),
            (Lines{"permissionSaveInProgressChanged", "errorSavingPermissionChanged"}));
  EXPECT_EQ(call("getErrorSavingPermission").toString(), "denied");
}

TEST_F(ChatSectionView, ListsArriveAsText) {
  struct Case {
    std::string channels;
    std::string list;
  } cases[] = {
      {R"(["a","b"])", "[a,b]"}, {"[]", "[]"},
      {R"({"a":1})", "[]"},      {"[1]", "[]"},
      {"not json", "[]"},        {R"(["a",null,"c"])", "[a,,c]"},
  };
  for (const auto& c : cases) {
    section.calls.clear();
    call("createCommunityCategory", std::string_view("N"), std::string_view(c.channels));
    EXPECT_EQ(section.calls, Lines{"createCommunityCategory N " + c.list}) << c.channels;
  }
  section.calls.clear();
  call("editCommunityCategory", std::string_view("k"), std::string_view("N"),
       std::string_view(R"(["x"])"));
  call("reorderCommunityCategories", std::string_view("k"), std::int64_t{-3});
  call("createOneToOneChat", std::string_view("any"), std::string_view("0x04b"),
       std::string_view("b.eth"));
  EXPECT_EQ(section.calls,
            (Lines{"editCommunityCategory k N [x]", "reorderCommunityCategories k -3",
                   "createOneToOneChat 0x04b b.eth"}));
}

TEST_F(ChatSectionView, AnOperationTheModuleLacksFailsAtTheInterface) {
  ModuleInterface bare;
  EXPECT_THROW(bare.markAllMessagesRead("c"), core::ValueError);
  EXPECT_THROW(bare.getChatContentModule("c"), core::ValueError);
  call("load");
  view->load();
  EXPECT_EQ(section.calls, Lines{"viewDidLoad"});
}

}  // namespace
}  // namespace modules::main::chat_section
