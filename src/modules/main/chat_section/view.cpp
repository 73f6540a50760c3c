/*
 * Presents a chat section to QML: it holds the models and flags that the section shows and passes
 * the user's actions on to the module. The class description ties each QML name either to a method
 * here or straight to the module's interface. State travels the other way: the module calls the
 * setters, which store a value and emit the signal that makes QML read the property again. Slots
 * stand in between where an argument must first be converted, such as a number or a list packed
 * into a text.
 */
#include "modules/main/chat_section/view.h"

#include <utility>

#include "core/json/reading.h"
#include "dispatch/class_builder.h"
#include "modules/main/chat_section/list_texts.h"
#include "modules/shared/qml_int.h"

namespace modules::main::chat_section {

// The names in this table are the contract with QML. Signals and properties are matched by text,
// so renaming one here compiles but breaks the QML that uses it, as well as the emitSignal calls
// that carry the old name. An entry made with forward calls the module directly; one made with
// slot goes through a method of the view.
const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  // Properties for models created by the view have an empty notify name, since the object behind
  // them stays the same and the model reports changes to its rows itself. The entries written out
  // as a PropertyDefinition name a slot registered just before as their reader, so QML can both
  // read the property and call the getter; the fields that hold an empty text have no setter or
  // signal.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("chatsLoadedChanged")
          .signal("activeItemChanged")
          .signal<std::string, std::string, std::string, std::string>(
              "openNoPermissionsToJoinPopup",
              {"communityName", "userName", "communityId", "requestId"})
          .signal("loadingHistoryMessagesInProgressChanged")
          .signal("requiresTokenPermissionToJoinChanged")
          .signal("amIMemberChanged")
          .signal("allTokenRequirementsMetChanged")
          .signal("overviewChartDataChanged")
          .signal("permissionsCheckOngoingChanged")
          .signal("isWaitingOnNewCommunityOwnerToConfirmRequestToRejoinChanged")
          .signal("allChannelsAreHiddenBecauseNotPermittedChanged")
          .signal("requestToJoinStateChanged")
          .signal("communityMemberReevaluationStatusChanged")
          .signal("membersModelChanged")
          .signal("permissionSavedSuccessfully")
          .signal("permissionSaveInProgressChanged")
          .signal("errorSavingPermissionChanged")
          .forward("isCommunity", &M::isCommunity)
          .forward("getMySectionId", &M::getMySectionId)
          .property("model", &V::getModel, "")
          .property("chatsLoaded", &V::getChatsLoaded, "chatsLoadedChanged")
          .slot("getEditCategoryChannels", &V::getEditCategoryChannels)
          .property(PropertyDefinition{"editCategoryChannelsModel", MetaType::QVariant,
                                       "getEditCategoryChannels", "", ""})
          .property("contactRequestsModel", &V::getContactRequestsModel, "")
          .property("activeItem", &V::getActiveItem, "activeItemChanged")
          .forward("setActiveItem", &M::setActiveItem, {"itemId"})
          .forward("switchToChannel", &M::switchToChannel, {"channelName"})
          .slot("prepareChatContentModuleForChatId", &V::prepareChatContentModuleForChatId,
                {"chatId"})
          .slot("getChatContentModule", &V::getChatContentModule)
          .slot("createOneToOneChat", &V::createOneToOneChat, {"communityID", "chatId", "ensName"})
          .forward("leaveChat", &M::leaveChat, {"id"})
          .slot("getItemAsJson", &V::getItemAsJson, {"itemId"})
          .slot("muteChat", &V::muteChat, {"chatId", "interval"})
          .forward("unmuteChat", &M::unmuteChat, {"chatId"})
          .slot("muteCategory", &V::muteCategory, {"categoryId", "interval"})
          .forward("unmuteCategory", &M::unmuteCategory, {"categoryId"})
          .forward("markAllMessagesRead", &M::markAllMessagesRead, {"chatId"})
          .forward("clearChatHistory", &M::clearChatHistory, {"chatId"})
          .forward("acceptContactRequest", &M::acceptContactRequest,
                   {"publicKey", "contactRequestId"})
          .forward("acceptAllContactRequests", &M::acceptAllContactRequests)
          .forward("dismissContactRequest", &M::dismissContactRequest,
                   {"publicKey", "contactRequestId"})
          .forward("dismissAllContactRequests", &M::dismissAllContactRequests)
          .forward("blockContact", &M::blockContact, {"publicKey"})
          .forward("removeCommunityChat", &M::removeCommunityChat, {"chatId"})
          .forward("addGroupMembers", &M::addGroupMembers, {"chatId", "pubKeys"})
          .forward("removeMemberFromGroupChat", &M::removeMemberFromGroupChat,
                   {"communityID", "chatId", "pubKey"})
          .forward("removeMembersFromGroupChat", &M::removeMembersFromGroupChat,
                   {"communityID", "chatId", "pubKeys"})
          .forward("renameGroupChat", &M::renameGroupChat, {"chatId", "newName"})
          .forward("updateGroupChatDetails", &M::updateGroupChatDetails,
                   {"chatId", "newGroupName", "newGroupColor", "newGroupImage"})
          .forward("makeAdmin", &M::makeAdmin, {"communityID", "chatId", "pubKey"})
          .forward("createGroupChat", &M::createGroupChat, {"communityID", "groupName", "pubKeys"})
          .forward("acceptRequestToJoinCommunity", &M::acceptRequestToJoinCommunity,
                   {"requestId", "communityId"})
          .forward("declineRequestToJoinCommunity", &M::declineRequestToJoinCommunity,
                   {"requestId", "communityId"})
          .forward("createCommunityChannel", &M::createCommunityChannel,
                   {"name", "description", "emoji", "color", "categoryId",
                    "viewersCanPostReactions", "hideIfPermissionsNotMet"})
          .slot("editCommunityChannel", &V::editCommunityChannel,
                {"channelId", "name", "description", "emoji", "color", "categoryId", "position",
                 "viewersCanPostReactions", "hideIfPermissionsNotMet"})
          .forward("leaveCommunity", &M::leaveCommunity)
          .forward("removeUserFromCommunity", &M::removeUserFromCommunity, {"pubKey"})
          .forward("banUserFromCommunity", &M::banUserFromCommunity,
                   {"pubKey", "deleteAllMessages"})
          .slot("editCommunity", &V::editCommunity,
                {"name", "description", "introMessage", "outroMessage", "access", "color", "tags",
                 "logoJsonData", "bannerJsonData", "historyArchiveSupportEnabled",
                 "pinMessageAllMembersEnabled"})
          .forward("unbanUserFromCommunity", &M::unbanUserFromCommunity, {"pubKey"})
          .forward("exportCommunity", &M::exportCommunity)
          .slot("setCommunityMuted", &V::setCommunityMuted, {"mutedType"})
          .forward("shareCommunityToUsers", &M::shareCommunityToUsers,
                   {"pubKeysJSON", "inviteMessage"})
          .slot("createCommunityCategory", &V::createCommunityCategory, {"name", "channels"})
          .slot("editCommunityCategory", &V::editCommunityCategory,
                {"categoryId", "name", "channels"})
          .forward("deleteCommunityCategory", &M::deleteCommunityCategory, {"categoryId"})
          .forward("prepareEditCategoryModel", &M::prepareEditCategoryModel, {"categoryId"})
          .slot("reorderCommunityCategories", &V::reorderCommunityCategories,
                {"categoryId", "categoryPosition"})
          .slot("toggleCollapsedCommunityCategory", &V::toggleCollapsedCommunityCategory,
                {"categoryId", "collapsed"})
          .slot("reorderCommunityChat", &V::reorderCommunityChat,
                {"categoryId", "chatId", "position"})
          .property("loadingHistoryMessagesInProgress", &V::getLoadingHistoryMessagesInProgress,
                    "loadingHistoryMessagesInProgressChanged")
          .slot("getTokenPermissionsModel", &V::getTokenPermissionsModel)
          .property(PropertyDefinition{"permissionsModel", MetaType::QVariant,
                                       "getTokenPermissionsModel", "", ""})
          .slot("createOrEditCommunityTokenPermission", &V::createOrEditCommunityTokenPermission,
                {"permissionId", "permissionType", "tokenCriteriaJson", "channelIDs", "isPrivate"})
          .forward("deleteCommunityTokenPermission", &M::deleteCommunityTokenPermission,
                   {"permissionId"})
          .property("requiresTokenPermissionToJoin", &V::getRequiresTokenPermissionToJoin,
                    "requiresTokenPermissionToJoinChanged")
          .property("amIMember", &V::getAmIMember, "amIMemberChanged")
          .property("allTokenRequirementsMet", &V::getAllTokenRequirementsMet,
                    "allTokenRequirementsMetChanged")
          .property("overviewChartData", &V::getOverviewChartData, "overviewChartDataChanged")
          .forward("collectCommunityMetricsMessagesTimestamps",
                   &M::collectCommunityMetricsMessagesTimestamps, {"intervals"})
          .forward("collectCommunityMetricsMessagesCount", &M::collectCommunityMetricsMessagesCount,
                   {"intervals"})
          .property("permissionsCheckOngoing", &V::getPermissionsCheckOngoing,
                    "permissionsCheckOngoingChanged")
          .slot("getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin",
                &V::getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin)
          .property(PropertyDefinition{
              "isWaitingOnNewCommunityOwnerToConfirmRequestToRejoin", MetaType::Bool,
              "getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin", "",
              "isWaitingOnNewCommunityOwnerToConfirmRequestToRejoinChanged"})
          .property("allChannelsAreHiddenBecauseNotPermitted",
                    &V::getAllChannelsAreHiddenBecauseNotPermitted,
                    "allChannelsAreHiddenBecauseNotPermittedChanged")
          .slot("getMemberMessagesModelVariant", &V::getMemberMessagesModelVariant)
          .property(PropertyDefinition{"memberMessagesModel", MetaType::QVariant,
                                       "getMemberMessagesModelVariant", "", ""})
          .forward("loadCommunityMemberMessages", &M::loadCommunityMemberMessages,
                   {"communityId", "memberPubKey"})
          .forward("deleteCommunityMemberMessages", &M::deleteCommunityMemberMessages,
                   {"memberPubKey", "messageId", "chatId"})
          .forward("openCommunityChatAndScrollToMessage", &M::openCommunityChatAndScrollToMessage,
                   {"chatId", "messageId"})
          .property("requestToJoinState", &V::getRequestToJoinState, "requestToJoinStateChanged")
          .property("communityMemberReevaluationStatus", &V::getCommunityMemberReevaluationStatus,
                    "communityMemberReevaluationStatusChanged")
          .property("membersModel", &M::getSectionMemberList, "membersModelChanged")
          .forward("markAllReadInCommunity", &M::markAllReadInCommunity)
          .property("permissionSaveInProgress", &V::getPermissionSaveInProgress,
                    "permissionSaveInProgressChanged")
          .property("errorSavingPermission", &V::getErrorSavingPermission,
                    "errorSavingPermissionChanged")
          .build();
  // The description is built on the first call and then shared by all views. It is static, so the
  // returned reference stays valid.
  return info;
}

// Each variant wraps the object created just before it. C++ initialises members in the order of
// their declaration, not of this list, so the class must declare every object ahead of its
// variant; otherwise the variant would be built from an empty pointer.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      model_(dispatch::make<Model>()),
      modelVariant_(*model_),
      editCategoryChannelsModel_(dispatch::make<Model>()),
      editCategoryChannelsVariant_(*editCategoryChannelsModel_),
      activeItem_(dispatch::make<ActiveItem>()),
      activeItemVariant_(*activeItem_),
      contactRequestsModel_(dispatch::make<shared::user_model::Model>()),
      contactRequestsVariant_(*contactRequestsModel_),
      tokenPermissionsModel_(dispatch::make<shared::token_permissions::TokenPermissionsModel>()),
      tokenPermissionsVariant_(*tokenPermissionsModel_),
      memberMessagesModel_(dispatch::make<shared::message_model::Model>()),
      memberMessagesVariant_(*memberMessagesModel_) {}

// Releases the base first and then the objects that the constructor created. An object added to
// the constructor must be added to this list too, or it would not be released with the view.
void View::release() {
  ScreenView::release();
  // The element type is spelled out because the pointers have different types, from which no
  // common type could be deduced.
  for (dispatch::QObjectBase* object : std::initializer_list<dispatch::QObjectBase*>{
           model_.get(), editCategoryChannelsModel_.get(), activeItem_.get(),
           contactRequestsModel_.get(), tokenPermissionsModel_.get(), memberMessagesModel_.get()})
    object->release();
}

// The flag only goes from false to true. It is stored before the signal, since QML reads the
// property again in response and must find the new value.
void View::setChatsLoaded() {
  chatsLoaded_ = true;
  emitSignal("chatsLoadedChanged");
}

// The ActiveItem object stays the same and just its content is swapped, so the variant that QML
// holds remains valid. The signal goes out even if the same item is set again.
void View::updateActiveItem(ItemPtr item) {
  activeItem_->setItem(std::move(item));
  emitSignal("activeItemChanged");
}

// This setter and the similar ones below hand over the field, the new value and the signal. The
// signal's name must be the one registered for the property in staticClassInfo, or QML keeps
// showing the old value.
void View::setLoadingHistoryMessagesInProgress(bool value) {
  dispatch::assignNotifying(*this, loadingHistoryMessagesInProgress_, value,
                            "loadingHistoryMessagesInProgressChanged");
}

// After a permission check this says whether a BecomeMember permission exists, not whether the
// user fulfils it; that is the next setter's flag.
void View::setRequiresTokenPermissionToJoin(bool value) {
  dispatch::assignNotifying(*this, requiresTokenPermissionToJoin_, value,
                            "requiresTokenPermissionToJoinChanged");
}

// Also true when joining requires no permission, so false means that there is a requirement and it
// is not met.
void View::setAllTokenRequirementsMet(bool value) {
  dispatch::assignNotifying(*this, allTokenRequirementsMet_, value,
                            "allTokenRequirementsMetChanged");
}

// Set to true by onJoinedCommunity and to false by onKickedFromCommunity, so it follows the events
// without a new view being made.
void View::setAmIMember(bool value) {
  dispatch::assignNotifying(*this, amIMember_, value, "amIMemberChanged");
}

// The signal belongs to the property overviewChartData, not to one named after the field. It is
// emitted without comparing texts, so QML learns of an answer even if the numbers are the same as
// before.
void View::setCommunityMetrics(std::string_view metrics) {
  communityMetrics_ = std::string(metrics);
  emitSignal("overviewChartDataChanged");
}

// Spans a check from its start to its response. onCommunityCheckPermissionsToJoinResponse clears
// it as its last step, after the join flags.
void View::setPermissionsCheckOngoing(bool value) {
  dispatch::assignNotifying(*this, permissionsCheckOngoing_, value,
                            "permissionsCheckOngoingChanged");
}

// The signal starts with "is", as the property does, while the setter and the getter go without
// it.
void View::setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(bool value) {
  dispatch::assignNotifying(*this, waitingOnNewOwner_, value,
                            "isWaitingOnNewCommunityOwnerToConfirmRequestToRejoinChanged");
}

// True hides nothing by itself; it tells QML that no channel is left to show because of missing
// permissions.
void View::setAllChannelsAreHiddenBecauseNotPermitted(bool hidden) {
  dispatch::assignNotifying(*this, allChannelsHidden_, hidden,
                            "allChannelsAreHiddenBecauseNotPermittedChanged");
}

// Returns to None once the user has joined, so a finished request leaves no progress behind.
void View::setRequestToJoinState(RequestToJoinProgress state) {
  dispatch::assignNotifying(*this, requestToJoin_, state, "requestToJoinStateChanged");
}

// The status is handed on as the number the service reported and is not interpreted here.
void View::setCommunityMemberReevaluationStatus(std::int64_t status) {
  dispatch::assignNotifying(*this, reevaluationStatus_, status,
                            "communityMemberReevaluationStatusChanged");
}

// Becomes true when QML starts a save and false in the success handler and in the failure handlers
// for creating and updating. A new way for a save to end has to clear it as well, or QML goes on
// showing the save as running.
void View::setPermissionSaveInProgress(bool value) {
  dispatch::assignNotifying(*this, permissionSaveInProgress_, value,
                            "permissionSaveInProgressChanged");
}

// An empty text means no error. The text is copied into a string, because the view passed in may
// not outlive the call.
void View::setErrorSavingPermission(std::string_view error) {
  dispatch::assignNotifying(*this, errorSavingPermission_, std::string(error),
                            "errorSavingPermissionChanged");
}

// A pure event with no stored value behind it: a listener connected later does not learn of an
// earlier save.
void View::emitPermissionSavedSuccessfully() {
  emitSignal("permissionSavedSuccessfully");
}

// The arguments must keep the order of the names registered for this signal. All four are texts,
// so the compiler would not notice two of them swapped.
void View::emitOpenNoPermissionsToJoinPopupSignal(std::string_view communityName,
                                                  std::string_view userName,
                                                  std::string_view communityId,
                                                  std::string_view requestId) {
  emitSignal("openNoPermissionsToJoinPopup", communityName, userName, communityId, requestId);
}

// Second half of a call in two steps. The slot takes no argument, so QML first names the chat
// through prepareChatContentModuleForChatId and then fetches the module here. Taking the id also
// empties it, so a second fetch without a new preparation passes an empty id to the module.
dispatch::QVariant View::getChatContentModule() {
  // Taken before the call: the module may ask the view again from inside it.
  const std::string chatId = std::exchange(tmpChatId_, std::string());
  return delegate_.getChatContentModule(chatId);
}

// QML passes a community id first, which is not used and therefore has no name. The parameter has
// to stay, because the arguments are matched by position.
void View::createOneToOneChat(std::string_view, std::string_view chatId, std::string_view ensName) {
  delegate_.createOneToOneChat(chatId, ensName);
}

std::string View::getItemAsJson(std::string_view itemId) const {
  const int row = model_->indexOfItem(itemId);
  // An unknown id gives an empty text, not an empty JSON object, so the caller has to test for it
  // before parsing. The check also keeps a negative row from turning into a huge index in the cast
  // below.
  if (row < 0) return {};
  return core::json::dumpText(toJsonNode(*model_->items()[static_cast<std::size_t>(row)]));
}

// Numbers from QML arrive as 64-bit integers, and shared::qmlInt turns them into the integer type
// that the module takes. The same goes for the intervals, positions and types in the slots below.
void View::muteChat(std::string_view chatId, std::int64_t interval) {
  delegate_.muteChat(chatId, shared::qmlInt(interval));
}

void View::muteCategory(std::string_view categoryId, std::int64_t interval) {
  delegate_.muteCategory(categoryId, shared::qmlInt(interval));
}

// Position is the one argument converted here; the others go on unchanged. The order must match
// the names registered in staticClassInfo, where six texts in a row make a mix-up easy to miss.
void View::editCommunityChannel(std::string_view channelId, std::string_view name,
                                std::string_view description, std::string_view emoji,
                                std::string_view color, std::string_view categoryId,
                                std::int64_t position, bool viewersCanPostReactions,
                                bool hideIfPermissionsNotMet) {
  delegate_.editCommunityChannel(channelId, name, description, emoji, color, categoryId,
                                 shared::qmlInt(position), viewersCanPostReactions,
                                 hideIfPermissionsNotMet);
}

// Access is the one number among the arguments and the one converted. The logo and the banner pass
// through as the JSON texts QML supplied.
void View::editCommunity(std::string_view name, std::string_view description,
                         std::string_view introMessage, std::string_view outroMessage,
                         std::int64_t access, std::string_view color, std::string_view tags,
                         std::string_view logoJsonData, std::string_view bannerJsonData,
                         bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled) {
  delegate_.editCommunity(name, description, introMessage, outroMessage, shared::qmlInt(access),
                          color, tags, logoJsonData, bannerJsonData, historyArchiveSupportEnabled,
                          pinMessageAllMembersEnabled);
}

void View::setCommunityMuted(std::int64_t mutedType) {
  delegate_.setCommunityMuted(shared::qmlInt(mutedType));
}

// The channels arrive as one JSON text and reach the module as a list. This differs from
// createOrEditCommunityTokenPermission, where the channel ids are separated by commas, so the two
// formats must not be mixed up.
void View::createCommunityCategory(std::string_view name, std::string_view channels) {
  delegate_.createCommunityCategory(name, jsonTextList(channels));
}

// Takes the channels as JSON text, just as in creating a category, so QML can use one format for
// both dialogs.
void View::editCommunityCategory(std::string_view categoryId, std::string_view name,
                                 std::string_view channels) {
  delegate_.editCommunityCategory(categoryId, name, jsonTextList(channels));
}

// Hands over the wanted position without moving a row itself. The model changes when the section
// is told of the new order, through onReorderCategory.
void View::reorderCommunityCategories(std::string_view categoryId, std::int64_t categoryPosition) {
  delegate_.reorderCommunityCategories(categoryId, shared::qmlInt(categoryPosition));
}

void View::toggleCollapsedCommunityCategory(const std::string& categoryId, bool collapsed) {
  // The row changes at once, so the user does not wait for the asynchronous call below. The model
  // records whether the category is open, the opposite of what QML passes: collapsed true becomes
  // opened false.
  model_->changeCategoryOpened(categoryId, !collapsed);
  delegate_.toggleCollapsedCommunityCategoryAsync(categoryId, collapsed);
}

// As with categories, no row is moved here; the new order comes back through onReorderChat or
// onReorderChats.
void View::reorderCommunityChat(std::string_view categoryId, std::string_view chatId,
                                std::int64_t position) {
  delegate_.reorderCommunityChat(categoryId, chatId, shared::qmlInt(position));
}

void View::createOrEditCommunityTokenPermission(std::string_view permissionId,
                                                std::int64_t permissionType,
                                                std::string_view tokenCriteriaJson,
                                                std::string_view channelIDs, bool isPrivate) {
  // Both writes must come before the module is called. Criteria that cannot be saved fail inside
  // that call, which clears the flag and sets the error text before it returns. Done afterwards,
  // these lines would wipe out the error and leave the save shown as running.
  setPermissionSaveInProgress(true);
  setErrorSavingPermission("");
  // The channel ids come as one text and are split at the commas: "a,b" becomes the two ids a and
  // b. The criteria stay JSON text, which the module reads itself so that it can report a failed
  // save.
  delegate_.createOrEditCommunityTokenPermission(permissionId, shared::qmlInt(permissionType),
                                                 tokenCriteriaJson, splitAtCommas(channelIDs),
                                                 isPrivate);
}

}  // namespace modules::main::chat_section
