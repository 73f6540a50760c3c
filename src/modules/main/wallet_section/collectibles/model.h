#pragma once

// The paged list of the collectibles a set of accounts owns ("Model"), as the wallet's
// collectibles screen and the profile's showcase show it. Its controller fills it page by page
// and drives its four flags; QML reads the rows and flags and asks for more through
// `loadMoreItems`, which only the controller acts on. Rows are `CollectiblesEntry` objects,
// told apart by their uid ("<chain>-<contract>-<token id>"). UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "dispatch/list_model_base.h"
#include "modules/main/wallet_section/collectible_details/entry.h"

namespace modules::main::wallet_section::collectibles {

using collectible_details::Collectible;
using collectible_details::CollectiblesEntryPtr;

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  void release() override;
  std::size_t rowCount() const override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  bool canFetchMore(const dispatch::ModelIndex&) const override { return hasMore_; }
  void fetchMore(const dispatch::ModelIndex&) override { loadMore(); }

  // QML face.
  int getCount() const { return static_cast<int>(rowCount()); }
  bool getIsFetching() const { return isFetching_; }
  bool getIsUpdating() const { return isUpdating_; }
  bool getIsError() const { return isError_; }
  bool getHasMore() const { return hasMore_; }
  // Whatever is in flight: the controller decides.
  void loadMore() { emitSignal("loadMoreItems"); }
  std::string getImageUrl(const std::string& id) const;
  std::string getName(const std::string& id) const;
  std::string getUidForData(const std::string& tokenId, const std::string& tokenAddress,
                            std::int64_t chainId) const;

  // The controller's operations.
  const std::vector<CollectiblesEntryPtr>& items() const { return items_; }
  // Offset 0 replaces the rows (a reset), the row count appends; any other offset is logged
  // ("invalid offset") and changes nothing, `hasMore` included.
  void setItems(std::vector<CollectiblesEntryPtr> entries, std::int64_t offset, bool hasMore);
  void appendItems(std::vector<CollectiblesEntryPtr> entries);
  void removeItem(int index);
  // The rows removed, from the last to the first, and the rest kept in order: one removal notice
  // per index (each at its place once the later ones are gone), then countChanged once.
  void removeItems(const std::vector<int>& ascendingIndexes);
  // Each row takes the last record of its id, if any; itemsDataUpdated once when one did.
  void updateItems(const std::vector<std::shared_ptr<Collectible>>& collectibles);
  void setHasMore(bool hasMore);
  void setIsFetching(bool value);
  void setIsUpdating(bool value);
  void setIsError(bool value);

 private:
  const collectible_details::CollectiblesEntry* findByUid(std::string_view id) const;
  // The entry QML sees at a row, also while a removal of several rows is announced.
  const CollectiblesEntryPtr& entryAt(std::size_t row) const;

  std::vector<CollectiblesEntryPtr> items_;
  bool hasMore_ = true;
  bool isFetching_ = false;
  bool isUpdating_ = false;
  bool isError_ = false;
  // While `removeItems` announces its removals: each removed row's place once the earlier ones
  // are gone, and how many of them QML has been told of.
  std::vector<int> shiftedRemovals_;
  std::size_t removalsShown_ = 0;
};

}  // namespace modules::main::wallet_section::collectibles
