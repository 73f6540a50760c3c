/*
 * Builds the class descriptions QML uses for a collectible entry and its two list models, and
 * turns a backend record into the values they show. A factory function creates the entry, then a
 * later record goes through updateData, which swaps the record and both models first and emits the
 * change signals afterwards, so a handler that reads back gets the new values. Getters work on the
 * shared record pointer and fall back when the record or one of its parts is null. The id and the
 * network texts are set at construction and stay for the entry's lifetime, whatever record
 * follows.
 */
#include "modules/main/wallet_section/collectible_details/entry.h"

#include <utility>

#include "backend/rpc.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"
#include "services/network/service.h"

namespace modules::main::wallet_section::collectible_details {

namespace {

namespace bc = backend::collectibles;
using dispatch::MetaType;
using dispatch::PropertyDefinition;

// The same table registers the roles in staticClassInfo and supplies the base that data()
// subtracts, so the case order in data() has to follow the table's order.
constexpr auto& kTraitRoles = dispatch::roles::collectibleDetailsTraits;
constexpr auto& kOwnershipRoles = dispatch::roles::collectibleDetailsOwnership;

// The contract types' token types, by ordinal.
constexpr TokenType kTokenTypeOfContract[] = {TokenType::Unknown, TokenType::ERC20,
                                              TokenType::ERC721, TokenType::ERC1155};

// Uses the contract type's ordinal as an index into the table above: ordinal 2 gives ERC721, while
// 4 or more is past the end and gives Unknown. A negative value would turn into a huge size_t and
// fail the same bound check.
TokenType tokenTypeOf(const Collectible& collectible) {
  if (!collectible.contractType) return TokenType::Unknown;
  const auto ordinal = static_cast<std::size_t>(*collectible.contractType);
  return ordinal < std::size(kTokenTypeOfContract) ? kTokenTypeOfContract[ordinal]
                                                   : TokenType::Unknown;
}

// Whoever drops a model made here must also call its release(): the entry does so in its own
// release(), or in updateTraitsAndOwnership when it replaces the model.
template <class T>
std::shared_ptr<T> emptyModel() {
  return dispatch::make<T>();
}

// The pointer refers to the text inside the optional, so it is valid only while the record lives
// and must not be taken from a temporary. Null means the field is absent; an empty text still
// gives a pointer, which is why callers test for both.
const std::string* givenText(const std::optional<std::string>& text) {
  return text ? &*text : nullptr;
}

}  // namespace

// Looks the chain up once and copies the texts into the result, so an entry keeps what was known
// when it was built. A null service gives empty texts, and an exception derived from
// std::exception ends here instead of reaching the code that is building the entry.
ExtraData getExtraData(services::network::Service* networkService, std::int64_t chainId) {
  if (networkService == nullptr) return {};
  try {
    if (const auto network = networkService->getNetworkByChainId(chainId))
      return {network->shortName(), network->chainColor(), network->iconUrl()};
  } catch (const std::exception& error) {
    // The network list could not be fetched: the entry shows no network texts.
    LOG_ERROR(core::logging::noTopic, "no network for the collectible", "chainId", chainId, "error",
              backend::failureText(error));
  }
  // Reached both when the lookup finds no network and after a caught failure, so callers see the
  // same empty texts in either case.
  return {};
}

// TraitModel --------------------------------------------------------------------------------

const dispatch::ClassInfo& TraitModel::staticClassInfo() {
  // Built on the first call and shared by all instances from then on. The countChanged name must
  // match the text that RecordListModel::setItems emits.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TraitModel>("TraitModel")
          .signal("countChanged")
          .property("count", &TraitModel::getCount, "countChanged")
          .roles(kTraitRoles)
          .build();
  return info;
}

// Turns the role into an offset from the table's first role: first + 1 gives offset 1, the trait's
// value. An offset of 3 or more lands in the default branch, so a role added to the table needs
// its own case here or it would answer with max_value.
std::optional<dispatch::QVariant> TraitModel::data(const dispatch::ModelIndex& index,
                                                   int role) const {
  const int row = rowForRole(index, role);
  // This check has to come before the cast below, where a negative row would become a huge index.
  if (row < 0) return std::nullopt;
  const auto& trait = items_[static_cast<std::size_t>(row)];
  switch (role - kTraitRoles.first) {
    case 0:
      return dispatch::QVariant(trait.trait_type);
    case 1:
      return dispatch::QVariant(trait.value);
    case 2:
      return dispatch::QVariant(trait.display_type);
    default:
      return dispatch::QVariant(trait.max_value);
  }
}

// OwnershipModel ----------------------------------------------------------------------------

const dispatch::ClassInfo& OwnershipModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<OwnershipModel>("OwnershipModel")
          .signal("countChanged")
          .property("count", &OwnershipModel::getCount, "countChanged")
          .roles(kOwnershipRoles)
          .build();
  return info;
}

// Works like TraitModel::data with offsets into the ownership roles: 0 is the address, 1 the
// balance, and anything else the timestamp.
std::optional<dispatch::QVariant> OwnershipModel::data(const dispatch::ModelIndex& index,
                                                       int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& balance = items_[static_cast<std::size_t>(row)];
  switch (role - kOwnershipRoles.first) {
    case 0:
      return dispatch::QVariant(balance.address);
    // The balance goes out as decimal text, which keeps all its digits; a QML number is a double
    // and is exact for whole numbers only up to 2^53.
    case 1:
      return dispatch::QVariant(core::types::toDecimal(balance.balance));
    default:
      return dispatch::QVariant(balance.txTimestamp);
  }
}

// CollectiblesEntry -------------------------------------------------------------------------

const dispatch::ClassInfo& CollectiblesEntry::staticClassInfo() {
  using E = CollectiblesEntry;
  // The lambda lets the loops below run inside the static's initializer, so the whole table is
  // assembled once, on the first call.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<E> b("CollectiblesEntry");
    for (const char* name :
         {"nameChanged",           "imageURLChanged",        "mediaURLChanged",
          "mediaTypeChanged",      "backgroundColorChanged", "descriptionChanged",
          "collectionSlugChanged", "collectionNameChanged",  "collectionImageURLChanged",
          "traitsChanged",         "ownershipChanged",       "communityIdChanged",
          "communityNameChanged",  "communityColorChanged",  "communityPrivilegesLevelChanged",
          "communityImageChanged", "tokenTypeChanged",       "soulboundChanged",
          "websiteChanged",        "twitterHandleChanged",   "isMetadataValidChanged"})
      b.signal(name);
    // The properties below refer to these slots by text, so renaming one here means changing the
    // matching row there too; the compiler does not notice a mismatch.
    b.slot("getChainID", &E::getChainID)
        .slot("getContractAddress", &E::getContractAddress)
        .slot("getTokenIDAsString", &E::getTokenIDAsString)
        .slot("getName", &E::getName)
        .slot("getImageURL", &E::getImageURL)
        .slot("getMediaURL", &E::getMediaURL)
        .slot("getMediaType", &E::getMediaType)
        .slot("getBackgroundColor", &E::getBackgroundColor)
        .slot("getDescription", &E::getDescription)
        .slot("getCollectionSlug", &E::getCollectionSlug)
        .slot("getCollectionName", &E::getCollectionName)
        .slot("getCollectionImageURL", &E::getCollectionImageURL)
        .slot("getTraits", &E::getTraits)
        .slot("getOwnershipModelAsVariant", &E::getOwnershipModelAsVariant)
        .slot("getCommunityId", &E::getCommunityId)
        .slot("getCommunityName", &E::getCommunityName)
        .slot("getCommunityColor", &E::getCommunityColor)
        .slot("getCommunityPrivilegesLevel", &E::getCommunityPrivilegesLevel)
        .slot("getCommunityImage", &E::getCommunityImage)
        .slot("getNetworkShortName", &E::getNetworkShortName)
        .slot("getNetworkColor", &E::getNetworkColor)
        .slot("getNetworkIconURL", &E::getNetworkIconURL)
        .slot("getTokenType", &E::getTokenType)
        .slot("getSoulbound", &E::getSoulbound)
        .slot("getWebsite", &E::getWebsite)
        .slot("getTwitterHandle", &E::getTwitterHandle)
        .slot("getIsMetaDataValid", &E::getIsMetaDataValid);
    // Each row ties a property to its getter slot and its change signal, by name. The rows with an
    // empty last text are the id parts and the network texts, which do not change after
    // construction and so have nothing to announce.
    const PropertyDefinition properties[] = {
        {"chainId", MetaType::LongLong, "getChainID", "", ""},
        {"contractAddress", MetaType::QString, "getContractAddress", "", ""},
        {"tokenId", MetaType::QString, "getTokenIDAsString", "", ""},
        {"name", MetaType::QString, "getName", "", "nameChanged"},
        {"imageUrl", MetaType::QString, "getImageURL", "", "imageURLChanged"},
        {"mediaUrl", MetaType::QString, "getMediaURL", "", "mediaURLChanged"},
        {"mediaType", MetaType::QString, "getMediaType", "", "mediaTypeChanged"},
        {"backgroundColor", MetaType::QString, "getBackgroundColor", "", "backgroundColorChanged"},
        {"description", MetaType::QString, "getDescription", "", "descriptionChanged"},
        {"collectionSlug", MetaType::QString, "getCollectionSlug", "", "collectionSlugChanged"},
        {"collectionName", MetaType::QString, "getCollectionName", "", "collectionNameChanged"},
        {"collectionImageUrl", MetaType::QString, "getCollectionImageURL", "",
         "collectionImageURLChanged"},
        {"traits", MetaType::QVariant, "getTraits", "", "traitsChanged"},
        {"ownership", MetaType::QVariant, "getOwnershipModelAsVariant", "", "ownershipChanged"},
        {"communityId", MetaType::QString, "getCommunityId", "", "communityIdChanged"},
        {"communityName", MetaType::QString, "getCommunityName", "", "communityNameChanged"},
        {"communityColor", MetaType::QString, "getCommunityColor", "", "communityColorChanged"},
        {"communityPrivilegesLevel", MetaType::Int, "getCommunityPrivilegesLevel", "",
         "communityPrivilegesLevelChanged"},
        {"communityImage", MetaType::QString, "getCommunityImage", "", "communityImageChanged"},
        {"networkShortName", MetaType::QString, "getNetworkShortName", "", ""},
        {"networkColor", MetaType::QString, "getNetworkColor", "", ""},
        {"networkIconUrl", MetaType::QString, "getNetworkIconURL", "", ""},
        {"tokenType", MetaType::Int, "getTokenType", "", "tokenTypeChanged"},
        {"soulbound", MetaType::Bool, "getSoulbound", "", "soulboundChanged"},
        {"website", MetaType::QString, "getWebsite", "", "websiteChanged"},
        {"twitterHandle", MetaType::QString, "getTwitterHandle", "", "twitterHandleChanged"},
        {"isMetadataValid", MetaType::Bool, "getIsMetaDataValid", "", "isMetadataValidChanged"},
    };
    for (const auto& property : properties) b.property(property);
    return b.build();
  }();
  return info;
}

// The generated ids read id_ and not the parameter, which has been moved from by then. This relies
// on id_ being declared before them in the class, since members are initialized in declaration
// order.
CollectiblesEntry::CollectiblesEntry(CollectibleUniqueID id, ExtraData extradata)
    : id_(std::move(id)),
      extradata_(std::move(extradata)),
      traits_(emptyModel<TraitModel>()),
      ownership_(emptyModel<OwnershipModel>()),
      generatedId_(bc::makeCollectibleUniqueID(id_.contractID.chainID, id_.contractID.address,
                                               core::types::toDecimal(id_.tokenID))),
      generatedCollectionId_(bc::contractIdToString(id_.contractID)) {}

// Releases the current models and then the queue of replaced ones before the base class. The queue
// is null until updateTraitsAndOwnership first replaces models that had been read, hence the
// check.
void CollectiblesEntry::release() {
  traits_->release();
  ownership_->release();
  if (retired_) retired_->release();
  QObjectBase::release();
}

std::string CollectiblesEntry::getTokenIDAsString() const {
  return core::types::toDecimal(id_.tokenID);
}

// An empty name counts as missing. Token 42 without a name shows as "#42", which needs only the id
// and so works before a record arrives.
std::string CollectiblesEntry::getName() const {
  if (data_ && data_->collectibleData && !data_->collectibleData->name.empty())
    return data_->collectibleData->name;
  return "#" + getTokenIDAsString();
}

std::string CollectiblesEntry::getImageURL() const {
  if (!data_ || !data_->collectibleData) return {};
  return data_->collectibleData->imageUrl.value_or("");
}

// The animation wins over the still image, but only when its URL is not empty; an animation URL
// that is present but empty falls through to the image URL, and without either the result is
// empty.
std::string CollectiblesEntry::getMediaURL() const {
  if (!data_ || !data_->collectibleData) return {};
  const auto& collectible = *data_->collectibleData;
  if (collectible.animationUrl && !collectible.animationUrl->empty())
    return *collectible.animationUrl;
  return collectible.imageUrl.value_or("");
}

// Only the animation carries a media type in the record, so "image" stands for a missing or empty
// one and for an entry without a record.
std::string CollectiblesEntry::getMediaType() const {
  if (data_ && data_->collectibleData) {
    const auto* type = givenText(data_->collectibleData->animationMediaType);
    if (type && !type->empty()) return *type;
  }
  return "image";
}

// The record's colour is taken to come without the leading "#": "ffcc00" becomes "#ffcc00". The
// empty check keeps a blank colour from turning into a bare "#".
std::string CollectiblesEntry::getBackgroundColor() const {
  if (data_ && data_->collectibleData) {
    const auto* color = givenText(data_->collectibleData->backgroundColor);
    if (color && !color->empty()) return "#" + *color;
  }
  return "transparent";
}

std::string CollectiblesEntry::getDescription() const {
  if (!data_ || !data_->collectibleData) return {};
  return data_->collectibleData->description.value_or("");
}

std::string CollectiblesEntry::getCollectionSlug() const {
  return data_ && data_->collectionData ? data_->collectionData->slug : std::string();
}

// The fallback is the contract address from the id, so it is available with no record at all.
std::string CollectiblesEntry::getCollectionName() const {
  if (data_ && data_->collectionData && !data_->collectionData->name.empty())
    return data_->collectionData->name;
  return id_.contractID.address;
}

std::string CollectiblesEntry::getCollectionImageURL() const {
  return data_ && data_->collectionData ? data_->collectionData->imageUrl : std::string();
}

std::string CollectiblesEntry::getCommunityId() const {
  return data_ && data_->communityData ? data_->communityData->id : std::string();
}

// A community without a name shows its id; without community data the result stays empty, so the
// two cases can be told apart.
std::string CollectiblesEntry::getCommunityName() const {
  if (!data_ || !data_->communityData) return {};
  const auto& community = *data_->communityData;
  return community.name.empty() ? community.id : community.name;
}

std::string CollectiblesEntry::getCommunityColor() const {
  return data_ && data_->communityData ? data_->communityData->color : std::string();
}

// The level leaves as a plain int because the property is declared as Int. Without community data
// the answer is the fixed value 2, which looks the same as a record whose level casts to 2.
int CollectiblesEntry::getCommunityPrivilegesLevel() const {
  return data_ && data_->communityData ? static_cast<int>(data_->communityData->privilegesLevel)
                                       : 2;
}

std::string CollectiblesEntry::getCommunityImage() const {
  if (!data_ || !data_->communityData) return {};
  return data_->communityData->imageUrl.value_or("");
}

bool CollectiblesEntry::getSoulbound() const {
  return data_ && data_->collectibleData && data_->collectibleData->soulbound.value_or(false);
}

std::string CollectiblesEntry::getWebsite() const {
  return data_ && data_->collectionData ? data_->collectionData->socials.website : std::string();
}

std::string CollectiblesEntry::getTwitterHandle() const {
  return data_ && data_->collectionData ? data_->collectionData->socials.twitterHandle
                                        : std::string();
}

// Tests for the collectible's own data, not just for a record: one that holds only collection or
// community data still answers false.
bool CollectiblesEntry::getIsMetaDataValid() const {
  return data_ && data_->collectibleData;
}

// Emits none of the entry's own signals; updateData does that once this has returned. A null
// record is allowed and leaves the entry with two empty models and the getters' fallbacks.
void CollectiblesEntry::updateTraitsAndOwnership(std::shared_ptr<Collectible> collectible) {
  data_ = std::move(collectible);
  // New models take the place of the old ones before anything is released, so the members never
  // point at a released model.
  auto traits = std::exchange(traits_, emptyModel<TraitModel>());
  auto ownership = std::exchange(ownership_, emptyModel<OwnershipModel>());
  // One flag covers both models: if QML has read only the traits, the ownership model is retired
  // late as well. The flag is cleared here because the new models have not been read by anyone
  // yet.
  if (std::exchange(modelsHandedOut_, false)) {
    const bool alive = vptr() != nullptr;
    dispatch::retireLater(retired_, alive, std::move(traits));
    dispatch::retireLater(retired_, alive, std::move(ownership));
  } else {
    traits->release();
    ownership->release();
  }
  if (!data_) return;
  // setItems takes its list by value, so the rows are copies and the record, which other entries
  // may share, stays unchanged.
  if (data_->collectibleData && data_->collectibleData->traits)
    traits_->setItems(*data_->collectibleData->traits);
  if (data_->ownership) ownership_->setItems(*data_->ownership);
}

bool CollectiblesEntry::setCollectionSocials(
    const backend::collectibles::CollectionSocials& socials) {
  if (!data_ || !data_->collectionData) return false;
  // The record may be shared with a list's entry: the links go into a copy of it.
  auto collection = std::make_shared<bc::CollectionData>(*data_->collectionData);
  collection->socials = socials;
  // Copying the record duplicates only its top level, and replacing collectionData in the copy
  // leaves other holders of the old record with the old links. Changing the links in place would
  // alter those entries without any signal from them.
  auto record = std::make_shared<Collectible>(*data_);
  record->collectionData = std::move(collection);
  // The new record must be in place before the signals below, as a handler may call
  // getTwitterHandle or getWebsite at once.
  data_ = std::move(record);
  emitSignal("twitterHandleChanged");
  emitSignal("websiteChanged");
  return true;
}

// The id and the token type are read before the record is moved into the entry on the last step;
// after that move the pointer here is null. A null record gives a default id and the type Unknown,
// set explicitly because the field starts as Native.
CollectiblesEntryPtr newCollectiblesEntry(std::shared_ptr<Collectible> collectible,
                                          ExtraData extradata) {
  auto entry = dispatch::make<CollectiblesEntry>(
      collectible ? collectible->id : CollectibleUniqueID{}, std::move(extradata));
  if (collectible)
    entry->setTokenType(tokenTypeOf(*collectible));
  else
    entry->setTokenType(TokenType::Unknown);
  entry->updateTraitsAndOwnership(std::move(collectible));
  return entry;
}

CollectiblesEntryPtr newCollectiblesEntryFromId(CollectibleUniqueID id, ExtraData extradata) {
  return dispatch::make<CollectiblesEntry>(std::move(id), std::move(extradata));
}

// Passes empty network texts directly instead of asking getExtraData, so it needs no network
// service.
CollectiblesEntryPtr newEmptyCollectiblesEntry() {
  return newCollectiblesEntryFromId(CollectibleUniqueID{}, ExtraData{});
}

// Does not compare ids: the entry keeps its own id, generated ids and network texts, so the caller
// must pass a record of the same collectible, for which sameCollectibleId is the test. A null
// record moves the entry back to its fallbacks and still emits the signals.
bool updateData(CollectiblesEntry& entry, std::shared_ptr<Collectible> collectible) {
  entry.updateTraitsAndOwnership(std::move(collectible));
  for (const char* name :
       {"nameChanged", "imageURLChanged", "mediaURLChanged", "mediaTypeChanged",
        "backgroundColorChanged", "descriptionChanged", "collectionSlugChanged",
        "collectionNameChanged", "collectionImageURLChanged", "traitsChanged", "ownershipChanged",
        "communityIdChanged", "communityNameChanged", "communityColorChanged",
        "communityPrivilegesLevelChanged", "communityImageChanged"})
    entry.emitSignal(name);
  return true;
}

// Addresses are compared as exact text, so "0xAB" and "0xab" count as different contracts.
bool sameCollectibleId(const CollectibleUniqueID& a, const CollectibleUniqueID& b) {
  return a.contractID.chainID == b.contractID.chainID &&
         a.contractID.address == b.contractID.address && a.tokenID == b.tokenID;
}

}  // namespace modules::main::wallet_section::collectible_details
