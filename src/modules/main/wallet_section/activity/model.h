#pragma once

// The activity screen's three lists, each filled page by page by its controller: a page starts
// at offset 0 (the list anew) or at the row count (appended); any other offset is refused with
// a log. "Model" holds the entries (a record that yields no entry keeps its row as an empty
// slot), "RecipientsModel" the counterparty addresses and "CollectiblesModel" the collectibles
// met in the activity. UI thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/uint256.h"
#include "dispatch/list_model_base.h"
#include "modules/main/wallet_section/activity/entry.h"

namespace modules::main::wallet_section::activity {

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  void release() override;
  std::size_t rowCount() const override { return entries_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

  int getCount() const { return static_cast<int>(entries_.size()); }
  bool getHasMore() const { return hasMore_; }
  void setHasMore(bool hasMore);
  const std::vector<ActivityEntryPtr>& entries() const { return entries_; }

  void setEntries(std::vector<ActivityEntryPtr> entries, std::int64_t offset, bool hasMore);
  // The pairs from the last to the first, each inserted at its position (one outside the rows
  // goes to the nearest end); then countChanged.
  void updateEntries(std::vector<ActivityEntryPtr> entries,
                     const std::vector<std::int64_t>& positions);
  // No rows, one reset; `hasMore` stays.
  void clear();
  // A row notice for every row whose sender or recipient is the address (ASCII letters of
  // either case).
  void refreshItemsContainingAddress(std::string_view address);
  // The notices of `refreshItemsContainingAddress` for each address in turn, the rows' address
  // texts computed once.
  void refreshItemsContainingAddresses(std::span<const std::string> addresses);

 private:
  void releaseRange(std::size_t first, std::size_t last);

  std::vector<ActivityEntryPtr> entries_;
  bool hasMore_ = false;
};

class RecipientsModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return addresses_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

  int getCount() const { return static_cast<int>(addresses_.size()); }
  bool getHasMore() const { return hasMore_; }
  void setHasMore(bool hasMore);
  const std::vector<std::string>& addresses() const { return addresses_; }

  void addAddresses(std::vector<std::string> addresses, std::int64_t offset, bool hasMore);

 private:
  std::vector<std::string> addresses_;
  bool hasMore_ = false;
};

struct ActivityCollectibleItem {
  std::int64_t chainId = 0;
  std::string contractAddress;
  core::types::UInt256 tokenId;
  std::string name;
  std::string imageUrl;
};

// The chain, "+", the contract as stored, "+", the decimal token id.
std::string collectibleItemUid(const ActivityCollectibleItem& item);

class CollectiblesModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  explicit CollectiblesModel(bool hasMore = false) : hasMore_(hasMore) {}
  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  bool canFetchMore(const dispatch::ModelIndex&) const override { return hasMore_; }
  void fetchMore(const dispatch::ModelIndex&) override { loadMore(); }

  int getCount() const { return static_cast<int>(items_.size()); }
  bool getHasMore() const { return hasMore_; }
  void loadMore() { emitSignal("loadMoreItems"); }
  std::string getImageUrl(const std::string& id) const;
  std::string getName(const std::string& id) const;
  // A row of that chain (any chain for chain 0), token id and contract; else the wallet's uid
  // of the three when all are given.
  std::string getUidForData(const std::string& tokenId, const std::string& tokenAddress,
                            std::int64_t chainId) const;
  const std::vector<ActivityCollectibleItem>& items() const { return items_; }

  // An offset that does not fit is logged ("invalid offset") and changes nothing.
  void setItems(std::vector<ActivityCollectibleItem> items, std::int64_t offset, bool hasMore);

 private:
  const ActivityCollectibleItem* findByUid(std::string_view id) const;

  std::vector<ActivityCollectibleItem> items_;
  bool hasMore_ = false;
};

}  // namespace modules::main::wallet_section::activity
