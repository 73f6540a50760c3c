/*
 * Gives QML its view of the communities screen: the table of signals, slots and properties, the
 * models behind them, and the setters through which new values are stored and announced. `setup`
 * makes nine models with one variant each, and `release` takes them down in the opposite
 * direction, variants first. The model of key pairs to sign is the exception, made when its first
 * items arrive. Requests from QML either go straight to the module from the table or pass through
 * a method here that first converts their arguments. Values flow back by a setter changing a field
 * and emitting the signal which the matching property names.
 */
#include "modules/main/communities/view.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "backend/guarded.h"
#include "core/json/reading.h"
#include "dispatch/class_builder.h"
#include "modules/main/communities/joining_details.h"
#include "modules/shared/qml_int.h"

namespace modules::main::communities {

namespace {

using dispatch::MetaType;

// A read-only property over a slot declared in the slot table's order.
dispatch::PropertyDefinition readOnly(std::string name, MetaType type, std::string readSlot,
                                      std::string notifySignal = "") {
  // The fields are name, type, read slot, write slot and notify signal, and the empty fourth one
  // is what makes the property read-only. A property without a notify signal gives QML no notice
  // when its value is replaced. That suits the models made once in `setup`, where the object stays
  // the same and only its rows change.
  return {std::move(name), type, std::move(readSlot), "", std::move(notifySignal)};
}

// A model of the view and the one variant QML reads of it, made together.
template <class Model>
void makeModel(std::shared_ptr<Model>& model, dispatch::QVariant& variant) {
  // The variant is made from the model object, so the model has to exist first. Making both here
  // keeps them a pair: a variant left over from an earlier model would show QML an object that the
  // view no longer fills.
  model = dispatch::make<Model>();
  variant = dispatch::QVariant(*model);
}

}  // namespace

// QML finds everything in this table by name, and `emitSignal` finds its signals the same way. A
// changed name therefore compiles but breaks the link at run time, so the table, the emitting code
// and the QML files have to change together.
const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using S = std::string;
  // Built once, on the first call. `forward` entries go to the module and `slot` entries to this
  // view, so whether the view holds a value shows in the entry: `getCheckingPermissionsInProgress`
  // is answered here, `getCheckingPermissionToJoinInProgress` by the module. Some properties share
  // a notify signal: the id and the name of the Discord import channel both use
  // `discordImportChannelChanged`, so one emission makes QML reread both. A property may also be
  // named differently from its slot, as `requirementsCheckPending` is, which reads
  // `getCheckingPermissionsInProgress`.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal<S>("communityAdded", {"communityId"})
          .signal<S>("communityChanged", {"communityId"})
          .signal("discordOldestMessageTimestampChanged")
          .signal("discordImportErrorsCountChanged")
          .signal<S>("communityAccessRequested", {"communityId"})
          .signal<S, S>("communityAccessFailed", {"communityId", "error"})
          .signal<S>("communityEditSharedAddressesSucceeded", {"communityId"})
          .signal<S, S>("communityEditSharedAddressesFailed", {"communityId", "error"})
          .signal("communityTagsChanged")
          .signal("downloadingCommunityHistoryArchivesChanged")
          .signal("discordImportHasCommunityImageChanged")
          .signal("discordImportWarningsCountChanged")
          .signal("discordImportedChannelIdChanged")
          .signal("discordImportProgressChanged")
          .signal("discordImportInProgressChanged")
          .signal("discordImportCancelledChanged")
          .signal("discordImportProgressStoppedChanged")
          .signal("discordImportProgressTotalChunksCountChanged")
          .signal("discordImportProgressCurrentChunkChanged")
          .signal<S, S, S, S>("signingRequested", {"keyUid", "txHash", "path", "address"})
          .signal("curatedCommunitiesLoadingChanged")
          .signal("discordDataExtractionInProgressChanged")
          .signal("discordImportCommunityIdChanged")
          .signal("discordImportCommunityImageChanged")
          .signal("discordImportCommunityNameChanged")
          .signal<S, int, S>("importingCommunityStateChanged", {"communityId", "state", "errorMsg"})
          .signal<S, S>("communityInfoRequestCompleted", {"communityId", "errorMsg"})
          .signal("discordImportChannelChanged")
          .signal("tokenListLoadingChanged")
          .signal("myRevealedAirdropAddressesForCurrentCommunityChanged")
          .signal("checkingPermissionsInProgressChanged")
          .signal("checkingPermissionToJoinInProgressChanged")
          .signal("joinPermissionsCheckSuccessfulChanged")
          .signal("channelsPermissionsCheckSuccessfulChanged")
          .signal("keypairsSigningModelChanged")
          .signal("allSharedAddressesSigned")
          // Slots in QML's order.
          .forward("cleanJoinEditCommunityData", &M::cleanJoinEditCommunityData)
          .slot("setDiscordOldestMessageTimestamp", &V::setDiscordOldestMessageTimestamp,
                {"timestamp"})
          .slot("getDiscordOldestMessageTimestamp", &V::getDiscordOldestMessageTimestamp)
          .slot("getDownloadingCommunityHistoryArchives",
                &V::getDownloadingCommunityHistoryArchives)
          .slot("getDiscordImportHasCommunityImage", &V::getDiscordImportHasCommunityImage)
          .slot("getDiscordImportWarningsCount", &V::getDiscordImportWarningsCount)
          .slot("getDiscordImportedChannelId", &V::getDiscordImportedChannelId)
          .slot("getDiscordImportErrorsCount", &V::getDiscordImportErrorsCount)
          .slot("getDiscordImportProgress", &V::getDiscordImportProgress)
          .slot("getDiscordImportInProgress", &V::getDiscordImportInProgress)
          .slot("getDiscordImportCancelled", &V::getDiscordImportCancelled)
          .slot("getDiscordImportProgressStopped", &V::getDiscordImportProgressStopped)
          .slot("getDiscordImportProgressTotalChunksCount",
                &V::getDiscordImportProgressTotalChunksCount)
          .slot("getDiscordImportProgressCurrentChunk", &V::getDiscordImportProgressCurrentChunk)
          .slot("getTags", &V::getTags)
          .slot("getModel", &V::getModel)
          .forward("prepareTokenModelForCommunity", &M::prepareTokenModelForCommunity,
                   {"communityId"})
          .forward("prepareTokenModelForCommunityChat", &M::prepareTokenModelForCommunityChat,
                   {"communityId", "chatId"})
          .forward("signProfileKeypairAndAllNonQuenletKeypairs",
                   &M::signProfileKeypairAndAllNonQuenletKeypairs)
          .forward("signSharedAddressesForKeypair", &M::signSharedAddressesForKeypair, {"keyUid"})
          .forward("onSigningResult", &M::onSigningResult, {"signature", "address"})
          .forward("joinCommunityOrEditSharedAddresses", &M::joinCommunityOrEditSharedAddresses)
          .slot("checkPermissions", &V::checkPermissions, {"communityId", "addressesToShare"})
          .slot("getSpectatedCommunityPermissionModel", &V::getSpectatedCommunityPermissionModel)
          .slot("getCuratedCommunitiesModel", &V::getCuratedCommunitiesModel)
          .slot("getCuratedCommunitiesLoading", &V::getCuratedCommunitiesLoading)
          .slot("getDiscordFileListModel", &V::getDiscordFileListModel)
          .slot("getDiscordCategoriesModel", &V::getDiscordCategoriesModel)
          .slot("getDiscordChannelsModel", &V::getDiscordChannelsModel)
          .slot("getDiscordImportTasksModel", &V::getDiscordImportTasksModel)
          .slot("getDiscordDataExtractionInProgress", &V::getDiscordDataExtractionInProgress)
          .slot("setDiscordDataExtractionInProgress", &V::setDiscordDataExtractionInProgress,
                {"inProgress"})
          .slot("getDiscordImportCommunityId", &V::getDiscordImportCommunityId)
          .slot("setDiscordImportCommunityId", &V::setDiscordImportCommunityId, {"id"})
          .slot("getDiscordImportCommunityImage", &V::getDiscordImportCommunityImage)
          .slot("setDiscordImportCommunityImage", &V::setDiscordImportCommunityImage, {"image"})
          .slot("getDiscordImportCommunityName", &V::getDiscordImportCommunityName)
          .slot("setDiscordImportCommunityName", &V::setDiscordImportCommunityName, {"name"})
          .forward("navigateToCommunity", &M::navigateToCommunity, {"communityId"})
          .forward("spectateCommunity", &M::spectateCommunity, {"communityId"})
          .forward("isDisplayNameDupeOfCommunityMember", &M::isDisplayNameDupeOfCommunityMember,
                   {"displayName"})
          .slot("createCommunity", &V::createCommunity,
                {"name", "description", "introMessage", "outroMessage", "access", "color", "tags",
                 "imagePath", "aX", "aY", "bX", "bY", "historyArchiveSupportEnabled",
                 "pinMessageAllMembersEnabled", "bannerJsonStr"})
          .slot("clearFileList", &V::clearFileList)
          .slot("clearDiscordCategoriesAndChannels", &V::clearDiscordCategoriesAndChannels)
          .slot("resetDiscordImport", &V::resetDiscordImport, {"cancelled"})
          .slot("requestImportDiscordCommunity", &V::requestImportDiscordCommunity,
                {"name", "description", "introMessage", "outroMessage", "access", "color", "tags",
                 "imagePath", "aX", "aY", "bX", "bY", "historyArchiveSupportEnabled",
                 "pinMessageAllMembersEnabled", "fromTimestamp"})
          .slot("requestImportDiscordChannel", &V::requestImportDiscordChannel,
                {"name", "discordChannelId", "communityId", "description", "color", "emoji",
                 "fromTimestamp"})
          .forward("cancelRequestToJoinCommunity", &M::cancelRequestToJoinCommunity,
                   {"communityId"})
          .forward("requestCommunityInfo", &M::requestCommunityInfo, {"communityId", "importing"})
          .slot("getCommunityDetails", &V::getCommunityDetails, {"communityId"})
          .forward("isUserMemberOfCommunity", &M::isUserMemberOfCommunity, {"communityId"})
          .forward("isMyCommunityRequestPending", &M::isMyCommunityRequestPending, {"communityId"})
          .slot("removeFileListItem", &V::removeFileListItem, {"filePath"})
          .slot("setFileListItems", &V::setFileListItems, {"filePaths"})
          .slot("requestExtractDiscordChannelsAndCategories",
                &V::requestExtractDiscordChannelsAndCategories)
          .slot("requestCancelDiscordCommunityImport", &V::requestCancelDiscordCommunityImport,
                {"id"})
          .slot("requestCancelDiscordChannelImport", &V::requestCancelDiscordChannelImport,
                {"discordChannelId"})
          .slot("removeImportedDiscordChannel", &V::removeImportedDiscordChannel)
          .slot("resetImport", &V::resetImport)
          .slot("toggleDiscordCategory", &V::toggleDiscordCategory, {"id", "selected"})
          .slot("toggleDiscordChannel", &V::toggleDiscordChannel, {"id", "selected"})
          .slot("toggleOneDiscordChannel", &V::toggleOneDiscordChannel, {"id"})
          .slot("setDiscordImportChannelId", &V::setDiscordImportChannelId, {"id"})
          .slot("getDiscordImportChannelId", &V::getDiscordImportChannelId)
          .slot("setDiscordImportChannelName", &V::setDiscordImportChannelName, {"name"})
          .slot("getDiscordImportChannelName", &V::getDiscordImportChannelName)
          .slot("getTokenListModel", &V::getTokenListModel)
          .slot("getTokenListLoading", &V::getTokenListLoading)
          .forward("loadTokenList", &M::loadTokenList)
          .slot("getCollectiblesListModel", &V::getCollectiblesListModel)
          .forward("shareCommunityUrlWithChatKey", &M::shareCommunityUrlWithChatKey,
                   {"communityId"})
          .forward("shareCommunityUrlWithData", &M::shareCommunityUrlWithData, {"communityId"})
          .forward("shareCommunityChannelUrlWithChatKey", &M::shareCommunityChannelUrlWithChatKey,
                   {"communityId", "chatId"})
          .forward("shareCommunityChannelUrlWithData", &M::shareCommunityChannelUrlWithData,
                   {"communityId", "chatId"})
          .forward("prepareKeypairsForSigning", &M::prepareKeypairsForSigning,
                   {"communityId", "ensName", "addresses", "airdropAddress", "editMode"})
          .forward("getCommunityPublicKeyFromPrivateKey", &M::getCommunityPublicKeyFromPrivateKey,
                   {"communityPrivateKey"})
          .slot("getMyRevealedAddressesStringForCurrentCommunity",
                &V::getMyRevealedAddressesStringForCurrentCommunity)
          .slot("getMyRevealedAirdropAddressStringForCurrentCommunity",
                &V::getMyRevealedAirdropAddressStringForCurrentCommunity)
          .slot("getCheckingPermissionsInProgress", &V::getCheckingPermissionsInProgress)
          .forward("getCheckingPermissionToJoinInProgress",
                   &M::getCheckingPermissionToJoinInProgress)
          .slot("getJoinPermissionsCheckSuccessful", &V::getJoinPermissionsCheckSuccessful)
          .slot("getChannelsPermissionsCheckSuccessful", &V::getChannelsPermissionsCheckSuccessful)
          .slot("getKeypairsSigningModel", &V::getKeypairsSigningModel)
          .forward("promoteSelfToControlNode", &M::promoteSelfToControlNode, {"communityId"})
          // Properties, each over its read slot above.
          .property(readOnly("discordOldestMessageTimestamp", MetaType::LongLong,
                             "getDiscordOldestMessageTimestamp",
                             "discordOldestMessageTimestampChanged"))
          .property(readOnly("downloadingCommunityHistoryArchives", MetaType::Bool,
                             "getDownloadingCommunityHistoryArchives",
                             "downloadingCommunityHistoryArchivesChanged"))
          .property(readOnly("discordImportHasCommunityImage", MetaType::Bool,
                             "getDiscordImportHasCommunityImage",
                             "discordImportHasCommunityImageChanged"))
          .property(readOnly("discordImportWarningsCount", MetaType::LongLong,
                             "getDiscordImportWarningsCount", "discordImportWarningsCountChanged"))
          .property(readOnly("discordImportedChannelId", MetaType::QString,
                             "getDiscordImportedChannelId", "discordImportedChannelIdChanged"))
          .property(readOnly("discordImportErrorsCount", MetaType::LongLong,
                             "getDiscordImportErrorsCount", "discordImportErrorsCountChanged"))
          .property(readOnly("discordImportProgress", MetaType::LongLong,
                             "getDiscordImportProgress", "discordImportProgressChanged"))
          .property(readOnly("discordImportInProgress", MetaType::Bool,
                             "getDiscordImportInProgress", "discordImportInProgressChanged"))
          .property(readOnly("discordImportCancelled", MetaType::Bool, "getDiscordImportCancelled",
                             "discordImportCancelledChanged"))
          .property(readOnly("discordImportProgressStopped", MetaType::Bool,
                             "getDiscordImportProgressStopped",
                             "discordImportProgressStoppedChanged"))
          .property(readOnly("discordImportProgressTotalChunksCount", MetaType::LongLong,
                             "getDiscordImportProgressTotalChunksCount",
                             "discordImportProgressTotalChunksCountChanged"))
          .property(readOnly("discordImportProgressCurrentChunk", MetaType::LongLong,
                             "getDiscordImportProgressCurrentChunk",
                             "discordImportProgressCurrentChunkChanged"))
          .property(readOnly("tags", MetaType::QVariant, "getTags", "communityTagsChanged"))
          .property(readOnly("model", MetaType::QVariant, "getModel"))
          .property(readOnly("spectatedCommunityPermissionModel", MetaType::QVariant,
                             "getSpectatedCommunityPermissionModel"))
          .property(
              readOnly("curatedCommunities", MetaType::QVariant, "getCuratedCommunitiesModel"))
          .property(readOnly("curatedCommunitiesLoading", MetaType::Bool,
                             "getCuratedCommunitiesLoading", "curatedCommunitiesLoadingChanged"))
          .property(readOnly("discordFileList", MetaType::QVariant, "getDiscordFileListModel"))
          .property(readOnly("discordCategories", MetaType::QVariant, "getDiscordCategoriesModel"))
          .property(readOnly("discordChannels", MetaType::QVariant, "getDiscordChannelsModel"))
          .property(
              readOnly("discordImportTasks", MetaType::QVariant, "getDiscordImportTasksModel"))
          .property(readOnly("discordDataExtractionInProgress", MetaType::Bool,
                             "getDiscordDataExtractionInProgress",
                             "discordDataExtractionInProgressChanged"))
          .property(readOnly("discordImportCommunityId", MetaType::QString,
                             "getDiscordImportCommunityId", "discordImportCommunityIdChanged"))
          .property(readOnly("discordImportCommunityImage", MetaType::QString,
                             "getDiscordImportCommunityImage",
                             "discordImportCommunityImageChanged"))
          .property(readOnly("discordImportCommunityName", MetaType::QString,
                             "getDiscordImportCommunityName", "discordImportCommunityNameChanged"))
          .property(readOnly("discordImportChannelId", MetaType::QString,
                             "getDiscordImportChannelId", "discordImportChannelChanged"))
          .property(readOnly("discordImportChannelName", MetaType::QString,
                             "getDiscordImportChannelName", "discordImportChannelChanged"))
          .property(readOnly("tokenList", MetaType::QVariant, "getTokenListModel"))
          .property(readOnly("tokenListLoading", MetaType::Bool, "getTokenListLoading",
                             "tokenListLoadingChanged"))
          .property(readOnly("collectiblesModel", MetaType::QVariant, "getCollectiblesListModel"))
          .property(readOnly("myRevealedAddressesStringForCurrentCommunity", MetaType::QString,
                             "getMyRevealedAddressesStringForCurrentCommunity",
                             "myRevealedAirdropAddressesForCurrentCommunityChanged"))
          .property(readOnly("myRevealedAirdropAddressForCurrentCommunity", MetaType::QString,
                             "getMyRevealedAirdropAddressStringForCurrentCommunity",
                             "myRevealedAirdropAddressesForCurrentCommunityChanged"))
          .property(readOnly("requirementsCheckPending", MetaType::Bool,
                             "getCheckingPermissionsInProgress",
                             "checkingPermissionsInProgressChanged"))
          .property(readOnly("checkingPermissionToJoinInProgress", MetaType::Bool,
                             "getCheckingPermissionToJoinInProgress",
                             "checkingPermissionToJoinInProgressChanged"))
          .property(readOnly("joinPermissionsCheckCompletedWithoutErrors", MetaType::Bool,
                             "getJoinPermissionsCheckSuccessful",
                             "joinPermissionsCheckSuccessfulChanged"))
          .property(readOnly("channelsPermissionsCheckSuccessful", MetaType::Bool,
                             "getChannelsPermissionsCheckSuccessful",
                             "channelsPermissionsCheckSuccessfulChanged"))
          .property(readOnly("keypairsSigningModel", MetaType::QVariant, "getKeypairsSigningModel",
                             "keypairsSigningModelChanged"))
          .build();
  // The table is a function-local static, so the reference stays valid after the return and each
  // call yields the same object.
  return info;
}

// Has to run before QML or the module uses the models: `getCommunityDetails`, for one, uses
// `model_` without checking it. The key pair signing model is left out on purpose of this list,
// since `setKeypairsSigningItems` makes it when it is first needed and its getter copes with its
// absence.
void View::setup() {
  ScreenView::setup();
  // The tags start as a variant holding an empty text rather than as an empty variant, so QML
  // reads a string from `tags` even before `setCommunityTags` has run.
  communityTags_ = dispatch::QVariant(std::string_view());
  // Each call pairs a model with its own variant. A new model needs its line here and its two
  // entries in `release`, one in the list of variants and one in the list of models.
  makeModel(model_, modelVariant_);
  makeModel(spectatedCommunityPermissionModel_, spectatedCommunityPermissionModelVariant_);
  makeModel(curatedCommunitiesModel_, curatedCommunitiesModelVariant_);
  makeModel(discordFileListModel_, discordFileListModelVariant_);
  makeModel(discordCategoriesModel_, discordCategoriesModelVariant_);
  makeModel(discordChannelsModel_, discordChannelsModelVariant_);
  makeModel(discordImportTasksModel_, discordImportTasksModelVariant_);
  makeModel(tokenListModel_, tokenListModelVariant_);
  makeModel(collectiblesListModel_, collectiblesListModelVariant_);
}

// Undoes `setup` from the outside in: first what QML reads, then the models, then the view itself.
// The base class comes last because it releases the object that the models and variants belong to.
void View::release() {
  // The variants are emptied first, since they refer to the models released below. In the other
  // order they would for a moment refer to objects that were already released. The tags variant
  // refers to no model and is simply cleared along with the rest.
  for (dispatch::QVariant* variant :
       {&communityTags_, &modelVariant_, &spectatedCommunityPermissionModelVariant_,
        &curatedCommunitiesModelVariant_, &discordFileListModelVariant_,
        &discordCategoriesModelVariant_, &discordChannelsModelVariant_,
        &discordImportTasksModelVariant_, &tokenListModelVariant_, &collectiblesListModelVariant_,
        &keypairsSigningModelVariant_})
    *variant = dispatch::QVariant();
  // The models have different types, so they are walked through their common base. The null check
  // matters above all for the key pair signing model, which does not exist if no key pairs were
  // ever set. It also covers the other models when `setup` has not run.
  for (dispatch::QObjectBase* model : std::initializer_list<dispatch::QObjectBase*>{
           model_.get(), spectatedCommunityPermissionModel_.get(), curatedCommunitiesModel_.get(),
           discordFileListModel_.get(), discordCategoriesModel_.get(), discordChannelsModel_.get(),
           discordImportTasksModel_.get(), tokenListModel_.get(), collectiblesListModel_.get(),
           keypairsSigningModel_.get()})
    if (model != nullptr) model->release();
  // Called after the loops, because the base class releases the view object itself.
  ScreenView::release();
}

// Takes the addresses as one text from QML and hands the module the parsed form. A failure ends in
// a line on standard output, and QML gets no signal about it from here.
void View::checkPermissions(std::string_view communityId, std::string_view addressesToShare) {
  // The parsing sits inside the guarded call together with the check itself, so text that cannot
  // be read as addresses and an error raised by the module end in the same handler. Moving
  // `readAddressesToShare` out in front would let its error escape into the slot call.
  backend::guarded(
      [&] { delegate_.checkPermissions(communityId, readAddressesToShare(addressesToShare)); },
      [](const std::string& error) {
        // The line is put together first and written with a single call, so that its parts stay
        // together when other code prints too.
        const std::string line = "Error updating token model with addresses: " + error + "\n";
        std::fputs(line.c_str(), stdout);
        // Standard output is usually buffered when it goes to a file or a pipe. The flush makes
        // the line appear at once, and keeps it if the program ends abruptly afterwards.
        std::fflush(stdout);
      });
}

void View::createCommunity(std::string_view name, std::string_view description,
                           std::string_view introMessage, std::string_view outroMessage,
                           std::int64_t access, std::string_view color, std::string_view tags,
                           std::string_view imagePath, std::int64_t aX, std::int64_t aY,
                           std::int64_t bX, std::int64_t bY, bool historyArchiveSupportEnabled,
                           bool pinMessageAllMembersEnabled, std::string_view bannerJsonStr) {
  // The table hands whole numbers over as 64-bit values, and `qmlInt` turns the access value and
  // the four crop coordinates into the integers the module takes. The coordinates go on in the
  // order aX, aY, bX, bY. They all have the same type, so a swapped pair would compile and crop
  // the wrong part of the image. The banner travels as its JSON text, unread here.
  delegate_.createCommunity(name, description, introMessage, outroMessage, shared::qmlInt(access),
                            color, tags, imagePath, shared::qmlInt(aX), shared::qmlInt(aY),
                            shared::qmlInt(bX), shared::qmlInt(bY), historyArchiveSupportEnabled,
                            pinMessageAllMembersEnabled, bannerJsonStr);
}

// Answers from the section model alone, without asking the module, so it knows only communities
// that already have an item there. The result is JSON text with four keys: `name`, `image`,
// `color` and `isControlNode`, the last being a boolean and not a text.
std::string View::getCommunityDetails(std::string_view communityId) const {
  const SectionItem item = model_->getItemById(communityId);
  // An item with an empty id is how the model reports that nothing was found. The caller then gets
  // an empty text and not an empty JSON object, so QML has to test for it before parsing:
  // `JSON.parse` throws on an empty string.
  if (item.id.empty()) return {};
  core::json::JsonNode details = core::json::JsonNode::object();
  details["name"] = item.name;
  details["image"] = item.image;
  details["color"] = item.color;
  details["isControlNode"] = item.isControlNode;
  return core::json::dumpText(details);
}

// Until the first `setKeypairsSigningItems` there is no model, and QML reads an empty variant.
// Dereferencing the pointer without this test would fail as soon as QML evaluated the property
// before any signing had begun.
dispatch::QVariant View::getKeypairsSigningModel() const {
  return keypairsSigningModel_ ? dispatch::QVariant(*keypairsSigningModel_) : dispatch::QVariant();
}

// The signal goes out on every call, even when the tags are the same as before, so QML rereads
// `tags` each time. The variant is replaced first, because a handler of the signal reads the new
// value straight away.
void View::setCommunityTags(std::string_view communityTags) {
  communityTags_ = dispatch::QVariant(communityTags);
  emitSignal("communityTagsChanged");
}

void View::setDownloadingCommunityHistoryArchives(bool value) {
  // The string has to be the notify signal that the table gives for this property. With any other
  // name the field would change while QML went on showing the old value.
  dispatch::assignNotifying(*this, downloadingCommunityHistoryArchives_, value,
                            "downloadingCommunityHistoryArchivesChanged");
}

// Takes both texts in one call because they describe the same community and belong together. The
// addresses arrive as ready JSON text and are stored as they are.
void View::setMyRevealedAddresses(std::string addressesJson, std::string airdropAddress) {
  myRevealedAddressesStringForCurrentCommunity_ = std::move(addressesJson);
  myRevealedAirdropAddressForCurrentCommunity_ = std::move(airdropAddress);
  // One signal serves both properties, and it is emitted only after both fields are set. Emitting
  // it between the two assignments would let QML combine the new addresses with the previous
  // airdrop address.
  emitSignal("myRevealedAirdropAddressesForCurrentCommunityChanged");
}

// Fills the model behind the signing dialog. The model holds shared pointers, so a key pair
// changed later, as `setKeypairOwnershipVerified` does, is the same object that was handed in here
// and not a copy.
void View::setKeypairsSigningItems(std::vector<std::shared_ptr<shared::KeyPairItem>> keyPairs) {
  // Only the first call makes the model, and later calls give the existing one new items. For
  // example, setting two key pairs and later three leaves one model object whose items were set
  // twice, so what QML holds stays valid.
  if (!keypairsSigningModel_) makeModel(keypairsSigningModel_, keypairsSigningModelVariant_);
  keypairsSigningModel_->setItems(std::move(keyPairs));
  // Emitted after the items are in place. On the first call this is what moves QML from the empty
  // variant to the model, so it cannot be left to the model's own row signals: QML is not yet
  // connected to them.
  emitSignal("keypairsSigningModelChanged");
}

// Marks one key pair as verified and never takes the mark back. To start over, new items have to
// be set.
void View::setKeypairOwnershipVerified(std::string_view keyUid) {
  // A result may refer to a key pair when no model was ever made, or to one that is not among the
  // current items. Both cases are passed over without an error.
  if (!keypairsSigningModel_) return;
  if (const auto keyPair = keypairsSigningModel_->findItemByKeyUid(keyUid))
    keyPair->setOwnershipVerified(true);
}

// QML reads this flag as `curatedCommunitiesLoading`. It is kept apart from the model, so an empty
// list that is still loading can be told from one that is simply empty.
void View::setCuratedCommunitiesLoading(bool value) {
  dispatch::assignNotifying(*this, curatedCommunitiesLoading_, value,
                            "curatedCommunitiesLoadingChanged");
}

// The flag says nothing about the rows of the token list model. Whoever fills that model has to
// set and clear the flag around the loading.
void View::setTokenListLoading(bool value) {
  dispatch::assignNotifying(*this, tokenListLoading_, value, "tokenListLoadingChanged");
}

// QML knows this value as `requirementsCheckPending`, so a search of the QML files for the
// setter's name will not find its readers. The check for joining has its own flag, which the
// module answers, and this setter does not touch it.
void View::setCheckingPermissionsInProgress(bool value) {
  dispatch::assignNotifying(*this, checkingPermissionsInProgress_, value,
                            "checkingPermissionsInProgressChanged");
}

void View::setJoinPermissionsCheckCompletedWithoutErrors(bool value) {
  // Property and signal have different names here: QML reads
  // `joinPermissionsCheckCompletedWithoutErrors`, while the signal is
  // `joinPermissionsCheckSuccessfulChanged`. The string must follow the signal's name in the
  // table, not the name of the field.
  dispatch::assignNotifying(*this, joinPermissionsCheckCompletedWithoutErrors_, value,
                            "joinPermissionsCheckSuccessfulChanged");
}

// Separate from the flag of the join check above, with a field and a signal of its own. Setting
// one leaves the other as it was, so code that starts a new round of both checks has to set both.
void View::setChannelsPermissionsCheckSuccessful(bool value) {
  dispatch::assignNotifying(*this, channelsPermissionsCheckSuccessful_, value,
                            "channelsPermissionsCheckSuccessfulChanged");
}

}  // namespace modules::main::communities
