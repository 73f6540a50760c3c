/*
 * Turns contact data and service events into rows and signals for the contacts view, and runs the
 * loading of one user's showcase. Contact events arrive from the controller and either rebuild a
 * whole row, change one part of it or only raise a signal. A showcase is loaded in two passes,
 * unvalidated and then validated, both through `loadProfileShowcase`, with `showcasePublicKey_`
 * deciding which answers still count. The collectibles controller is pointed at the showcased
 * accounts after the first pass. Signals are held back once the view is released.
 */
#include "modules/main/profile_section/contacts/module.h"

#include <algorithm>
#include <utility>

#include "core/json/writer.h"
#include "core/logging/log.h"
#include "core/streams/outputs.h"

namespace modules::main::profile_section::contacts {

namespace {

using services::chat::StatusType;
using shared::OnlineStatus;

// Used both for new rows and for status updates, so the two agree. Any status other than the two
// named here counts as inactive, including one added to the enum later.
OnlineStatus onlineStatusOf(StatusType statusType) {
  return statusType == StatusType::Automatic || statusType == StatusType::AlwaysOnline
             ? OnlineStatus::Online
             : OnlineStatus::Inactive;
}

// Members in the order given, into one compact object per call of `write`.
class CompactJson {
 public:
  CompactJson() : stream_(core::streams::newMemoryOutputStream()), w_(stream_, false, false) {}
  CompactJson(const CompactJson&) = delete;
  CompactJson& operator=(const CompactJson&) = delete;
  core::json::JsonWriter& writer() { return w_; }
  void text(std::string_view key, std::string_view value) {
    w_.writeFieldName(key);
    w_.writeJsonString(value);
  }
  // Writes the value as a bare JSON number, without quotes.
  void number(std::string_view key, std::int64_t value) {
    w_.writeFieldName(key);
    w_.writeIntValue(value);
  }
  // Call it after the outermost object or array has been closed; before that the text is
  // incomplete.
  std::string str() { return core::streams::getOutput(stream_); }

 private:
  // Must stay declared before `w_`, which is constructed on top of it.
  core::streams::OutputStream stream_;
  core::json::JsonWriter w_;
};

}  // namespace

// `controller_` receives `*this` before the later members exist. The collectibles controller
// reuses cached data up to the given age: with the limit of 60 seconds, a cache 45 seconds old
// will do, while one 90 seconds old is fetched again.
Module::Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      controller_(*this, services),
      collectiblesController_(wallet_section::collectibles::newController(
          kShowcaseCollectiblesRequestId, services.networkService, services.events,
          {wallet_section::collectibles::FetchType::FetchIfCacheOld,
           kShowcaseCollectiblesMaxCacheAgeSeconds})) {}

// Covers a module that is destroyed without `release`; after a normal `release` the collectibles
// controller gets this call a second time.
Module::~Module() {
  // Unreleased, the request id stays taken and the wallet's events still reach the controller.
  collectiblesController_->release();
}

// The contact handlers go first, so no event reaches a view that is being released. The
// collectibles controller goes last, after the view that handed out its model.
void Module::release() {
  controller_.release();
  LeafScreenModule::release();
  collectiblesController_->release();
}

// This is the wallet controller's model with the collectibles themselves; the view's own
// collectibles model holds only their keys and positions.
dispatch::QVariant Module::getShowcaseCollectiblesModel() {
  return dispatch::QVariant(*collectiblesController_->model());
}

// Builds a fresh row from the contact's details and current status. `details` refers into the
// service's table and is valid only until that table changes, so nothing here may alter contacts
// before the row is filled.
std::shared_ptr<shared::UserItem> Module::createItemFromPublicKey(const std::string& publicKey) {
  const services::contacts::ContactDetails& details = controller_.getContactDetails(publicKey);
  const services::contacts::ContactsDto& c = details.dto;
  auto item = std::make_shared<shared::UserItem>();
  // The arguments go by position, with many neighbours of the same type, so a swap would still
  // compile. The first condition is true only if all three names are empty: a nickname alone makes
  // it false. The second needs both sides to have added each other and neither `removed` nor
  // `blocked` to be set: with `added` true and `hasAddedUs` false it is false.
  shared::initUserItem(
      *item, c.id, c.displayName,
      c.displayName.empty() && c.localNickname.empty() && c.name.empty(), c.name, c.ensVerified,
      c.localNickname, c.alias, details.icon, details.colorId,
      onlineStatusOf(controller_.getContactStatusType(publicKey)),
      c.added && c.hasAddedUs && !c.removed && !c.blocked, c.blocked, c.contactRequestState,
      c.compressedPubKey, c.emojiHash, details.isCurrentUser, c.lastUpdated, c.lastUpdatedLocally,
      c.bio, c.image.thumbnail, c.image.large, c.hasAddedUs, c.added, c.removed, c.trustStatus);
  return item;
}

// Builds all rows first and adds them in one call, so the model is not changed once per contact.
// Rows already present are not cleared here.
void Module::onContactsLoaded() {
  std::vector<shared::user_model::Model::ItemPtr> items;
  for (const auto& contact : controller_.getContacts())
    items.push_back(createItemFromPublicKey(contact.id));
  view().contactsModel().addItems(items);
}

// Rebuilds the complete row instead of patching it, so every field comes from the same state of
// the contact.
void Module::addOrUpdateContactItem(const std::string& publicKey) {
  shared::user_model::addOrUpdateContactItem(view().contactsModel(),
                                             createItemFromPublicKey(publicKey));
}

// Touches no row: removal only raises a signal for the user, and the key is not used.
void Module::onContactRemoved(const std::string&, const std::string& displayName,
                              bool theyRemovedUs) {
  if (!view_.released()) view().emitSignal("contactRemoved", displayName, theyRemovedUs);
}

// Passes all three names read anew from the service, because the event brings only the key. The
// rest of the row stays as it is.
void Module::contactNicknameChanged(const std::string& publicKey) {
  const services::contacts::ContactDetails& details = controller_.getContactDetails(publicKey);
  view().contactsModel().setName(publicKey, details.dto.displayName, details.dto.name,
                                 details.dto.localNickname);
}

// The new status comes with the event, so no lookup of the contact is needed.
void Module::contactTrustStatusChanged(const std::string& publicKey, TrustStatus trustStatus) {
  view().contactsModel().updateTrustStatus(publicKey, trustStatus);
}

void Module::onTrustStatusRemoved(const std::string& publicKey) {
  if (!view_.released()) view().emitSignal("trustStatusRemoved", publicKey);
}

void Module::contactsStatusUpdated(
    const std::vector<services::chat::StatusUpdateDto>& statusUpdates) {
  // Updates are applied in the order given, so if one key appears twice the later status stays.
  for (const auto& update : statusUpdates)
    view().contactsModel().setOnlineStatus(update.publicKey, onlineStatusOf(update.statusType));
}

void Module::onContactInfoRequestFinished(const std::string& publicKey, bool ok) {
  // The row is renewed before the signal goes out, so a listener that reads the model on the
  // signal finds the new data. On failure the old row stays and the signal still reports it.
  if (ok) addOrUpdateContactItem(publicKey);
  if (!view_.released()) view().emitSignal("contactInfoRequestFinished", publicKey, ok);
}

// Gives the view one JSON object with five members in a fixed order; `clock` and
// `contactRequestState` are numbers, the others strings.
std::string Module::getLatestContactRequestForContactAsJson(const std::string& publicKey) {
  const services::chat::MessageDto request =
      controller_.getLatestContactRequestForContact(publicKey);
  CompactJson json;
  json.writer().beginObject();
  json.text("id", request.id);
  json.text("from", request.from);
  json.number("clock", request.clock);
  json.text("text", request.text);
  json.number("contactRequestState", request.contactRequestState);
  json.writer().endObject();
  return json.str();
}

// Sends the accounts as one JSON array in a single signal. With no accounts the loop is skipped
// and the signal carries an empty array, so the caller still gets an answer.
void Module::onProfileShowcaseAccountsByAddressFetched(
    const std::vector<ProfileShowcaseAccount>& accounts) {
  CompactJson json;
  json.writer().beginArray();
  for (const auto& account : accounts) {
    json.writer().beginObject();
    json.text("contactId", account.contactId);
    json.text("address", account.address);
    json.text("name", account.name);
    json.text("colorId", account.colorId);
    json.text("emoji", account.emoji);
    json.number("order", account.order);
    json.writer().endObject();
  }
  json.writer().endArray();
  if (!view_.released()) view().emitSignal("profileShowcaseAccountsByAddressFetched", json.str());
}

void Module::setShowcaseLoading(bool loading) {
  // The flag is set before the signal, because the property bound to that signal reads the flag
  // back through `isShowcaseForAContactLoading`.
  showcaseForAContactLoading_ = loading;
  if (!view_.released()) view().emitSignal("showcaseForAContactLoadingChanged");
}

void Module::requestProfileShowcase(const std::string& publicKey) {
  // Another user's rows must not stay visible under the new key, so they are cleared at once.
  // Asking again for the same user keeps the rows until the new ones replace them.
  if (publicKey != showcasePublicKey_) {
    view().clearShowcaseModels();
    showcasePublicKey_ = publicKey;
  }
  // Raised before the request: if the answer came during the call, raising it afterwards would
  // leave the screen loading for good.
  setShowcaseLoading(true);
  controller_.requestProfileShowcaseForContact(publicKey, false);
}

// Ignores users who are not on show. For the one who is, it goes straight to the validated pass
// and leaves the loading flag alone, so the refresh happens without a loading state.
void Module::onProfileShowcaseUpdated(const std::string& publicKey) {
  if (publicKey == showcasePublicKey_)
    controller_.requestProfileShowcaseForContact(publicKey, true);
}

// Handles both passes. Each replaces the rows of all five models; the first then sets the
// collectibles filter and asks for the second, which ends the loading.
void Module::loadProfileShowcase(const ProfileShowcaseDto& showcase, bool validated) {
  // Answers can come late: if user A is requested and then B, A's answer is dropped here. The
  // loading flag stays up, since B's answer is still due.
  if (showcase.contactId != showcasePublicKey_) {
    LOG_WARN(core::logging::topics::profileSectionContactsModule,
             "Got profile showcase for wrong contact id");
    return;
  }

  std::vector<ShowcaseContactGenericItem> communities;
  for (const auto& community : showcase.communities) {
    // The first pass shows all listed communities; the second keeps only proven members. Of three
    // communities with one proven, three rows show at first and one remains.
    if (validated && community.membershipStatus !=
                         services::contacts::ProfileShowcaseMembershipStatus::ProvenMember)
      continue;
    communities.push_back({community.communityId, community.order});
  }
  view().communitiesModel().setItems(std::move(communities));

  std::vector<ShowcaseContactAccountItem> accounts;
  // Gathered beside the rows, because the collectibles filter below needs the bare addresses.
  std::vector<std::string> addresses;
  for (const auto& account : showcase.accounts) {
    accounts.push_back(
        {account.address, account.name, account.emoji, account.colorId, account.order});
    addresses.push_back(account.address);
  }
  view().accountsModel().setItems(std::move(accounts));

  std::vector<ShowcaseContactGenericItem> collectibles;
  std::vector<std::int64_t> collectibleChains;
  for (const auto& collectible : showcase.collectibles) {
    // The key joins chain, contract and token, so chain 1, contract `0xab` and token 7 give
    // `1+0xab+7`. The same token id on another chain or contract keeps a key of its own.
    collectibles.push_back({std::to_string(collectible.chainId) + "+" +
                                collectible.contractAddress + "+" + collectible.tokenId,
                            collectible.order});
    // Keeps each chain once, in order of first appearance: collectibles on chains 1, 10 and 1 give
    // the list 1, 10.
    if (std::find(collectibleChains.begin(), collectibleChains.end(), collectible.chainId) ==
        collectibleChains.end())
      collectibleChains.push_back(collectible.chainId);
  }
  view().collectiblesModel().setItems(std::move(collectibles));

  // Both kinds of token share one model but have different keys: a verified one uses its symbol,
  // such as `ETH`, an unverified one its chain and contract, such as `10+0xab`.
  std::vector<ShowcaseContactGenericItem> assets;
  for (const auto& token : showcase.verifiedTokens) assets.push_back({token.symbol, token.order});
  for (const auto& token : showcase.unverifiedTokens)
    assets.push_back({std::to_string(token.chainId) + "+" + token.contractAddress, token.order});
  view().assetsModel().setItems(std::move(assets));

  std::vector<ShowcaseContactSocialLinkItem> socialLinks;
  for (const auto& link : showcase.socialLinks)
    socialLinks.push_back({link.url, link.text, link.order});
  view().socialLinksModel().setItems(std::move(socialLinks));

  // Only the validated pass ends the loading. The return also stops the sequence; without it each
  // validated answer would request another.
  if (validated) {
    setShowcaseLoading(false);
    return;
  }
  // Cuts the collectibles' chains down to those enabled for this user: with chains 1, 10 and 137
  // in the showcase and 1 and 5 enabled, only 1 remains.
  const std::vector<std::int64_t> enabled = controller_.getEnabledChainIds();
  std::vector<std::int64_t> chainIds;
  for (std::int64_t chainId : collectibleChains)
    if (std::find(enabled.begin(), enabled.end(), chainId) != enabled.end())
      chainIds.push_back(chainId);
  collectiblesController_->setFilterAddressesAndChains(addresses, chainIds);
  // The check at the top made this key equal to the showcase's `contactId`, so the second pass
  // concerns the same user.
  controller_.requestProfileShowcaseForContact(showcasePublicKey_, true);
}

}  // namespace modules::main::profile_section::contacts
