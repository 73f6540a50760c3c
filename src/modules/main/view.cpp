/*
 * Exposes the main view to QML: a static description lists its signals, slots and properties, and
 * the methods behind them mostly pass calls on to the delegate. The view itself owns the section
 * model, the active section and the in-app notification model, each paired with a variant that QML
 * reads. setup() must run before anything touches these objects, and release() drops the variants
 * before the objects they wrap. Values coming from QML, such as ids, section types and statuses,
 * are checked or converted here where the delegate takes a narrower type. In the other direction,
 * the setters change a flag and announce it by the signal name that the description declares.
 */
#include "modules/main/view.h"

#include <charconv>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "dispatch/connections.h"

namespace modules::main {

namespace {

using dispatch::MetaType;
using dispatch::PropertyDefinition;

// Upper bound for section types arriving as plain integers. It holds only while Browser is the
// last enumerator, so a type added after it must replace it here or setActiveSectionBySectionType
// will reject the new one.
constexpr std::int64_t kLastSectionType = static_cast<std::int64_t>(SectionType::Browser);
// Highest status that setCurrentUserStatus passes through unchanged.
constexpr std::int64_t kLastOnlineStatus = 4;  // Inactive

// Builds the signal's declaration from the field table instead of a hand-written list, so it
// cannot drift from the values that View::showTransactionToast emits.
dispatch::SignalDefinition transactionToastSignal() {
  dispatch::SignalDefinition signal{"showTransactionToast", {}};
  // The comma fold runs left to right, so parameters are appended in table order. Each type is
  // found by applying the member pointer to an unevaluated TransactionToast: for txType that gives
  // std::int64_t&&, and stripping the reference leaves the std::int64_t that metaTypeOf needs.
  std::apply(
      [&signal](const auto&... field) {
        (signal.parameters.push_back(
             {std::string(field.name),
              dispatch::metaTypeOf<std::remove_cvref_t<decltype(std::declval<TransactionToast>().*
                                                                field.member)>>()}),
         ...);
      },
      transactionToastFields);
  return signal;
}

// The id of an in-app notification from its decimal text; none for any other text.
std::optional<std::int64_t> notificationId(std::string_view text) {
  std::int64_t id = 0;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and skips neither leading spaces nor a plus sign, so " 7" and
  // "+7" fail, while "-7" parses as -7.
  const auto [stop, error] = std::from_chars(text.data(), end, id);
  // A partial parse also counts as failure: "12x" yields 12 but stops before the end. A number
  // beyond 64 bits is caught by the error code.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return id;
}

}  // namespace

// Names here are plain strings that have to match their uses elsewhere: a property's getter must
// be a registered slot, its notifier a declared signal, and emitSignal must use a declared name.
// The compiler checks the method pointers but not these strings. Parameter names are listed in the
// order of the method's own parameters.
const dispatch::ClassInfo& View::staticClassInfo() {
  // Built on the first call and kept for the life of the program; later calls return the same
  // object, and the language guards the first initialisation against concurrent callers.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("mainLoadedChanged")
          .signal("appNetworkChanged")
          .signal("modelChanged")
          .signal("ephemeralNotificationModelChanged")
          .signal("playNotificationSound")
          .signal("openStoreToKeychainPopup")
          .signal("mailserverWorking")
          .signal("mailserverNotWorking")
          .signal<std::string, std::string>("displayWindowsOsNotification", {"title", "message"})
          .signal("activeSectionChanged")
          .signal("sectionsLoadedChanged")
          .signal<std::string, std::string, std::string>(
              "resolvedENS", {"resolvedPubKey", "resolvedAddress", "uuid"})
          .signal<std::int64_t>("openActivityCenter", {"group"})
          .signal<std::string>("openCommunityMembershipRequestsView", {"sectionId"})
          .signal<bool>("onlineStatusChanged", {"connected"})
          .signal("notificationAvailableChanged")
          .signal<std::string>("displayUserProfile", {"publicKey"})
          .signal("authenticationModuleChanged")
          .signal("signingModuleChanged")
          .signal("quenletManagementModuleChanged")
          .signal<std::string>("showToastAccountAdded", {"name"})
          .signal<std::string>("showToastAccountRemoved", {"name"})
          .signal<std::string, std::string>("showToastKeypairRenamed", {"oldName", "newName"})
          .signal<std::string, bool>("showNetworkEndpointUpdated", {"name", "isTest"})
          .signal<std::string>("showToastKeypairRemoved", {"keypairName"})
          .signal<std::string, std::int64_t, std::string>("showToastKeypairsImported",
                                                          {"keypairName", "keypairsCount", "error"})
          .signal("showToastPairingFallbackCompleted")
          .signal<std::string>("requestGetCredentialFromKeychain", {"key"})
          .signal<std::string, std::string>("requestStoreCredentialToKeychain", {"key", "password"})
          .signal(transactionToastSignal())
          .signal<std::string, std::string>("newsFeedEphemeralNotification",
                                            {"newsTitle", "notificationId"})
          .signal<std::string, std::string, std::int64_t>(
              "communityMemberStatusEphemeralNotification",
              {"communityName", "memberName", "membershipState"})
          .signal<std::string>("openUrl", {"url"})
          .signal("navigateToMessageDetails")
          .signal("navigateToMessageList")
          .signal<std::string>("wcLinkActivated", {"url"})
          .slot("getMainLoaded", &View::getMainLoaded)
          .slot("getAppNetworkId", &View::getAppNetworkId)
          .slot("getModel", &View::getModel)
          .slot("onNotificationsCountChanged", &View::onNotificationsCountChanged)
          .slot("getEphemeralNotificationModel", &View::getEphemeralNotificationModel)
          .slot("displayEphemeralNotification", &View::displayEphemeralNotification,
                {"title", "subTitle", "image", "icon", "iconColor", "loading", "ephNotifType",
                 "actionType", "actionData", "url"})
          .slot("removeEphemeralNotification", &View::removeEphemeralNotification, {"id"})
          .slot("ephemeralNotificationClicked", &View::ephemeralNotificationClicked, {"id"})
          .slot("getActiveSection", &View::getActiveSection)
          .slot("setNthEnabledSectionActive", &View::setNthEnabledSectionActive, {"nth"})
          .slot("setActiveSectionById", &View::setActiveSectionById, {"sectionId"})
          .slot("setActiveSectionBySectionType", &View::setActiveSectionBySectionType,
                {"sectionType"})
          .slot("switchTo", &View::switchTo, {"sectionId", "chatId"})
          .slot("setCurrentUserStatus", &View::setCurrentUserStatus, {"status"})
          .slot("getSectionsLoaded", &View::getSectionsLoaded)
          .slot("prepareCommunitySectionModuleForCommunityId",
                &View::prepareCommunitySectionModuleForCommunityId, {"communityId"})
          .slot("getCommunitySectionModule", &View::getCommunitySectionModule)
          .slot("getChatSectionModule", &View::getChatSectionModule)
          .slot("getAppSearchModule", &View::getAppSearchModule)
          .slot("getOwnerTokenAsJson", &View::getOwnerTokenAsJson, {"communityId"})
          .slot("isEnsVerified", &View::isEnsVerified, {"publicKey"})
          .slot("resolveENS", &View::resolveENS, {"ensName", "uuid"})
          .slot("isConnected", &View::isConnected)
          .slot("notificationAvailable", &View::notificationAvailable)
          .slot("prepareAuthenticationModule", &View::prepareAuthenticationModule)
          .slot("destroyAuthenticationModule", &View::destroyAuthenticationModule)
          .slot("getAuthenticationModule", &View::getAuthenticationModule)
          .slot("prepareSigningModule", &View::prepareSigningModule)
          .slot("destroySigningModule", &View::destroySigningModule)
          .slot("getSigningModule", &View::getSigningModule)
          .slot("prepareQuenletManagementModule", &View::prepareQuenletManagementModule)
          .slot("destroyQuenletManagementModule", &View::destroyQuenletManagementModule)
          .slot("getQuenletManagementModule", &View::getQuenletManagementModule)
          .slot("activateMirvokDeepLink", &View::activateMirvokDeepLink, {"mirvokDeepLink"})
          .slot("windowActivated", &View::windowActivated)
          .slot("windowDeactivated", &View::windowDeactivated)
          .slot("connectionChange", &View::connectionChange, {"connectionType", "isExpensive"})
          .slot("setCommunityIdToSpectate", &View::setCommunityIdToSpectate, {"communityId"})
          .slot("addressWasShown", &View::addressWasShown, {"address"})
          .slot("startTokenHoldersManagement", &View::startTokenHoldersManagement,
                {"communityId", "chainId", "contractAddress"})
          .slot("stopTokenHoldersManagement", &View::stopTokenHoldersManagement)
          .slot("loadMembersForSectionId", &View::loadMembersForSectionId, {"communityId"})
          .slot("requestGetCredentialFromKeychainResult",
                &View::requestGetCredentialFromKeychainResult, {"success", "secret"})
          .slot("credentialStoredToKeychainResult", &View::credentialStoredToKeychainResult,
                {"success"})
          .slot("signOutAndQuit", &View::signOutAndQuit)
          .property(PropertyDefinition{"mainLoaded", MetaType::Bool, "getMainLoaded", "",
                                       "mainLoadedChanged"})
          .property(PropertyDefinition{"appNetworkId", MetaType::LongLong, "getAppNetworkId", "",
                                       "appNetworkChanged"})
          .property(PropertyDefinition{"sectionsModel", MetaType::QVariant, "getModel", "",
                                       "modelChanged"})
          .property(PropertyDefinition{"ephemeralNotificationModel", MetaType::QVariant,
                                       "getEphemeralNotificationModel", "",
                                       "ephemeralNotificationModelChanged"})
          .property(PropertyDefinition{"activeSection", MetaType::QVariant, "getActiveSection", "",
                                       "activeSectionChanged"})
          .property(PropertyDefinition{"sectionsLoaded", MetaType::Bool, "getSectionsLoaded", "",
                                       "sectionsLoadedChanged"})
          .property(PropertyDefinition{"appSearchModule", MetaType::QVariant, "getAppSearchModule",
                                       "", ""})
          .property(PropertyDefinition{"isOnline", MetaType::Bool, "isConnected", "",
                                       "onlineStatusChanged"})
          .property(PropertyDefinition{"notificationAvailable", MetaType::Bool,
                                       "notificationAvailable", "", "notificationAvailableChanged"})
          .property(PropertyDefinition{"authenticationModule", MetaType::QVariant,
                                       "getAuthenticationModule", "",
                                       "authenticationModuleChanged"})
          .property(PropertyDefinition{"signingModule", MetaType::QVariant, "getSigningModule", "",
                                       "signingModuleChanged"})
          .property(PropertyDefinition{"quenletManagementModule", MetaType::QVariant,
                                       "getQuenletManagementModule", "",
                                       "quenletManagementModuleChanged"})
          .build();
  return info;
}

// Creates the owned objects and puts the flags in their starting state. It must run before load()
// or any slot that reads the model, since model_ is dereferenced elsewhere without a null check.
void View::setup() {
  // The base goes first because the connection made at the end uses this object as its receiver.
  QObjectBase::setup();
  model_ = dispatch::make<SectionModel>();
  // The variant is built from the object, so the object has to exist first; the same order holds
  // for the two pairs below.
  modelVariant_ = dispatch::QVariant(*model_);
  sectionsLoaded_ = false;
  notificationAvailable_ = false;
  activeSection_ = dispatch::make<SectionDetails>();
  activeSectionVariant_ = dispatch::QVariant(*activeSection_);
  ephemeralNotificationModel_ = dispatch::make<EphemeralNotificationModel>();
  ephemeralNotificationModelVariant_ = dispatch::QVariant(*ephemeralNotificationModel_);
  mainLoaded_ = false;
  // Queued: the recount runs from the event loop, once the change that announced it is over.
  dispatch::connectSignal(*model_, "notificationsCountChanged()", *this,
                          "onNotificationsCountChanged()", DosQueuedConnection);
}

// Undoes setup() in an order that matters: wrappers first, then the wrapped objects, then the base
// object.
void View::release() {
  // Replacing the variants with empty ones ensures none still refers to an object released below.
  modelVariant_ = dispatch::QVariant();
  activeSectionVariant_ = dispatch::QVariant();
  ephemeralNotificationModelVariant_ = dispatch::QVariant();
  // The null checks let release() run even when setup() never created the objects.
  if (model_) model_->release();
  if (activeSection_) activeSection_->release();
  if (ephemeralNotificationModel_) ephemeralNotificationModel_->release();
  QObjectBase::release();
}

// Reports to the delegate that the view is ready; no state changes here.
void View::load() {
  delegate_.viewDidLoad();
}

// Emits on every call, even when the flag was already true. Only setup() sets it back to false.
void View::setSectionsLoaded() {
  sectionsLoaded_ = true;
  emitSignal("sectionsLoadedChanged");
}

// The flag only moves to true here; setup() is what resets it. The signal name passed is the
// notifier of the mainLoaded property.
void View::setMainLoaded() {
  dispatch::assignNotifying(*this, mainLoaded_, true, "mainLoadedChanged");
}

// The signal name must stay the notifier of the notificationAvailable property, or QML bindings
// would miss the change.
void View::setNotificationAvailable(bool available) {
  dispatch::assignNotifying(*this, notificationAvailable_, available,
                            "notificationAvailableChanged");
}

// Turns the struct into signal arguments by walking the field table, the same walk that declared
// the signal. Values are converted in one pass and their handles collected in a second.
void View::showTransactionToast(const TransactionToast& toast) {
  std::vector<dispatch::QVariant> values;
  std::apply(
      [&](const auto&... field) {
        (values.push_back(dispatch::asVariant(toast.*field.member)), ...);
      },
      transactionToastFields);
  // Handles are taken only after values is complete, because growing that vector relocates its
  // elements. They are borrowed pointers: values owns the variants and must live until the emit
  // returns.
  std::vector<DosQVariant*> handles;
  // The loop binds by reference on purpose; a copy would yield the handle of a temporary variant
  // that dies at the end of each step.
  for (const auto& value : values) handles.push_back(value.vptr());
  emitSignal("showTransactionToast", std::span<DosQVariant* const>(handles));
}

// Gives 0 when the delegate has no current network, so QML gets a number in either case. The value
// is fetched on each read, so appNetworkChanged has to be emitted for bindings to see a new one.
std::int64_t View::getAppNetworkId() {
  const auto network = delegate_.getAppNetwork();
  return network ? network->chainId() : 0;
}

// Recomputes the total from all rows rather than adjusting a running count, so repeated or merged
// notifications cannot make it drift. Only chat and community sections count: with 3 in Chat, 2 in
// a community and 4 in a section of another type, the delegate receives 5.
void View::onNotificationsCountChanged() {
  std::int64_t count = 0;
  for (const SectionItem& item : model_->items()) {
    if (item.sectionType == SectionType::Chat || item.sectionType == SectionType::Community) {
      count += item.notificationsCount;
    }
  }
  delegate_.meMentionedCountChanged(count);
}

// QML supplies only the display fields; the delegate also expects details of the notification's
// origin, which are passed default-constructed.
void View::displayEphemeralNotification(std::string_view title, std::string_view subTitle,
                                        std::string_view image, std::string_view icon,
                                        std::string_view iconColor, bool loading,
                                        std::int64_t ephNotifType, std::int64_t actionType,
                                        std::string_view actionData, std::string_view url) {
  delegate_.displayEphemeralNotification(title, subTitle, image, icon, iconColor, loading,
                                         ephNotifType, actionType, actionData, url,
                                         NotificationDetails{});
}

// The id arrives as text and the delegate takes an integer: "42" is passed on as 42, while "",
// "4a" or an overflowing number is logged and dropped without reaching the delegate.
void View::removeEphemeralNotification(std::string_view id) {
  const auto value = notificationId(id);
  if (!value) {
    LOG_WARN(core::logging::topics::appController, "not an in-app notification id", "id", id);
    return;
  }
  delegate_.removeEphemeralNotification(*value);
}

// Applies the same text-to-integer rule as removeEphemeralNotification, so a click with a
// malformed id does nothing but log.
void View::ephemeralNotificationClicked(std::string_view id) {
  const auto value = notificationId(id);
  if (!value) {
    LOG_WARN(core::logging::topics::appController, "not an in-app notification id", "id", id);
    return;
  }
  delegate_.ephemeralNotificationClicked(*value);
}

// Counts from zero over enabled sections only, in model order. With rows enabled, disabled,
// enabled, nth 0 picks the first row and nth 1 the third, while nth 2 finds none.
void View::setNthEnabledSectionActive(std::int64_t nth) {
  // Stays default-constructed when nothing matches, and is still handed to the delegate in that
  // case. A match is copied, so the delegate's argument does not point into the model's rows while
  // the active section changes.
  SectionItem chosen;
  const auto& rows = model_->items();
  // The sign is tested before the cast, since a negative value would become a huge unsigned one.
  // Comparing with the number of all rows is only a quick bound; fewer may be enabled, and then
  // the loop ends without a match.
  if (nth >= 0 && static_cast<std::size_t>(nth) < rows.size()) {
    std::int64_t enabled = 0;
    for (const SectionItem& item : rows) {
      if (!item.enabled) continue;
      // Compared before counting, so enabled holds the number of enabled rows already passed,
      // which is this row's zero-based position.
      if (enabled == nth) {
        chosen = item;
        break;
      }
      ++enabled;
    }
  }
  delegate_.setActiveSection(chosen);
}

void View::setActiveSectionById(std::string_view sectionId) {
  delegate_.setActiveSectionById(sectionId);
}

// The integer is range-checked before it becomes a SectionType, so the model is only asked about
// values between 0 and the last section type. The item found goes straight to the delegate.
void View::setActiveSectionBySectionType(std::int64_t sectionType) {
  if (sectionType < 0 || sectionType > kLastSectionType) {
    // An out-of-range type leaves the active section as it was, unlike setNthEnabledSectionActive,
    // which calls the delegate even without a match.
    LOG_WARN(core::logging::topics::appController, "not a section type", "sectionType",
             sectionType);
    return;
  }
  delegate_.setActiveSection(model_->getItemBySectionType(static_cast<SectionType>(sectionType)));
}

// QML gives a section and a chat only, so the delegate's third argument is always empty on this
// path.
void View::switchTo(std::string_view sectionId, std::string_view chatId) {
  delegate_.switchTo(sectionId, chatId, "");
}

// An out-of-range status is replaced by 0 rather than rejected: 4 passes unchanged, while 5 and -1
// both become 0. The delegate is called in every case.
void View::setCurrentUserStatus(std::int64_t status) {
  delegate_.setCurrentUserStatus(status >= 0 && status <= kLastOnlineStatus ? status : 0);
}

// First half of a two-step call: it stores the id that the argumentless getCommunitySectionModule
// then uses. A second call before that read overwrites the first id.
void View::prepareCommunitySectionModuleForCommunityId(std::string_view communityId) {
  tmpCommunityId_ = communityId;
}

dispatch::QVariant View::getCommunitySectionModule() {
  // Takes the id and clears it in one step, before the delegate runs, so each prepared id serves a
  // single read. Another read without a new prepare call passes an empty id.
  const std::string communityId = std::exchange(tmpCommunityId_, std::string());
  return delegate_.getCommunitySectionModule(communityId);
}

dispatch::QVariant View::getChatSectionModule() {
  return delegate_.getChatSectionModuleAsVariant();
}

// Its property has no notify signal, so a QML binding keeps the value it first read.
dispatch::QVariant View::getAppSearchModule() {
  return delegate_.getAppSearchModule();
}

std::string View::getOwnerTokenAsJson(std::string_view communityId) {
  return delegate_.getOwnerTokenAsJson(communityId);
}

bool View::isEnsVerified(std::string_view publicKey) {
  return delegate_.isEnsVerified(publicKey);
}

// The caller's uuid goes along with the name, and the resolvedENS signal carries a uuid too, which
// lets QML match an answer to its request. The delegate's third argument stays empty here.
void View::resolveENS(std::string_view ensName, std::string_view uuid) {
  delegate_.resolveENS(ensName, uuid, "");
}

// Getter of the isOnline property. The view keeps no copy of the state, so bindings follow it only
// when onlineStatusChanged is emitted.
bool View::isConnected() {
  return delegate_.isConnected();
}

// The authentication, signing and quenlet management modules share one pattern: prepare and
// destroy calls go to the delegate, and the getter asks it again on each read. The view caches
// none of them, so each module's Changed signal is what makes QML fetch the new value.
void View::prepareAuthenticationModule() {
  delegate_.prepareAuthenticationModule();
}

void View::destroyAuthenticationModule() {
  delegate_.destroyAuthenticationModule();
}

dispatch::QVariant View::getAuthenticationModule() {
  return delegate_.getAuthenticationModule();
}

void View::prepareSigningModule() {
  delegate_.prepareSigningModule();
}

void View::destroySigningModule() {
  delegate_.destroySigningModule();
}

dispatch::QVariant View::getSigningModule() {
  return delegate_.getSigningModule();
}

void View::prepareQuenletManagementModule() {
  delegate_.prepareQuenletManagementModule();
}

void View::destroyQuenletManagementModule() {
  delegate_.destroyQuenletManagementModule();
}

dispatch::QVariant View::getQuenletManagementModule() {
  return delegate_.getQuenletManagementModule();
}

void View::activateMirvokDeepLink(std::string_view mirvokDeepLink) {
  delegate_.activateMirvokDeepLink(mirvokDeepLink);
}

void View::windowActivated() {
  delegate_.windowActivated();
}

void View::windowDeactivated() {
  delegate_.windowDeactivated();
}

void View::connectionChange(std::string_view connectionType, bool isExpensive) {
  delegate_.connectionChange(connectionType, isExpensive);
}

void View::setCommunityIdToSpectate(std::string_view communityId) {
  delegate_.setCommunityIdToSpectate(communityId);
}

void View::addressWasShown(std::string_view address) {
  delegate_.addressWasShown(address);
}

void View::startTokenHoldersManagement(std::string_view communityId, std::int64_t chainId,
                                       std::string_view contractAddress) {
  delegate_.startTokenHoldersManagement(communityId, chainId, contractAddress);
}

void View::stopTokenHoldersManagement() {
  delegate_.stopTokenHoldersManagement();
}

void View::loadMembersForSectionId(std::string_view communityId) {
  delegate_.loadMembersForSectionId(communityId);
}

// Brings the outcome of a keychain read back from the QML side, the counterpart of the
// requestGetCredentialFromKeychain signal. Both arguments are forwarded whatever success says, so
// it is the delegate that has to look at the flag before using the secret.
void View::requestGetCredentialFromKeychainResult(bool success, std::string_view secret) {
  delegate_.requestGetCredentialFromKeychainResult(success, secret);
}

// Counterpart of the requestStoreCredentialToKeychain signal. Only the outcome comes back, without
// the key, so the delegate cannot tell from this call which request it answers.
void View::credentialStoredToKeychainResult(bool success) {
  delegate_.credentialStoredToKeychainResult(success);
}

void View::signOutAndQuit() {
  delegate_.signOutAndQuit();
}

}  // namespace modules::main
