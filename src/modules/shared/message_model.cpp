/*
 * Holds the rows of one message list, newest on top, and tells the view of each change. Rows are
 * sorted by descending clock, then descending id, while side indexes map a message id, a
 * replied-to id, albums and new-messages markers to raw item pointers. A change looks its item up
 * in an index, turns the pointer into a row number with rowOf, edits the item or the row's own
 * flag, and signals the roles affected. Rows must enter through filed and leave through
 * removeFromIndex, or the indexes fall out of step with the list.
 */
#include "modules/shared/message_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/types/string_map.h"
#include "dispatch/class_builder.h"

namespace modules::shared::message_model {

namespace {

using core::types::ContentType;

// Used to initialise constexpr constants, so the name search runs at compile time and a signal
// costs only the number.
constexpr int role(std::string_view name) {
  return roleTable.number(name);
}
constexpr int kSeen = role("seen");
constexpr int kOutgoingStatus = role("outgoingStatus");
constexpr int kEditMode = role("editMode");
constexpr int kResendError = role("resendError");
constexpr int kReactions = role("reactions");
constexpr int kAlbumMessageImages = role("albumMessageImages");
constexpr int kPrevMsgDeleted = role("prevMsgDeleted");
// Each array below lists the roles that one kind of change signals together. When a change starts
// to write another field that a role reads, that role must join the array, or views keep showing
// the old value.
constexpr int kReplyFilled[] = {role("quotedMessageFrom"),
                                role("quotedMessageAuthorDisplayName"),
                                role("quotedMessageAuthorThumbnailImage"),
                                role("quotedMessageText"),
                                role("quotedMessageParsedText"),
                                role("quotedMessageContentType")};
constexpr int kPinned[] = {role("pinned"), role("pinnedBy")};
constexpr int kDeleted[] = {role("messageText"),
                            role("unparsedText"),
                            role("deleted"),
                            role("deletedBy"),
                            role("deletedByContactDisplayName"),
                            role("deletedByContactIcon")};
constexpr int kQuoteDeleted[] = {role("quotedMessageText"), role("quotedMessageParsedText"),
                                 role("quotedMessageDeleted")};
constexpr int kEdited[] = {role("messageText"),      role("unparsedText"),
                           role("mentioned"),        role("messageContainsMentions"),
                           role("isEdited"),         role("links"),
                           role("mentionedUsersPks")};
constexpr int kQuoteEdited[] = {role("quotedMessageText"), role("quotedMessageParsedText"),
                                role("quotedMessageContentType")};

// Whether a sorts above b: greater clock, then greater id.
bool above(const MessageModelItem& a, const MessageModelItem& b) {
  if (a.clock != b.clock) return a.clock > b.clock;
  return a.id > b.id;
}

// The same over a row, by the clock it came with.
bool rowAbove(const Row& row, const MessageModelItem& item) {
  // Reads the clock copied into the row when it was filed, so a later change to the item's own
  // clock does not upset the binary searches.
  if (row.clock != item.clock) return row.clock > item.clock;
  return row.item->id > item.id;
}
bool itemAbove(const MessageModelItem& item, const Row& row) {
  if (item.clock != row.clock) return item.clock > row.clock;
  return item.id > row.item->id;
}

// True when neither side sorts above the other. In a sorted list such rows lie next to each other,
// which lets rowOf stop at the first row that differs.
bool sameKey(const Row& row, const MessageModelItem& item) {
  return row.clock == item.clock && row.item->id == item.id;
}

// Puts one space between values: {"a", "b"} gives "a b" and an empty list gives an empty string. A
// value that itself holds a space cannot be told apart afterwards.
std::string joined(const std::vector<std::string>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ' ';
    text += values[i];
  }
  return text;
}

// Compares pointers, not ids, and keeps the order of the items that stay.
void eraseItem(std::vector<const MessageModelItem*>& items, const MessageModelItem* item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

// The first item sits in the entry itself and only further ones go to the vector, so a key with a
// single item needs no vector storage.
template <class Filed>
void addItem(Filed& filed, const MessageModelItem* item) {
  if (filed.first == nullptr)
    filed.first = item;
  else
    filed.more.push_back(item);
}

// Takes the item out of the key's entry, and the entry out when it holds no other.
template <class Table>
void eraseItem(Table& table, const std::string& key, const MessageModelItem* item) {
  const auto found = table.find(key);
  if (found != table.end() && takeOut(found->second, item)) table.erase(found);
}

}  // namespace

namespace readers {
// Reads the row's flag, not the item's: markSeen, markAllSeen and markAsUnread change only the
// row's.
bool seen(const M& model, std::size_t row) {
  return model.isSeen(row);
}
// The previous message is the older one, and since the newest is at row 0 it sits at row + 1. The
// last row has none and gives 0.
std::int64_t prevMsgTimestamp(const M& model, std::size_t row) {
  return row + 1 < model.rowCount() ? model.roleItem(row + 1).timestamp : 0;
}
// Not limited to the list: the last of 5 rows gives 5, just as nextMsgIndex gives -1 for row 0.
// The reader of the role must check the range.
std::int64_t prevMsgIndex(const M&, std::size_t row) {
  return static_cast<std::int64_t>(row) + 1;
}
std::string prevMsgSenderId(const M& model, std::size_t row) {
  return row + 1 < model.rowCount() ? model.roleItem(row + 1).senderId : std::string();
}
std::int64_t prevMsgContentType(const M& model, std::size_t row) {
  return row + 1 < model.rowCount() ? static_cast<std::int64_t>(model.roleItem(row + 1).contentType)
                                    : 0;
}
bool prevMsgDeleted(const M& model, std::size_t row) {
  return row + 1 < model.rowCount() && model.roleItem(row + 1).deleted;
}
std::int64_t nextMsgIndex(const M&, std::size_t row) {
  return static_cast<std::int64_t>(row) - 1;
}
std::int64_t nextMsgTimestamp(const M& model, std::size_t row) {
  return row > 0 ? model.roleItem(row - 1).timestamp : 0;
}
std::string deletedByContactDisplayName(const MessageModelItem& item) {
  return services::contacts::getContactDisplayName(item.deletedByContactDetails.dto);
}
std::string deletedByContactIcon(const MessageModelItem& item) {
  return item.deletedByContactDetails.dto.image.thumbnail;
}
std::string links(const MessageModelItem& item) {
  return joined(item.links);
}
// An item without transaction parameters gives the same JSON object with empty strings and a
// commandState of 0, so QML finds the same keys either way.
std::string transactionParameters(const MessageModelItem& item) {
  static const message_item::TransactionParametersItem none;
  const auto& tx = item.transactionParameters ? *item.transactionParameters : none;
  core::json::JsonNode json = core::json::JsonNode::object();
  json["id"] = tx.id;
  json["fromAddress"] = tx.fromAddress;
  json["address"] = tx.address;
  json["contract"] = tx.contract;
  json["value"] = tx.value;
  json["transactionHash"] = tx.transactionHash;
  json["commandState"] = tx.commandState;
  json["signature"] = tx.signature;
  // The replace handler turns invalid UTF-8 into the replacement character; with the default
  // handler dump would throw on such text.
  return json.dump(-1, ' ', false, core::json::JsonNode::error_handler_t::replace);
}
std::string mentionedUsersPks(const MessageModelItem& item) {
  return joined(item.mentionedUsersPks);
}
std::string messageAttachments(const MessageModelItem& item) {
  return joined(item.messageAttachments);
}
std::string quotedMessageAuthorName(const MessageModelItem& item) {
  return item.quotedMessageAuthorDetails.dto.name;
}
bool quotedMessageAuthorEnsVerified(const MessageModelItem& item) {
  return item.quotedMessageAuthorDetails.dto.ensVerified;
}
// Needs the relation to hold both ways: we added them and they added us, and neither the removed
// nor the blocked flag is set.
bool quotedMessageAuthorIsContact(const MessageModelItem& item) {
  const auto& dto = item.quotedMessageAuthorDetails.dto;
  return dto.added && dto.hasAddedUs && !dto.removed && !dto.blocked;
}
std::string quotedMessageAlbumMessageImages(const MessageModelItem& item) {
  return joined(item.quotedMessageAlbumMessageImages);
}
std::string albumMessageImages(const MessageModelItem& item) {
  return joined(item.albumMessageImages);
}
}  // namespace readers

// Built once, on the first call. Both properties share countChanged, so code that only moves the
// marker must emit it too, even when the number of rows ends up the same.
const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model")
          .signal("countChanged")
          .slot("getCount", &Model::getCount)
          .slot("getNewMessagesCount", &Model::getNewMessagesCount)
          .property({"count", dispatch::MetaType::Int, "getCount", "", "countChanged"})
          .property({"newMessagesCount", dispatch::MetaType::Int, "getNewMessagesCount", "",
                     "countChanged"})
          .roles(roleTable)
          .build();
  return info;
}

// The binary search yields the first row that does not sort above the item; from there the rows
// with an equal key are compared by pointer. If the item's clock or id was changed in place, or
// the rows are out of order, the full walk below still finds it. Returns -1 for an item that is
// not in the list.
int Model::rowOf(const MessageModelItem* item) const {
  std::size_t at = items_.partitionPoint([item](const Row& row) { return !rowAbove(row, *item); });
  for (; at < items_.size(); ++at) {
    const Row& row = items_.row(at);
    if (!sameKey(row, *item)) break;
    if (row.item.get() == item) return static_cast<int>(at);
  }
  // Rows put out of order by their owner (a block placed by hand) are still found.
  int row = 0;
  for (const ItemPtr& held : items_) {
    if (held.get() == item) return row;
    ++row;
  }
  return -1;
}

// Gives the topmost row among the items, or -1 when none of them is in the list.
int Model::firstRowOf(const Filed& items) const {
  int first = -1;
  const auto consider = [&](const MessageModelItem* item) {
    // insertItems enters an id before its item is filed, so an entry can be empty for a while.
    if (item == nullptr) return;
    const int row = rowOf(item);
    if (row >= 0 && (first < 0 || row < first)) first = row;
  };
  consider(items.first);
  for (const MessageModelItem* item : items.more) consider(item);
  return first;
}

// Sorted top to bottom so that signals go out in row order. An item that is not in the list leaves
// a -1 here, which callers must skip.
std::vector<int> Model::rowsOf(const Filed& items) const {
  std::vector<int> rows;
  rows.reserve(items.more.size() + 1);
  if (items.first != nullptr) rows.push_back(rowOf(items.first));
  for (const MessageModelItem* item : items.more) rows.push_back(rowOf(item));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// An item whose key equals that of existing rows lands below them.
std::size_t Model::positionFor(const MessageModelItem& item) const {
  // The rows a new item is not above come first.
  return items_.partitionPoint([&item](const Row& row) { return itemAbove(item, row); });
}

// Enters the item in every index it belongs to and returns the row that owns it. The indexes hold
// bare pointers, so the row has to keep the item alive until removeFromIndex has run.
Row Model::filed(ItemPtr item, IdEntry* entry) {
  // The keys as they are now: an owner may change the item's fields in place later.
  Row row;
  row.clock = item->clock;
  row.senderHash = senderKeyHash(item->senderId);
  row.seen = item->seen;
  row.album = !item->albumId.empty();
  row.marker = item->contentType == ContentType::NewMessagesMarker;
  // insertItems has already made the entry and passes it in; other callers pass null and the id is
  // looked up here. Several items may share one id.
  if (entry == nullptr) entry = byId_.tryEmplace(item->id).first;
  addItem(entry->filed, item.get());
  row.idKey = &entry->key;
  if (!item->responseToMessageWithId.empty()) {
    const auto reply = repliesTo_.try_emplace(item->responseToMessageWithId).first;
    addItem(reply->second, item.get());
    row.replyKey = &reply->first;
  }
  if (row.album) albums_.push_back(item.get());
  if (row.marker) markers_.push_back(item.get());
  // Moved last, because the steps above still read the item through this pointer.
  row.item = std::move(item);
  return row;
}

// Goes by the keys and flags stored in the row, not by the item's present fields. If an owner has
// since changed the item's reply id or album id, reading those would miss the entry and leave a
// dangling pointer behind.
void Model::removeFromIndex(const Row& row) {
  const MessageModelItem* item = row.item.get();
  byId_.remove(*row.idKey, item);
  if (row.replyKey != nullptr) eraseItem(repliesTo_, *row.replyKey, item);
  if (row.album) eraseItem(albums_, item);
  if (row.marker) eraseItem(markers_, item);
}

// The index is cleaned before the row is erased, since the row holds the keys needed for it and
// may be the item's last owner.
void Model::removeRowAt(int row) {
  beginRemoveRows(row, row);
  removeFromIndex(items_.row(static_cast<std::size_t>(row)));
  items_.erase(static_cast<std::size_t>(row));
  endRemoveRows();
}

void Model::notify(int row, std::span<const int> roles) {
  dataChanged(row, row, roles);
}

// The marker's row number is also the number of rows above it: a marker at row 3 means 3 new
// messages. With several markers the lowest on screen counts; with none the result is 0.
int Model::getNewMessagesCount() const {
  int lowest = -1;
  for (const MessageModelItem* marker : markers_) lowest = std::max(lowest, rowOf(marker));
  return lowest < 0 ? 0 : lowest;
}

// An id also matches an album that contains it, so the id of one album image leads to the album's
// row. If several rows match, the topmost wins.
int Model::findIndexOfMessage(std::string_view messageId) const {
  // The new-messages marker is filed under the empty id, and this check keeps an empty argument
  // from finding it.
  if (messageId.empty()) return -1;
  int first = -1;
  const auto consider = [&first](int row) {
    if (row >= 0 && (first < 0 || row < first)) first = row;
  };
  if (const IdEntry* found = byId_.find(messageId)) consider(firstRowOf(found->filed));
  for (const MessageModelItem* album : albums_) {
    const auto& ids = album->albumMessageIds;
    if (std::find(ids.begin(), ids.end(), messageId) != ids.end()) consider(rowOf(album));
  }
  return first;
}

ItemPtr Model::getItemWithMessageId(std::string_view messageId) const {
  const int row = findIndexOfMessage(messageId);
  return row < 0 ? nullptr : items_[static_cast<std::size_t>(row)];
}

void Model::insertItems(const std::vector<ItemPtr>& items) {
  // Each new id is filed as it is met: one search tells a present id (or one met before in the
  // list, whose first is taken) from a new one and files it. Its item joins it with the block.
  std::vector<Pending> taken;
  taken.reserve(items.size());
  for (const ItemPtr& item : items) {
    if (!item) continue;
    // Only ids of rows are checked here, not the image ids held inside albums. An item whose id is
    // already filed is dropped and the row in place stays as it was.
    const auto [entry, fresh] = byId_.tryEmplace(item->id);
    if (fresh) taken.push_back({item, entry});
  }
  if (taken.empty()) return;
  const auto sortsAbove = [](const Pending& a, const Pending& b) {
    return above(*a.item, *b.item);
  };
  // Pages come newest first or oldest first; either needs no sort.
  if (std::is_sorted(taken.begin(), taken.end(), sortsAbove)) {
  } else if (std::adjacent_find(taken.begin(), taken.end(),
                                [&](const Pending& a, const Pending& b) {
                                  // Looks for a neighbour pair that is not strictly oldest first.
                                  // Finding none means a plain reversal gives the list order.
                                  return !sortsAbove(b, a);
                                }) == taken.end()) {
    std::reverse(taken.begin(), taken.end());
  } else {
    std::stable_sort(taken.begin(), taken.end(), sortsAbove);
  }
  // Each run of new items that lands above the same row is one block; blocks go in top to
  // bottom, each moving the rows below it.
  std::size_t i = 0;
  // For example, with rows at clocks 10 and 5 and new items at 12, 7 and 6, the item at 12 goes in
  // alone at row 0. The search for 7 then gives row 2, and 6 also sorts above the 5 there, so both
  // go in as one block: 12, 10, 7, 6, 5.
  while (i < taken.size()) {
    const std::size_t position = positionFor(*taken[i].item);
    std::size_t end = i + 1;
    // A lower item lands at the same place unless it sorts below the row there.
    while (end < taken.size() &&
           (position == items_.size() || itemAbove(*taken[end].item, items_.row(position))))
      ++end;
    insertBlock(static_cast<int>(position), std::span<Pending>(taken).subspan(i, end - i));
    i = end;
  }
}

// Places the items where the caller says, without sorting them or checking for ids already
// present. Null items are dropped.
void Model::insertItemsAt(int position, std::vector<ItemPtr> items) {
  std::vector<Pending> block;
  block.reserve(items.size());
  for (ItemPtr& item : items)
    if (item) block.push_back({std::move(item), nullptr});
  if (block.empty()) return;
  insertBlock(position, block);
}

void Model::insertBlock(int position, std::span<Pending> block) {
  // A position out of range is pulled to the nearest end: with 3 rows, -5 becomes 0 and 100
  // becomes 3.
  position = std::clamp(position, 0, static_cast<int>(items_.size()));
  // Rows that wait for one of these messages take its sender and text, in row order, before
  // the rows move.
  std::vector<std::pair<int, const MessageModelItem*>> replies;
  if (!repliesTo_.empty()) {
    // Only rows already in the list are found here, since the block's own replies are filed
    // further down. The row numbers taken now are good only until the insertion below.
    for (const Pending& pending : block) {
      const auto found = repliesTo_.find(pending.item->id);
      if (found == repliesTo_.end()) continue;
      const Filed& waiting = found->second;
      replies.emplace_back(rowOf(waiting.first), pending.item.get());
      for (const MessageModelItem* reply : waiting.more)
        replies.emplace_back(rowOf(reply), pending.item.get());
    }
  }
  // Few as a rule: sorted in place, still stable, without the buffer a stable sort takes.
  if (replies.size() > 16) {
    std::stable_sort(replies.begin(), replies.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  } else {
    for (std::size_t i = 1; i < replies.size(); ++i)
      for (std::size_t j = i; j > 0 && replies[j].first < replies[j - 1].first; --j)
        std::swap(replies[j], replies[j - 1]);
  }
  for (const auto& [row, target] : replies) {
    if (row < 0) continue;
    MessageModelItem& reply = *items_[static_cast<std::size_t>(row)];
    // A reply that already names its quoted author keeps what it has, so only blank quotes are
    // filled.
    if (!reply.quotedMessageFrom.empty()) continue;
    reply.quotedMessageFrom = target->senderId;
    reply.quotedMessageAuthorDisplayName = target->senderDisplayName;
    reply.quotedMessageAuthorAvatar = target->senderIcon;
    reply.quotedMessageParsedText = target->messageText;
    reply.quotedMessageText = target->unparsedText;
    reply.quotedMessageContentType = target->contentType;
    notify(row, kReplyFilled);
  }
  const int n = static_cast<int>(block.size());
  beginInsertRows(position, position + n - 1);
  // Moves the items out of the block and files each as its row is made. This has to come after the
  // reply loop, which reads the same items.
  items_.insertMade(static_cast<std::size_t>(position), block.size(),
                    [&](std::size_t i) { return filed(std::move(block[i].item), block[i].entry); });
  endInsertRows();
  // The row above the block has a new previous message and the row below it a new next one. A
  // block of 3 at position 2 refreshes rows 1 and 5.
  if (position > 0) refreshRow(position - 1);
  if (static_cast<std::size_t>(position + n) < items_.size()) refreshRow(position + n);
  emitSignal("countChanged");
}

// The neighbours are refreshed after the marker has settled, and rows quoting the message are
// updated last, only if the caller asks for it.
void Model::removeItem(std::string_view messageId, Replies replies) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0) return;
  const std::string id(messageId);  // the text may belong to the row
  removeRowAt(row);
  // The rows that now meet where the removed one was: the one above it lost its previous
  // message, the one that took its place its next. Found again by item, since the marker may
  // move them.
  const int count = static_cast<int>(items_.size());
  // Removing row 1 of A, B, C makes A the row above and C, now at row 1, the row below. Either may
  // be absent at an end of the list.
  const ItemPtr above =
      row > 0 && row - 1 < count ? items_[static_cast<std::size_t>(row - 1)] : nullptr;
  const ItemPtr below = row < count ? items_[static_cast<std::size_t>(row)] : nullptr;
  resetNewMessagesMarker();
  for (const ItemPtr& met : {above, below}) {
    // A neighbour can be the old marker, which the reset has just taken out; rowOf then gives -1.
    // Holding it by shared pointer keeps its address from being reused by the new marker, which
    // would make the two look alike.
    const int at = met ? rowOf(met.get()) : -1;
    if (at >= 0) refreshRow(at);
  }
  emitSignal("countChanged");
  if (replies == Replies::MarkQuoteDeleted) markQuotedMessageDeleted(id);
}

// The indexes point into the items, so they are emptied within the same reset.
// firstUnseenMessageId is kept, and a later resetNewMessagesMarker can still use it.
void Model::clear() {
  beginResetModel();
  items_.clear();
  byId_.clear();
  repliesTo_.clear();
  albums_.clear();
  markers_.clear();
  endResetModel();
  emitSignal("countChanged");
}

// Takes out one marker per call, the lowest, and does nothing when there is none.
void Model::removeNewMessagesMarker() {
  int lowest = -1;
  for (const MessageModelItem* marker : markers_) lowest = std::max(lowest, rowOf(marker));
  if (lowest < 0) return;
  removeRowAt(lowest);
  // After the removal the row that was below the marker has taken its number, so the same number
  // serves for both sides.
  refreshNeighbours(lowest, lowest);
  emitSignal("countChanged");
}

// The first argument is the row whose upper neighbour is refreshed, the second is the lower row
// itself: (3, 3) after removing row 3, (3, 4) after inserting there. refreshRow ignores a row past
// the end.
void Model::refreshNeighbours(int above, int below) {
  if (above > 0) refreshRow(above - 1);
  refreshRow(below);
}

// The old marker goes first, so the row found for the unseen message is already right for the
// insertion. With no first unseen id, or one that is not in the list, the list is left without
// that marker.
void Model::resetNewMessagesMarker() {
  removeNewMessagesMarker();
  if (firstUnseenMessageId.empty()) return;
  const int first = findIndexOfMessage(firstUnseenMessageId);
  if (first < 0) return;
  const MessageModelItem& unseen = *items_[static_cast<std::size_t>(first)];
  const ItemPtr marker = message_item::newMessagesMarkerItem(unseen.timestamp, unseen.clock);
  // Older messages lie below, so the marker goes just under the oldest unseen one. If that is row
  // 2, the marker lands at row 3 and getNewMessagesCount gives 3, for rows 0 to 2.
  const int row = first + 1;
  std::vector<Row> rows;
  rows.push_back(filed(marker, nullptr));
  beginInsertRows(row, row);
  items_.insert(static_cast<std::size_t>(row), std::move(rows));
  endInsertRows();
  refreshNeighbours(row, row + 1);
  emitSignal("countChanged");
}

// The marker is moved before the rows are looked up, since moving it shifts row numbers.
void Model::markAsUnread(std::string_view messageId) {
  firstUnseenMessageId = messageId;
  resetNewMessagesMarker();
  const IdEntry* found = byId_.find(messageId);
  if (found == nullptr) return;
  for (int row : rowsOf(found->filed)) {
    if (row < 0) continue;
    bool& seen = items_.row(static_cast<std::size_t>(row)).seen;
    if (!seen) continue;
    // Only the topmost seen row with this id is turned back to unseen; the loop ends there.
    seen = false;
    const int roles[] = {kSeen};
    notify(row, roles);
    return;
  }
}

void Model::setEditModeOn(std::string_view messageId) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0) return;
  items_[row]->editMode = true;
  const int roles[] = {kEditMode};
  notify(row, roles);
}

void Model::setEditModeOff(std::string_view messageId) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0) return;
  items_[row]->editMode = false;
  const int roles[] = {kEditMode};
  notify(row, roles);
}

void Model::setResendError(std::string_view messageId, std::string_view error) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0) return;
  items_[row]->resendError = error;
  const int roles[] = {kResendError};
  notify(row, roles);
}

void Model::setOutgoingStatus(std::string_view messageId, std::string_view status) {
  const int row = findIndexOfMessage(messageId);
  // "delivered" is final: a "sent" or "expired" that arrives late does not replace it.
  if (row < 0 || items_[row]->outgoingStatus == "delivered") return;
  items_[row]->outgoingStatus = status;
  const int roles[] = {kOutgoingStatus};
  notify(row, roles);
}

void Model::addReactionToMessage(std::string_view messageId, std::string_view emoji,
                                 bool didIReactWithThisEmoji, std::string_view userPublicKey,
                                 std::string_view userDisplayName, std::string_view reactionId) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0 || !items_[row]->reactionsModel) return;
  items_[row]->reactionsModel->addReaction(emoji, didIReactWithThisEmoji, userPublicKey,
                                           userDisplayName, reactionId);
}

void Model::removeReactionFromMessage(std::string_view messageId, std::string_view emoji,
                                      std::string_view reactionId, bool didIRemoveThisReaction,
                                      std::string_view reactedBy) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0 || !items_[row]->reactionsModel) return;
  items_[row]->reactionsModel->removeReaction(emoji, reactionId, didIRemoveThisReaction, reactedBy);
  const int roles[] = {kReactions};
  notify(row, roles);
}

void Model::pinUnpinMessage(std::string_view messageId, bool pinned, std::string_view pinnedBy) {
  const int row = findIndexOfMessage(messageId);
  // A message already in the wanted state is left alone, so a second pin by someone else keeps the
  // first pinnedBy.
  if (row < 0 || items_[row]->pinned == pinned) return;
  items_[row]->pinned = pinned;
  items_[row]->pinnedBy = pinnedBy;
  notify(row, kPinned);
}

// The row stays in the list with its texts emptied, unlike removeItem, which takes it out.
void Model::markMessageDeleted(std::string_view messageId, std::string_view deletedBy,
                               const message_item::ContactDetails& deletedByContactDetails) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0) return;
  // The copy keeps the id usable for the quote update, whatever happens to the caller's text while
  // the row changes and is signalled.
  const std::string id(messageId);
  MessageModelItem& item = *items_[row];
  item.messageText.clear();
  item.unparsedText.clear();
  item.deleted = true;
  item.deletedBy = deletedBy;
  item.deletedByContactDetails = deletedByContactDetails;
  notify(row, kDeleted);
  // The row above shows whether its previous message is deleted.
  if (row > 0) {
    const int roles[] = {kPrevMsgDeleted};
    notify(row - 1, roles);
  }
  markQuotedMessageDeleted(id);
}

// Empties the quoted text in each row that replies to this id, whether or not the message itself
// is still in the list. The quoted author stays.
void Model::markQuotedMessageDeleted(std::string_view messageId) {
  const auto found = repliesTo_.find(messageId);
  if (found == repliesTo_.end()) return;
  for (int row : rowsOf(found->second)) {
    if (row < 0) continue;
    MessageModelItem& reply = *items_[row];
    reply.quotedMessageText.clear();
    reply.quotedMessageParsedText.clear();
    reply.quotedMessageDeleted = true;
    notify(row, kQuoteDeleted);
  }
}

void Model::updateEditedMessage(std::string_view messageId, std::string_view messageText,
                                std::string_view unparsedText,
                                const std::vector<message_item::ParsedText>& parsedText,
                                message_item::ContentType contentType, bool mentioned,
                                bool messageContainsMentions, const std::vector<std::string>& links,
                                const std::vector<std::string>& mentionedUsersPks) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0) return;
  MessageModelItem& item = *items_[row];
  item.messageText = messageText;
  item.unparsedText = unparsedText;
  item.mentioned = mentioned;
  item.messageContainsMentions = messageContainsMentions;
  item.isEdited = true;
  item.links = links;
  item.mentionedUsersPks = mentionedUsersPks;
  item.parsedText = parsedText;
  notify(row, kEdited);
  // Rows that quote the message get the same new texts. The content type goes only to them; the
  // edited row keeps its own.
  const auto found = repliesTo_.find(messageId);
  if (found == repliesTo_.end()) return;
  for (int reply : rowsOf(found->second)) {
    if (reply < 0) continue;
    MessageModelItem& quoting = *items_[reply];
    quoting.quotedMessageParsedText = messageText;
    quoting.quotedMessageText = unparsedText;
    quoting.quotedMessageContentType = contentType;
    notify(reply, kQuoteEdited);
  }
}

// Returns true when the image has a place in an album row, including when it was there already,
// and false when no row has this album id. The topmost row with the album id is used.
bool Model::updateAlbumIfExists(std::string_view albumId, std::string_view image,
                                std::string_view messageId) {
  int first = -1;
  for (const MessageModelItem* album : albums_) {
    if (album->albumId != albumId) continue;
    const int row = rowOf(album);
    if (row >= 0 && (first < 0 || row < first)) first = row;
  }
  if (first < 0) return false;
  MessageModelItem& album = *items_[first];
  auto& ids = album.albumMessageIds;
  if (std::find(ids.begin(), ids.end(), messageId) != ids.end()) return true;
  // Image and id are appended together, so a new image and its id arrive as a pair.
  album.albumMessageImages.emplace_back(image);
  ids.emplace_back(messageId);
  const int roles[] = {kAlbumMessageImages};
  notify(first, roles);
  return true;
}

void Model::refreshRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) return;
  dataChanged(row, row, {});
}

// Joins neighbouring changed rows into one signal. With seen flags 0, 0, 1, 0 it signals rows 0 to
// 1 and then row 3; the call after the loop closes a run that reaches the last row.
void Model::markAllSeen() {
  int first = -1;
  for (std::size_t row = 0; row < items_.size(); ++row) {
    bool& seen = items_.row(row).seen;
    if (seen) {
      notifyRowsChanged(first, static_cast<int>(row) - 1);
      first = -1;
      continue;
    }
    seen = true;
    if (first < 0) first = static_cast<int>(row);
  }
  notifyRowsChanged(first, static_cast<int>(items_.size()) - 1);
}

void Model::markSeen(const std::vector<std::string>& messageIds) {
  // Each id's first row, found through the index rather than by walking the rows.
  std::vector<int> rows;
  rows.reserve(messageIds.size());
  for (const std::string& id : messageIds) {
    if (id.empty()) continue;
    const IdEntry* found = byId_.find(id);
    if (found == nullptr) continue;
    if (const int first = firstRowOf(found->filed); first >= 0) rows.push_back(first);
  }
  std::sort(rows.begin(), rows.end());
  // Repeated ids give the same row twice, and a repeat would break a run in two.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  int first = -1;
  // With -2 no real row can equal previous + 1 on the first pass, so the first row starts a new
  // run.
  int previous = -2;
  for (const int row : rows) {
    // A row in between, or one already seen, ends the run.
    bool& seen = items_.row(static_cast<std::size_t>(row)).seen;
    // For unseen rows 2, 3 and 5, row 5 is not 3 + 1, so rows 2 to 3 are signalled and a run
    // starts at 5, which the call after the loop closes.
    if (row != previous + 1 || seen) {
      notifyRowsChanged(first, previous);
      first = -1;
    }
    previous = row;
    if (seen) continue;
    seen = true;
    if (first < 0) first = row;
  }
  notifyRowsChanged(first, previous);
}

// A first of -1 means no run is open, which lets callers close a run without checking whether
// there is one.
void Model::notifyRowsChanged(int first, int last) {
  if (first < 0 || last < first) return;
  const int roles[] = {kSeen};
  dataChanged(first, last, roles);
}

}  // namespace modules::shared::message_model
