#pragma once

// The emoji reactions of one message (QML class "MessageReactionModel"): one row per emoji, in
// the order the emoji were first used, each with the users who reacted with it. Every message
// item owns one; the message model and the chat content screen change it. UI thread only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"

namespace modules::shared::message_reaction_model {

struct ReactionEntry {
  std::string publicKey;
  std::string displayName;  // as it was when the reaction was added
  std::string reactionId;
};

struct MessageReactionItem {
  std::string emoji;  // distinct per row
  bool didIReactWithThisEmoji = false;
  std::vector<ReactionEntry> reactions;  // never empty while the row exists
};

// The row-level step of adding: a true flag sets the item's flag, a false one keeps it.
void addUserReaction(MessageReactionItem& item, bool didIReactWithThisEmoji,
                     std::string_view publicKey, std::string_view displayName,
                     std::string_view reactionId);

// The number of entries, and their display names as a compact JSON array of strings.
std::int64_t numberOfReactionsOf(const MessageReactionItem& item);
std::string usersReactedJsonOf(const MessageReactionItem& item);

class MessageReactionModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  const MessageReactionItem& roleItem(std::size_t row) const { return items_[row]; }
  const std::vector<MessageReactionItem>& items() const { return items_; }
  // For the screen that replaces the current user's reaction id in place (no role shows it).
  std::vector<MessageReactionItem>& items() { return items_; }

  // The row of the emoji, or -1.
  int findIndexOfEmoji(std::string_view emoji) const;
  // Creates the emoji's row (insert) or adds to it (the row changed, all roles).
  void addReaction(std::string_view emoji, bool didIReactWithThisEmoji, std::string_view publicKey,
                   std::string_view displayName, std::string_view reactionId);
  // Removes the first entry with that id (of that user, when one is named); a true flag clears
  // the row's flag even when no entry has the id. An emptied row is removed, any other is
  // notified.
  void removeReaction(std::string_view emoji, std::string_view reactionId,
                      bool didIRemoveThisReaction, std::string_view publicKey = {});
  // False when the emoji's row has an entry of that user.
  bool shouldAddReaction(std::string_view emoji, std::string_view publicKey) const;
  // The id of the user's first reaction with the emoji; "" when there is none.
  std::string getReactionId(std::string_view emoji, std::string_view publicKey) const;
  // The user's first reaction with the emoji takes this id (no role shows it); answers the id it
  // had, or none when the user has no such reaction.
  std::optional<std::string> replaceReactionId(std::string_view emoji, std::string_view publicKey,
                                               std::string_view reactionId);

 private:
  const ReactionEntry* entryOf(std::string_view emoji, std::string_view publicKey) const;

  std::vector<MessageReactionItem> items_;
};

namespace roles {
using R = dispatch::RolesOf<MessageReactionModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&MessageReactionItem::emoji>("emoji"),
    R::role<&MessageReactionItem::didIReactWithThisEmoji>("didIReactWithThisEmoji"),
    R::role<&numberOfReactionsOf>("numberOfReactions"),
    R::role<&usersReactedJsonOf>("jsonArrayOfUsersReactedWithThisEmoji"));
}  // namespace roles

inline constexpr dispatch::RoleTable roleTable{"MessageReactionModel", 257, roles::list.names,
                                               roles::list.readers};

}  // namespace modules::shared::message_reaction_model
