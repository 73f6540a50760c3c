#include "modules/shared/message_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/types/string_map.h"
#include "dispatch/class_builder.h"

namespace modules::shared::message_model {

namespace {

using core::types::ContentType;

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

bool sameKey(const MessageModelItem& a, const MessageModelItem& b) {
  return a.clock == b.clock && a.id == b.id;
}

std::string joined(const std::vector<std::string>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ' ';
    text += values[i];
  }
  return text;
}

void eraseItem(core::types::StringMap<std::vector<const MessageModelItem*>>& index,
               std::string_view key, const MessageModelItem* item) {
  const auto found = index.find(key);
  if (found == index.end()) return;
  auto& items = found->second;
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
  if (items.empty()) index.erase(found);
}

void eraseItem(std::vector<const MessageModelItem*>& items, const MessageModelItem* item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

}  // namespace

namespace readers {
bool seen(const M& model, std::size_t row) {
  return model.isSeen(row);
}
std::int64_t prevMsgTimestamp(const M& model, std::size_t row) {
  return row + 1 < model.rowCount() ? model.roleItem(row + 1).timestamp : 0;
}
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

int Model::rowOf(const MessageModelItem* item) const {
  auto at = std::partition_point(items_.begin(), items_.end(),
                                 [item](const ItemPtr& row) { return above(*row, *item); });
  for (; at != items_.end() && sameKey(**at, *item); ++at) {
    if (at->get() == item) return static_cast<int>(at - items_.begin());
  }
  // Rows put out of order by their owner (a block placed by hand) are still found.
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row].get() == item) return static_cast<int>(row);
  }
  return -1;
}

int Model::firstRowOf(const Items& items) const {
  int first = -1;
  for (const MessageModelItem* item : items) {
    const int row = rowOf(item);
    if (row >= 0 && (first < 0 || row < first)) first = row;
  }
  return first;
}

std::vector<int> Model::rowsOf(const Items& items) const {
  std::vector<int> rows;
  rows.reserve(items.size());
  for (const MessageModelItem* item : items) rows.push_back(rowOf(item));
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::size_t Model::positionFor(const MessageModelItem& item) const {
  // The rows a new item is not above come first.
  return static_cast<std::size_t>(
      std::partition_point(items_.begin(), items_.end(),
                           [&item](const ItemPtr& row) { return !above(item, *row); }) -
      items_.begin());
}

void Model::addToIndex(const MessageModelItem& item) {
  // The keys as they are now: an owner may change the item's fields in place later.
  Indexed& keys = indexed_[&item];
  keys.id = item.id;
  keys.responseTo = item.responseToMessageWithId;
  keys.album = !item.albumId.empty();
  keys.marker = item.contentType == ContentType::NewMessagesMarker;
  byId_[keys.id].push_back(&item);
  if (!keys.responseTo.empty()) repliesTo_[keys.responseTo].push_back(&item);
  if (keys.album) albums_.push_back(&item);
  if (keys.marker) markers_.push_back(&item);
}

void Model::removeFromIndex(const MessageModelItem& item) {
  const auto found = indexed_.find(&item);
  if (found == indexed_.end()) return;
  const Indexed& keys = found->second;
  eraseItem(byId_, keys.id, &item);
  if (!keys.responseTo.empty()) eraseItem(repliesTo_, keys.responseTo, &item);
  if (keys.album) eraseItem(albums_, &item);
  if (keys.marker) eraseItem(markers_, &item);
  indexed_.erase(found);
}

void Model::removeRowAt(int row) {
  beginRemoveRows(row, row);
  removeFromIndex(*items_[row]);
  items_.erase(items_.begin() + row);
  briefs_.erase(briefs_.begin() + row);
  endRemoveRows();
}

void Model::notify(int row, std::span<const int> roles) {
  dataChanged(row, row, roles);
}

int Model::getNewMessagesCount() const {
  int lowest = -1;
  for (const MessageModelItem* marker : markers_) lowest = std::max(lowest, rowOf(marker));
  return lowest < 0 ? 0 : lowest;
}

int Model::findIndexOfMessage(std::string_view messageId) const {
  if (messageId.empty()) return -1;
  int first = -1;
  const auto consider = [&first](int row) {
    if (row >= 0 && (first < 0 || row < first)) first = row;
  };
  if (const auto found = byId_.find(messageId); found != byId_.end())
    consider(firstRowOf(found->second));
  for (const MessageModelItem* album : albums_) {
    const auto& ids = album->albumMessageIds;
    if (std::find(ids.begin(), ids.end(), messageId) != ids.end()) consider(rowOf(album));
  }
  return first;
}

ItemPtr Model::getItemWithMessageId(std::string_view messageId) const {
  const int row = findIndexOfMessage(messageId);
  return row < 0 ? nullptr : items_[row];
}

void Model::insertItems(const std::vector<ItemPtr>& items) {
  std::vector<ItemPtr> taken;
  core::types::StringMap<bool> takenIds;
  for (const ItemPtr& item : items) {
    if (!item || byId_.contains(item->id)) continue;
    if (!takenIds.emplace(item->id, true).second) continue;  // the first of an id is taken
    taken.push_back(item);
  }
  if (taken.empty()) return;
  std::stable_sort(taken.begin(), taken.end(),
                   [](const ItemPtr& a, const ItemPtr& b) { return above(*a, *b); });
  // Each run of new items that lands above the same row is one block; blocks go in top to
  // bottom, each moving the rows below it.
  std::size_t i = 0;
  while (i < taken.size()) {
    const std::size_t position = positionFor(*taken[i]);
    std::vector<ItemPtr> block{taken[i]};
    for (++i; i < taken.size() && positionFor(*taken[i]) == position; ++i) {
      block.push_back(taken[i]);
    }
    insertItemsAt(static_cast<int>(position), std::move(block));
  }
}

void Model::insertItemsAt(int position, std::vector<ItemPtr> items) {
  std::erase(items, nullptr);
  if (items.empty()) return;
  position = std::clamp(position, 0, static_cast<int>(items_.size()));
  // Rows that wait for one of these messages take its sender and text, in row order, before
  // the rows move.
  std::vector<std::pair<int, const MessageModelItem*>> replies;
  for (const ItemPtr& item : items) {
    const auto found = repliesTo_.find(item->id);
    if (found == repliesTo_.end()) continue;
    for (const MessageModelItem* reply : found->second)
      replies.emplace_back(rowOf(reply), item.get());
  }
  std::stable_sort(replies.begin(), replies.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [row, target] : replies) {
    if (row < 0) continue;
    MessageModelItem& reply = *items_[row];
    if (!reply.quotedMessageFrom.empty()) continue;
    reply.quotedMessageFrom = target->senderId;
    reply.quotedMessageAuthorDisplayName = target->senderDisplayName;
    reply.quotedMessageAuthorAvatar = target->senderIcon;
    reply.quotedMessageParsedText = target->messageText;
    reply.quotedMessageText = target->unparsedText;
    reply.quotedMessageContentType = target->contentType;
    notify(row, kReplyFilled);
  }
  const int n = static_cast<int>(items.size());
  beginInsertRows(position, position + n - 1);
  std::vector<Brief> briefs;
  briefs.reserve(items.size());
  for (const ItemPtr& item : items) {
    addToIndex(*item);
    briefs.push_back(briefOf(*item));
  }
  briefs_.insert(briefs_.begin() + position, briefs.begin(), briefs.end());
  items_.insert(items_.begin() + position, std::make_move_iterator(items.begin()),
                std::make_move_iterator(items.end()));
  endInsertRows();
  if (position > 0) refreshRow(position - 1);
  if (static_cast<std::size_t>(position + n) < items_.size()) refreshRow(position + n);
  emitSignal("countChanged");
}

void Model::removeItem(std::string_view messageId, Replies replies) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0) return;
  const std::string id(messageId);  // the text may belong to the row
  removeRowAt(row);
  // The rows that now meet where the removed one was: the one above it lost its previous
  // message, the one that took its place its next. Found again by item, since the marker may
  // move them.
  const int count = static_cast<int>(items_.size());
  const ItemPtr above = row > 0 && row - 1 < count ? items_[row - 1] : nullptr;
  const ItemPtr below = row < count ? items_[row] : nullptr;
  resetNewMessagesMarker();
  for (const ItemPtr& met : {above, below}) {
    const int at = met ? rowOf(met.get()) : -1;
    if (at >= 0) refreshRow(at);
  }
  emitSignal("countChanged");
  if (replies == Replies::MarkQuoteDeleted) markQuotedMessageDeleted(id);
}

void Model::clear() {
  beginResetModel();
  items_.clear();
  briefs_.clear();
  indexed_.clear();
  byId_.clear();
  repliesTo_.clear();
  albums_.clear();
  markers_.clear();
  endResetModel();
  emitSignal("countChanged");
}

void Model::removeNewMessagesMarker() {
  int lowest = -1;
  for (const MessageModelItem* marker : markers_) lowest = std::max(lowest, rowOf(marker));
  if (lowest < 0) return;
  removeRowAt(lowest);
  refreshNeighbours(lowest, lowest);
  emitSignal("countChanged");
}

void Model::refreshNeighbours(int above, int below) {
  if (above > 0) refreshRow(above - 1);
  refreshRow(below);
}

void Model::resetNewMessagesMarker() {
  removeNewMessagesMarker();
  if (firstUnseenMessageId.empty()) return;
  const int first = findIndexOfMessage(firstUnseenMessageId);
  if (first < 0) return;
  const MessageModelItem& unseen = *items_[first];
  ItemPtr marker = message_item::newMessagesMarkerItem(unseen.timestamp, unseen.clock);
  const int row = first + 1;
  beginInsertRows(row, row);
  addToIndex(*marker);
  briefs_.insert(briefs_.begin() + row, briefOf(*marker));
  items_.insert(items_.begin() + row, std::move(marker));
  endInsertRows();
  refreshNeighbours(row, row + 1);
  emitSignal("countChanged");
}

void Model::markAsUnread(std::string_view messageId) {
  firstUnseenMessageId = messageId;
  resetNewMessagesMarker();
  const auto found = byId_.find(messageId);
  if (found == byId_.end()) return;
  for (int row : rowsOf(found->second)) {
    if (row < 0 || !briefs_[row].seen) continue;
    briefs_[row].seen = false;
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
  if (row < 0 || items_[row]->pinned == pinned) return;
  items_[row]->pinned = pinned;
  items_[row]->pinnedBy = pinnedBy;
  notify(row, kPinned);
}

void Model::markMessageDeleted(std::string_view messageId, std::string_view deletedBy,
                               const message_item::ContactDetails& deletedByContactDetails) {
  const int row = findIndexOfMessage(messageId);
  if (row < 0) return;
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

void Model::markAllSeen() {
  int first = -1;
  for (std::size_t row = 0; row < briefs_.size(); ++row) {
    bool& seen = briefs_[row].seen;
    if (seen) {
      notifyRowsChanged(first, static_cast<int>(row) - 1);
      first = -1;
      continue;
    }
    seen = true;
    if (first < 0) first = static_cast<int>(row);
  }
  notifyRowsChanged(first, static_cast<int>(briefs_.size()) - 1);
}

void Model::markSeen(const std::vector<std::string>& messageIds) {
  // Each id's first row, found through the index rather than by walking the rows.
  std::vector<int> rows;
  rows.reserve(messageIds.size());
  for (const std::string& id : messageIds) {
    if (id.empty()) continue;
    const auto found = byId_.find(id);
    if (found == byId_.end()) continue;
    if (const int first = firstRowOf(found->second); first >= 0) rows.push_back(first);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  int first = -1;
  int previous = -2;
  for (const int row : rows) {
    // A row in between, or one already seen, ends the run.
    bool& seen = briefs_[row].seen;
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

void Model::notifyRowsChanged(int first, int last) {
  if (first < 0 || last < first) return;
  const int roles[] = {kSeen};
  dataChanged(first, last, roles);
}

}  // namespace modules::shared::message_model
