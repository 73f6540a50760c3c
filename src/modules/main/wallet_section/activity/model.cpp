/*
 * Keeps the rows behind three lists and tells attached views about a page in the order an item
 * model needs: a begin call, the change to the vector, the matching end call, then the property
 * signals. Pages come in through setEntries, addAddresses and setItems, and data() turns a row and
 * a role back into a value. Activity entries are released explicitly when they leave their list,
 * while addresses and collectibles are plain values. Collectibles are looked up by a uid text
 * built from their fields at each search, so there is no index to keep in step with the rows.
 */
#include "modules/main/wallet_section/activity/model.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "backend/collectibles/collectible_records.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::wallet_section::activity {

namespace {

// Resolved at compile time, so data() and the row notices work with a plain int.
constexpr int kActivityEntryRole = dispatch::roles::walletActivityEntries.role("activityEntry");

// Only A to Z change, 'Q' to 'q' for example; digits and the bytes of non-ASCII text pass as they
// are, whatever the locale.
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  // The lambda selects the char overload, since the bare name of an overloaded function could not
  // be deduced here.
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return lowerAscii(c); });
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The lengths are compared first because this form of std::equal reads as many characters from b
  // as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

}  // namespace

// Model ------------------------------------------------------------------------------------

const dispatch::ClassInfo& Model::staticClassInfo() {
  // Built on the first call and shared afterwards. The signal names must match the texts given to
  // emitSignal in the methods below.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model")
          .signal("countChanged")
          .signal("hasMoreChanged")
          .property("count", &Model::getCount, "countChanged")
          .slot("setHasMore", &Model::setHasMore, {"hasMore"})
          .property("hasMore", &Model::getHasMore, "hasMoreChanged")
          .roles(dispatch::roles::walletActivityEntries)
          .build();
  return info;
}

// Covers first up to but not including last. The slots keep their pointers, so the caller has to
// drop them afterwards or the entries would be released twice.
void Model::releaseRange(std::size_t first, std::size_t last) {
  for (std::size_t row = first; row < last; ++row)
    if (entries_[row]) entries_[row]->release();
}

// Clearing the rows means a second call finds nothing left to release. No reset is announced here,
// unlike in clear().
void Model::release() {
  releaseRange(0, entries_.size());
  entries_.clear();
  QAbstractListModelBase::release();
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  // No value at all for a negative row or another role, as distinct from the empty value of a row
  // without an entry.
  if (row < 0 || role != kActivityEntryRole) return std::nullopt;
  const auto& entry = entries_[static_cast<std::size_t>(row)];
  // An empty slot (a record that yields no entry) answers an empty value.
  return entry ? dispatch::QVariant(*entry) : dispatch::QVariant();
}

void Model::setHasMore(bool hasMore) {
  hasMore_ = hasMore;
  emitSignal("hasMoreChanged");
}

// Takes over the page whichever branch runs. With 20 rows held, offset 0 replaces them, offset 20
// appends, and offset 10 is refused.
void Model::setEntries(std::vector<ActivityEntryPtr> entries, std::int64_t offset, bool hasMore) {
  if (offset == 0) {
    beginResetModel();
    // After the swap the parameter holds the old rows, which keeps them alive until the reset is
    // finished.
    std::swap(entries_, entries);
    endResetModel();
    // The rows replaced go with the reset.
    for (const auto& gone : entries)
      if (gone) gone->release();
  } else if (offset == static_cast<std::int64_t>(entries_.size())) {
    // An empty page would make an inverted range, such as 20 to 19, so no insertion is announced;
    // count and hasMore are still signalled below.
    if (!entries.empty()) {
      const int first = getCount();
      // Both ends are inclusive: 5 entries after 20 rows are announced as 20 to 24.
      beginInsertRows(first, first + static_cast<int>(entries.size()) - 1);
      std::move(entries.begin(), entries.end(), std::back_inserter(entries_));
      endInsertRows();
    }
  } else {
    LOG_ERROR(core::logging::noTopic, "offset != self.entries.len");
    // The page was handed over and no row will hold it, so it is released here; the rows, hasMore
    // and the signals are left alone.
    for (const auto& refused : entries)
      if (refused) refused->release();
    return;
  }
  emitSignal("countChanged");
  hasMore_ = hasMore;
  emitSignal("hasMoreChanged");
}

void Model::updateEntries(std::vector<ActivityEntryPtr> entries,
                          const std::vector<std::int64_t>& positions) {
  // Testing before the decrement stops the unsigned index at 0 without wrapping. Going backwards
  // keeps pairs with equal positions in order: x and y, both at 0, end up as x, y.
  for (std::size_t i = entries.size(); i-- > 0;) {
    // An entry without a position goes to the end, with the count read anew as the list grows.
    const std::int64_t wanted = i < positions.size() ? positions[i] : getCount();
    // Clamped in 64 bits before narrowing to int: with 3 rows, -1 becomes 0 and 9 becomes 3, which
    // appends.
    const int row = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, getCount()));
    beginInsertRows(row, row);
    entries_.insert(entries_.begin() + row, std::move(entries[i]));
    endInsertRows();
  }
  emitSignal("countChanged");
}

void Model::clear() {
  beginResetModel();
  // The rows move out inside the reset, leaving the list empty when it ends, and are released only
  // after the signal.
  auto gone = std::exchange(entries_, {});
  endResetModel();
  if (!gone.empty()) emitSignal("countChanged");  // a binding on `count` reads it anew
  for (const auto& entry : gone)
    if (entry) entry->release();
}

void Model::refreshItemsContainingAddress(std::string_view address) {
  const std::string wanted(address);
  refreshItemsContainingAddresses(std::span<const std::string>(&wanted, 1));
}

void Model::refreshItemsContainingAddresses(std::span<const std::string> addresses) {
  if (addresses.empty() || entries_.empty()) return;
  // Each row's lower-case sender and recipient, once; a row is listed once per address.
  std::unordered_map<std::string, std::vector<int>> rowsOf;
  // One pass over the rows serves every address, instead of a scan for each.
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    const auto& entry = entries_[row];
    if (!entry) continue;
    const std::string sender = entry->getSender();
    const std::string recipient = entry->getRecipient();
    rowsOf[sender].push_back(static_cast<int>(row));
    // An entry sent to its own sender is listed once, so it gets one notice per address rather
    // than two.
    if (recipient != sender) rowsOf[recipient].push_back(static_cast<int>(row));
  }
  // Naming the role limits the notice to the entry value.
  static constexpr int changed[] = {kActivityEntryRole};
  for (const auto& address : addresses) {
    const auto it = rowsOf.find(lowerAscii(address));
    if (it == rowsOf.end()) continue;
    for (const int row : it->second) dataChanged(row, row, changed);
  }
}

// RecipientsModel ----------------------------------------------------------------------------

const dispatch::ClassInfo& RecipientsModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<RecipientsModel>("RecipientsModel")
          .signal("countChanged")
          .signal("hasMoreChanged")
          .property("count", &RecipientsModel::getCount, "countChanged")
          .slot("setHasMore", &RecipientsModel::setHasMore, {"hasMore"})
          .property("hasMore", &RecipientsModel::getHasMore, "hasMoreChanged")
          .roles(dispatch::roles::walletActivityRecipientsFilter)
          .build();
  return info;
}

std::optional<dispatch::QVariant> RecipientsModel::data(const dispatch::ModelIndex& index,
                                                        int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  constexpr auto& table = dispatch::roles::walletActivityRecipientsFilter;
  if (role == table.role("address"))
    return dispatch::QVariant(addresses_[static_cast<std::size_t>(row)]);
  // A role other than the address answers false, whatever the row holds.
  return dispatch::QVariant(false);  // hasName
}

void RecipientsModel::setHasMore(bool hasMore) {
  hasMore_ = hasMore;
  emitSignal("hasMoreChanged");
}

void RecipientsModel::addAddresses(std::vector<std::string> addresses, std::int64_t offset,
                                   bool hasMore) {
  if (offset == 0) {
    beginResetModel();
    // Strings need no explicit release, so the old rows can simply be overwritten within the
    // reset.
    addresses_ = std::move(addresses);
    endResetModel();
  } else if (offset == static_cast<std::int64_t>(addresses_.size())) {
    if (!addresses.empty()) {
      const int first = getCount();
      beginInsertRows(first, first + static_cast<int>(addresses.size()) - 1);
      std::move(addresses.begin(), addresses.end(), std::back_inserter(addresses_));
      endInsertRows();
    }
  } else {
    LOG_ERROR(core::logging::noTopic, "offset != self.addresses.len");
    // Leaves before the signals, so a refused page changes neither the rows nor hasMore.
    return;
  }
  emitSignal("countChanged");
  hasMore_ = hasMore;
  emitSignal("hasMoreChanged");
}

// CollectiblesModel --------------------------------------------------------------------------

std::string collectibleItemUid(const ActivityCollectibleItem& item) {
  // Chain 10, contract 0xAb and token 7 give "10+0xAb+7". The contract keeps its letter case,
  // which is why findByUid compares without regard to case.
  return std::to_string(item.chainId) + "+" + item.contractAddress + "+" +
         core::types::toDecimal(item.tokenId);
}

const dispatch::ClassInfo& CollectiblesModel::staticClassInfo() {
  using C = CollectiblesModel;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<C>("CollectiblesModel")
          .signal("countChanged")
          .signal("hasMoreChanged")
          .signal("loadMoreItems")
          .property("count", &C::getCount, "countChanged")
          .property("hasMore", &C::getHasMore, "hasMoreChanged")
          .slot("loadMore", &C::loadMore)
          .slot("getImageUrl", &C::getImageUrl, {"id"})
          .slot("getName", &C::getName, {"id"})
          .slot("getUidForData", &C::getUidForData, {"tokenId", "tokenAddress", "chainId"})
          .roles(dispatch::roles::walletActivityCollectiblesFilter)
          .build();
  return info;
}

std::optional<dispatch::QVariant> CollectiblesModel::data(const dispatch::ModelIndex& index,
                                                          int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& item = items_[static_cast<std::size_t>(row)];
  constexpr auto& table = dispatch::roles::walletActivityCollectiblesFilter;
  // The cases follow the order of the role table, counted from its first role; reordering the
  // table without them would swap values silently.
  switch (role - table.first) {
    case 0:
      return dispatch::QVariant(collectibleItemUid(item));
    case 1:
      return dispatch::QVariant(item.chainId);
    case 2:
      return dispatch::QVariant(item.contractAddress);
    case 3:
      return dispatch::QVariant(core::types::toDecimal(item.tokenId));
    case 4:
      return dispatch::QVariant(item.name);
    default:
      return dispatch::QVariant(item.imageUrl);
  }
}

// The first match wins, or null if there is none. The pointer refers into items_ and holds only
// until the list next changes.
const ActivityCollectibleItem* CollectiblesModel::findByUid(std::string_view id) const {
  for (const auto& item : items_)
    if (equalsIgnoringCase(collectibleItemUid(item), id)) return &item;
  return nullptr;
}

std::string CollectiblesModel::getImageUrl(const std::string& id) const {
  const auto* item = findByUid(id);
  return item ? item->imageUrl : std::string();
}

std::string CollectiblesModel::getName(const std::string& id) const {
  const auto* item = findByUid(id);
  return item ? item->name : std::string();
}

std::string CollectiblesModel::getUidForData(const std::string& tokenId,
                                             const std::string& tokenAddress,
                                             std::int64_t chainId) const {
  for (const auto& item : items_) {
    // A chain given matches only its own rows: the same contract and token id on another chain
    // is another collectible.
    if (chainId > 0 && item.chainId != chainId) continue;
    // The token id is compared as decimal text, so "7" matches token 7 but "07" does not.
    if (equalsIgnoringCase(core::types::toDecimal(item.tokenId), tokenId) &&
        equalsIgnoringCase(item.contractAddress, tokenAddress))
      return collectibleItemUid(item);
  }
  // With no row found, a uid can be made only from a real chain and both texts; otherwise the
  // answer is empty.
  if (chainId > 0 && !tokenAddress.empty() && !tokenId.empty())
    return backend::collectibles::makeCollectibleUniqueID(chainId, tokenAddress, tokenId);
  return {};
}

void CollectiblesModel::setItems(std::vector<ActivityCollectibleItem> items, std::int64_t offset,
                                 bool hasMore) {
  if (offset != 0 && offset != static_cast<std::int64_t>(items_.size())) {
    LOG_ERROR(core::logging::noTopic, "invalid offset");
    return;
  }
  // Replacing 3 rows with 2 announces the removal of 0 to 2, then the insertion of 0 to 1, with
  // countChanged after each. An already empty list skips the removal, whose range would be 0 to
  // -1.
  if (offset == 0 && !items_.empty()) {
    beginRemoveRows(0, getCount() - 1);
    items_.clear();
    endRemoveRows();
    emitSignal("countChanged");
  }
  if (!items.empty()) {
    const int first = getCount();
    beginInsertRows(first, first + static_cast<int>(items.size()) - 1);
    std::move(items.begin(), items.end(), std::back_inserter(items_));
    endInsertRows();
    emitSignal("countChanged");
  }
  // Signalled only on a change, unlike in the other two lists.
  if (hasMore != hasMore_) {
    hasMore_ = hasMore;
    emitSignal("hasMoreChanged");
  }
}

}  // namespace modules::main::wallet_section::activity
