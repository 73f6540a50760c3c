#pragma once

// The list model of a list of messages (QML class "Model"), newest first: ordered by clock,
// greater first, then by id, greater first (byte by byte). Besides messages it holds the
// new-messages marker it puts below the first unseen message, and the rows the messages screen
// adds (fetch more, start of the chat). Each row also shows values of its neighbours. The
// owner fills it with insertItems and changes it as the message service reports; QML reads it.
// UI thread only.
//
// Rows are found without walking the list: an id table gives the items of an id and a binary
// search on (clock, id) their row; the rows that reply to an id are kept per id. The rows sit
// in chunks (message_rows.h), so a row put in or taken out anywhere moves one chunk's rows.
// Beside each item its row keeps its seen flag, which is the model's (taken from the item as
// it comes in), its clock and a hash of its sender's key. Marking a chat read walks a few
// bytes per row, and a walk looking for one sender's rows reads the sender's key only of the
// rows whose hash matches.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/types/string_map.h"
#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/shared/message_ids.h"
#include "modules/shared/message_item.h"
#include "modules/shared/message_rows.h"

namespace modules::shared::message_model {

using message_item::ItemPtr;
using message_item::MessageModelItem;

using Rows = RowList;

// What removing a message does to the rows that reply to it.
enum class Replies : std::uint8_t { MarkQuoteDeleted, Keep };

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  const MessageModelItem& roleItem(std::size_t row) const { return *items_[row]; }
  const Rows& items() const { return items_; }

  std::string firstUnseenMessageId;

  bool isSeen(std::size_t row) const { return items_.row(row).seen; }
  // Whether the row's message comes from this sender, whose key hashes to `keyHash`
  // (senderKeyHash).
  bool isFrom(std::size_t row, std::string_view senderId, std::size_t keyHash) const {
    const Row& at = items_.row(row);
    return at.senderHash == keyHash && at.item->senderId == senderId;
  }
  // Only a filter before the keys are compared: the length and the last 16 bytes, where chat
  // keys differ.
  static std::size_t senderKeyHash(std::string_view senderId) {
    std::uint64_t tail[2] = {0, 0};
    if (senderId.size() >= sizeof tail)
      std::memcpy(tail, senderId.data() + senderId.size() - sizeof tail, sizeof tail);
    else if (!senderId.empty())
      std::memcpy(tail, senderId.data(), senderId.size());
    return static_cast<std::size_t>((tail[0] * 0x9E3779B97F4A7C15ull) ^ tail[1] ^ senderId.size());
  }
  // Marks every unseen row seen, announcing each run of rows it marked.
  void markAllSeen();
  // Marks the rows of these ids seen: each id's first row, by its own id (not an album's
  // list). Runs of adjacent rows marked are announced, top to bottom; a row already seen ends
  // a run.
  void markSeen(const std::vector<std::string>& messageIds);

  // QML face.
  int getCount() const { return static_cast<int>(items_.size()); }
  // The row of the lowest marker (the number of rows above it); 0 without one.
  int getNewMessagesCount() const;

  // The first row with that id, or whose album lists it; -1 when none or for "".
  int findIndexOfMessage(std::string_view messageId) const;
  ItemPtr getItemWithMessageId(std::string_view messageId) const;

  // Inserts, in order, the items whose ids are new (an id twice in the list: the first), each
  // run that lands between the same two rows as one block.
  void insertItems(const std::vector<ItemPtr>& items);
  // One block at a position: fills the replies waiting for these items, inserts, refreshes the
  // rows above and below, countChanged.
  void insertItemsAt(int position, std::vector<ItemPtr> items);
  // The message's row (an album's whole row); replies to it then quote a deleted message,
  // unless told to keep them (an unpinned message, a replaced one).
  void removeItem(std::string_view messageId, Replies replies = Replies::MarkQuoteDeleted);
  void clear();

  void resetNewMessagesMarker();
  void removeNewMessagesMarker();
  void markAsUnread(std::string_view messageId);

  void setEditModeOn(std::string_view messageId);
  void setEditModeOff(std::string_view messageId);
  void setResendError(std::string_view messageId, std::string_view error);
  // "delivered" is never taken back.
  void setOutgoingStatus(std::string_view messageId, std::string_view status);
  void addReactionToMessage(std::string_view messageId, std::string_view emoji,
                            bool didIReactWithThisEmoji, std::string_view userPublicKey,
                            std::string_view userDisplayName, std::string_view reactionId);
  // Only reactedBy's entry with the id when one is named.
  void removeReactionFromMessage(std::string_view messageId, std::string_view emoji,
                                 std::string_view reactionId, bool didIRemoveThisReaction,
                                 std::string_view reactedBy = {});
  void pinUnpinMessage(std::string_view messageId, bool pinned, std::string_view pinnedBy);
  void markMessageDeleted(std::string_view messageId, std::string_view deletedBy,
                          const message_item::ContactDetails& deletedByContactDetails);
  void markQuotedMessageDeleted(std::string_view messageId);
  void updateEditedMessage(std::string_view messageId, std::string_view messageText,
                           std::string_view unparsedText,
                           const std::vector<message_item::ParsedText>& parsedText,
                           message_item::ContentType contentType, bool mentioned,
                           bool messageContainsMentions, const std::vector<std::string>& links,
                           const std::vector<std::string>& mentionedUsersPks);
  // True when the album has a row; the image is added once per message id.
  bool updateAlbumIfExists(std::string_view albumId, std::string_view image,
                           std::string_view messageId);
  void refreshRow(int row);
  // The seen flag of rows first..last.
  void notifyRowsChanged(int first, int last);
  // A data change of one row for exactly these roles.
  void notify(int row, std::span<const int> roles);

 private:
  using Items = std::vector<const MessageModelItem*>;
  using Table = core::types::StringMap<Filed>;

  // The row of an item that is here, or -1.
  int rowOf(const MessageModelItem* item) const;
  // The lowest row of the items that are here, or -1.
  int firstRowOf(const Filed& items) const;
  // The rows of the items, ascending.
  std::vector<int> rowsOf(const Filed& items) const;
  // Where an item belongs in the order.
  std::size_t positionFor(const MessageModelItem& item) const;
  // The item's row, filed in the tables; `entry` is the id table's entry when the id is filed
  // already (with no item yet).
  Row filed(ItemPtr item, IdEntry* entry);
  void removeFromIndex(const Row& row);
  void removeRowAt(int row);
  // An item on its way in, with its id's entry when the id is filed already.
  struct Pending {
    ItemPtr item;
    IdEntry* entry = nullptr;
  };
  // One block at a position; the items move out of `block`.
  void insertBlock(int position, std::span<Pending> block);
  // The rows whose neighbour changed when a marker came or went: the one above `above` and
  // the one at `below`, where they exist.
  void refreshNeighbours(int above, int below);

  Rows items_;
  IdTable byId_;     // every row's id, "" of the markers included
  Table repliesTo_;  // rows by the id they reply to
  Items albums_;     // rows with an album id
  Items markers_;    // the new-messages marker rows
};

namespace readers {
using M = Model;
bool seen(const M& model, std::size_t row);
std::int64_t prevMsgTimestamp(const M& model, std::size_t row);
std::int64_t prevMsgIndex(const M& model, std::size_t row);
std::string prevMsgSenderId(const M& model, std::size_t row);
std::int64_t prevMsgContentType(const M& model, std::size_t row);
bool prevMsgDeleted(const M& model, std::size_t row);
std::int64_t nextMsgIndex(const M& model, std::size_t row);
std::int64_t nextMsgTimestamp(const M& model, std::size_t row);
std::string deletedByContactDisplayName(const MessageModelItem& item);
std::string deletedByContactIcon(const MessageModelItem& item);
std::string links(const MessageModelItem& item);
std::string transactionParameters(const MessageModelItem& item);
std::string mentionedUsersPks(const MessageModelItem& item);
std::string messageAttachments(const MessageModelItem& item);
std::string quotedMessageAuthorName(const MessageModelItem& item);
bool quotedMessageAuthorEnsVerified(const MessageModelItem& item);
bool quotedMessageAuthorIsContact(const MessageModelItem& item);
std::string quotedMessageAlbumMessageImages(const MessageModelItem& item);
std::string albumMessageImages(const MessageModelItem& item);
}  // namespace readers

namespace roles {
using R = dispatch::RolesOf<Model>;
using I = MessageModelItem;
inline constexpr auto list = dispatch::roleList(
    R::role<&I::id>("id"), R::role<&readers::prevMsgTimestamp>("prevMsgTimestamp"),
    R::role<&readers::prevMsgIndex>("prevMsgIndex"),
    R::role<&readers::prevMsgSenderId>("prevMsgSenderId"),
    R::role<&readers::prevMsgContentType>("prevMsgContentType"),
    R::role<&readers::prevMsgDeleted>("prevMsgDeleted"),
    R::role<&readers::nextMsgIndex>("nextMsgIndex"),
    R::role<&readers::nextMsgTimestamp>("nextMsgTimestamp"),
    R::role<&I::communityId>("communityId"), R::role<&I::chatId>("chatId"),
    R::role<&I::responseToMessageWithId>("responseToMessageWithId"),
    R::role<&I::senderId>("senderId"), R::role<&I::senderDisplayName>("senderDisplayName"),
    R::role<&I::senderUsesDefaultName>("usesDefaultName"),
    R::role<&I::senderOptionalName>("senderOptionalName"), R::role<&I::senderIcon>("senderIcon"),
    R::role<&I::amISender>("amISender"), R::role<&I::senderIsAdded>("senderIsAdded"),
    R::role<&readers::seen>("seen"), R::role<&I::outgoingStatus>("outgoingStatus"),
    R::role<&I::messageText>("messageText"), R::role<&I::unparsedText>("unparsedText"),
    R::role<&I::messageImage>("messageImage"),
    R::role<&I::messageContainsMentions>("messageContainsMentions"),
    R::role<&I::timestamp>("timestamp"), R::role<&I::contentType>("contentType"),
    R::role<&I::messageType>("messageType"), R::role<&I::sticker>("sticker"),
    R::role<&I::stickerPack>("stickerPack"), R::role<&I::gapFrom>("gapFrom"),
    R::role<&I::gapTo>("gapTo"), R::role<&I::pinned>("pinned"), R::role<&I::pinnedBy>("pinnedBy"),
    R::role<&I::reactionsModel>("reactions"), R::role<&I::editMode>("editMode"),
    R::role<&I::isEdited>("isEdited"), R::role<&I::deleted>("deleted"),
    R::role<&I::deletedBy>("deletedBy"),
    R::role<&readers::deletedByContactDisplayName>("deletedByContactDisplayName"),
    R::role<&readers::deletedByContactIcon>("deletedByContactIcon"),
    R::role<&readers::links>("links"), R::role<&I::linkPreviewModel>("linkPreviewModel"),
    R::role<&readers::transactionParameters>("transactionParameters"),
    R::role<&readers::mentionedUsersPks>("mentionedUsersPks"),
    R::role<&I::senderTrustStatus>("senderTrustStatus"),
    R::role<&I::senderEnsVerified>("senderEnsVerified"),
    R::role<&readers::messageAttachments>("messageAttachments"),
    R::role<&I::resendError>("resendError"), R::role<&I::mentioned>("mentioned"),
    R::role<&I::quotedMessageFrom>("quotedMessageFrom"),
    R::role<&I::quotedMessageText>("quotedMessageText"),
    R::role<&I::quotedMessageParsedText>("quotedMessageParsedText"),
    R::role<&I::quotedMessageContentType>("quotedMessageContentType"),
    R::role<&I::quotedMessageDeleted>("quotedMessageDeleted"),
    R::role<&readers::quotedMessageAuthorName>("quotedMessageAuthorName"),
    R::role<&I::quotedMessageAuthorDisplayName>("quotedMessageAuthorDisplayName"),
    R::role<&I::quotedMessageAuthorAvatar>("quotedMessageAuthorThumbnailImage"),
    R::role<&readers::quotedMessageAuthorEnsVerified>("quotedMessageAuthorEnsVerified"),
    R::role<&readers::quotedMessageAuthorIsContact>("quotedMessageAuthorIsContact"),
    R::role<&readers::quotedMessageAlbumMessageImages>("quotedMessageAlbumMessageImages"),
    R::role<&I::quotedMessageAlbumImagesCount>("quotedMessageAlbumImagesCount"),
    R::role<&readers::albumMessageImages>("albumMessageImages"),
    R::role<&I::albumImagesCount>("albumImagesCount"), R::role<&I::bridgeName>("bridgeName"),
    R::role<&I::paymentRequestModel>("paymentRequestModel"),
    R::role<&I::compressedKey>("compressedKey"));
}  // namespace roles

inline constexpr dispatch::RoleTable roleTable{"Model", 257, roles::list.names,
                                               roles::list.readers};

}  // namespace modules::shared::message_model
