#pragma once

// One collectible as QML shows it in detail ("CollectiblesEntry"): the backend's record, which is
// missing while only the id is known, with the network texts of its chain, its traits
// ("TraitModel") and its owner accounts ("OwnershipModel"). Every value is derived from the
// record on each read, with a fallback for what the record lacks. The collectibles lists and the
// details screen build and update entries through the functions below. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/collectibles/collectible_records.h"
#include "dispatch/list_model_base.h"
#include "dispatch/release_queue.h"

namespace services::network {
class Service;
}

namespace modules::main::wallet_section::collectible_details {

using backend::collectibles::AccountBalance;
using backend::collectibles::Collectible;
using backend::collectibles::CollectibleTrait;
using backend::collectibles::CollectibleUniqueID;
using core::types::TokenType;

// The display texts of a collectible's chain.
struct ExtraData {
  std::string networkShortName;
  std::string networkColor;
  std::string networkIconURL;
};

// The texts of the chain's network; empty texts for a chain the service does not know (or
// cannot list).
ExtraData getExtraData(services::network::Service* networkService, std::int64_t chainId);

// A list of one record per row, replaced whole: one reset, then countChanged.
template <class Item>
class RecordListModel : public dispatch::QAbstractListModelBase {
 public:
  std::size_t rowCount() const override { return items_.size(); }
  int getCount() const { return static_cast<int>(items_.size()); }
  void setItems(std::vector<Item> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
    emitSignal("countChanged");
  }
  const std::vector<Item>& items() const { return items_; }

 protected:
  std::vector<Item> items_;
};

class TraitModel : public RecordListModel<CollectibleTrait> {
  MIRVOK_QOBJECT

 public:
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
};

class OwnershipModel : public RecordListModel<AccountBalance> {
  MIRVOK_QOBJECT

 public:
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
};

class CollectiblesEntry : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  CollectiblesEntry(CollectibleUniqueID id, ExtraData extradata);
  void release() override;

  const CollectibleUniqueID& id() const { return id_; }
  // Null while only the id is known.
  const std::shared_ptr<Collectible>& data() const { return data_; }
  const ExtraData& extradata() const { return extradata_; }
  const std::string& generatedId() const { return generatedId_; }
  const std::string& generatedCollectionId() const { return generatedCollectionId_; }
  TokenType tokenType() const { return tokenType_; }
  void setTokenType(TokenType type) { tokenType_ = type; }

  // QML face.
  std::int64_t getChainID() const { return id_.contractID.chainID; }
  const std::string& getContractAddress() const { return id_.contractID.address; }
  std::string getTokenIDAsString() const;
  std::string getName() const;
  std::string getImageURL() const;
  std::string getMediaURL() const;
  std::string getMediaType() const;
  std::string getBackgroundColor() const;
  std::string getDescription() const;
  std::string getCollectionSlug() const;
  std::string getCollectionName() const;
  std::string getCollectionImageURL() const;
  // Each read may hand the model to QML, which then holds it past the next update.
  std::shared_ptr<TraitModel> getTraits() const {
    modelsHandedOut_ = true;
    return traits_;
  }
  std::shared_ptr<OwnershipModel> getOwnershipModelAsVariant() const {
    modelsHandedOut_ = true;
    return ownership_;
  }
  std::string getCommunityId() const;
  std::string getCommunityName() const;
  std::string getCommunityColor() const;
  int getCommunityPrivilegesLevel() const;
  std::string getCommunityImage() const;
  const std::string& getNetworkShortName() const { return extradata_.networkShortName; }
  const std::string& getNetworkColor() const { return extradata_.networkColor; }
  const std::string& getNetworkIconURL() const { return extradata_.networkIconURL; }
  int getTokenType() const { return static_cast<int>(tokenType_); }
  bool getSoulbound() const;
  std::string getWebsite() const;
  std::string getTwitterHandle() const;
  bool getIsMetaDataValid() const;

  // The record and fresh trait and ownership models for it. The previous models are released one
  // event-loop pass later when they were handed out (QML may still be inside a call that reads
  // them), else at once.
  void updateTraitsAndOwnership(std::shared_ptr<Collectible> collectible);
  // The collection's links inside the record, when it has a collection; then twitterHandleChanged
  // and websiteChanged. False (nothing changed, nothing emitted) without one.
  bool setCollectionSocials(const backend::collectibles::CollectionSocials& socials);

 private:
  CollectibleUniqueID id_;
  std::shared_ptr<Collectible> data_;
  ExtraData extradata_;
  std::shared_ptr<TraitModel> traits_;
  std::shared_ptr<OwnershipModel> ownership_;
  mutable bool modelsHandedOut_ = false;
  std::shared_ptr<dispatch::ReleaseQueue> retired_;  // made with the first hand-out replaced
  std::string generatedId_;
  std::string generatedCollectionId_;
  TokenType tokenType_ = TokenType::Native;
};

using CollectiblesEntryPtr = std::shared_ptr<CollectiblesEntry>;

// An entry with its record; the token type follows the record's contract type (Unknown without
// one).
CollectiblesEntryPtr newCollectiblesEntry(std::shared_ptr<Collectible> collectible,
                                          ExtraData extradata);
// An entry that knows only its id: no record, empty models, token type Native.
CollectiblesEntryPtr newCollectiblesEntryFromId(CollectibleUniqueID id, ExtraData extradata);
// The id-only entry of chain 0, the empty address and token 0 ("0--0").
CollectiblesEntryPtr newEmptyCollectiblesEntry();
// Moves the entry to the new record and emits its data signals (ownershipChanged right after
// traitsChanged); always true.
bool updateData(CollectiblesEntry& entry, std::shared_ptr<Collectible> collectible);

// Same chain, the same contract address text and the same token id.
bool sameCollectibleId(const CollectibleUniqueID& a, const CollectibleUniqueID& b);

}  // namespace modules::main::wallet_section::collectible_details
