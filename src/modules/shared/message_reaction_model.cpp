/*
 * Keeps one message's reactions grouped by emoji and tells the views when rows come, change or go.
 * A call first finds the emoji's row by a linear search, then, where a user or an id matters,
 * walks that row's entries in order, so the first match wins. A row is created together with its
 * first entry and removed with its last, which keeps empty rows out of the list. Replacing an id
 * is silent, as no role reads it.
 */
#include "modules/shared/message_reaction_model.h"

#include <utility>

#include "core/json/json_node.h"
#include "dispatch/class_builder.h"

namespace modules::shared::message_reaction_model {

void addUserReaction(MessageReactionItem& item, bool didIReactWithThisEmoji,
                     std::string_view publicKey, std::string_view displayName,
                     std::string_view reactionId) {
  if (didIReactWithThisEmoji) item.didIReactWithThisEmoji = true;
  // Nothing is compared with the entries already there: the same user added twice gives two
  // entries and a count of 2. shouldAddReaction tells beforehand whether the user has one.
  item.reactions.push_back(
      {std::string(publicKey), std::string(displayName), std::string(reactionId)});
}

std::int64_t numberOfReactionsOf(const MessageReactionItem& item) {
  return static_cast<std::int64_t>(item.reactions.size());
}

std::string usersReactedJsonOf(const MessageReactionItem& item) {
  core::json::JsonNode names = core::json::JsonNode::array();
  for (const auto& entry : item.reactions) names.push_back(entry.displayName);
  // Indent -1 keeps the array on one line, as in ["Ann","Bob"]. With replace, a name holding
  // invalid UTF-8 gets replacement characters, where the default handler would throw.
  return names.dump(-1, ' ', false, core::json::JsonNode::error_handler_t::replace);
}

const dispatch::ClassInfo& MessageReactionModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<MessageReactionModel>("MessageReactionModel").roles(roleTable).build();
  return info;
}

int MessageReactionModel::findIndexOfEmoji(std::string_view emoji) const {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row].emoji == emoji) return static_cast<int>(row);
  }
  return -1;
}

void MessageReactionModel::addReaction(std::string_view emoji, bool didIReactWithThisEmoji,
                                       std::string_view publicKey, std::string_view displayName,
                                       std::string_view reactionId) {
  const int row = findIndexOfEmoji(emoji);
  if (row < 0) {
    MessageReactionItem item{std::string(emoji), false, {}};
    // The entry goes in before the row is announced, so no reader meets a row without reactions.
    addUserReaction(item, didIReactWithThisEmoji, publicKey, displayName, reactionId);
    const int at = static_cast<int>(items_.size());
    // With three rows the new one is row 3. The announcement must come while the list still has
    // its old size.
    beginInsertRows(at, at);
    items_.push_back(std::move(item));
    endInsertRows();
    return;
  }
  addUserReaction(items_[row], didIReactWithThisEmoji, publicKey, displayName, reactionId);
  dataChanged(row, row, {});
}

void MessageReactionModel::removeReaction(std::string_view emoji, std::string_view reactionId,
                                          bool didIRemoveThisReaction, std::string_view publicKey) {
  const int row = findIndexOfEmoji(emoji);
  if (row < 0) return;
  MessageReactionItem& item = items_[row];
  if (didIRemoveThisReaction) item.didIReactWithThisEmoji = false;
  for (auto it = item.reactions.begin(); it != item.reactions.end(); ++it) {
    if (it->reactionId == reactionId && (publicKey.empty() || it->publicKey == publicKey)) {
      // Erasing invalidates the iterator, so the loop has to end here.
      item.reactions.erase(it);
      break;
    }
  }
  if (item.reactions.empty()) {
    beginRemoveRows(row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
    return;
  }
  // Also reached when no entry matched, since the flag may still have been cleared.
  dataChanged(row, row, {});
}

const ReactionEntry* MessageReactionModel::entryOf(std::string_view emoji,
                                                   std::string_view publicKey) const {
  const int row = findIndexOfEmoji(emoji);
  if (row < 0) return nullptr;
  for (const auto& entry : items_[row].reactions) {
    // Points into the row's vector, so it holds only until the reactions next change.
    if (entry.publicKey == publicKey) return &entry;
  }
  return nullptr;
}

bool MessageReactionModel::shouldAddReaction(std::string_view emoji,
                                             std::string_view publicKey) const {
  return entryOf(emoji, publicKey) == nullptr;
}

std::string MessageReactionModel::getReactionId(std::string_view emoji,
                                                std::string_view publicKey) const {
  const ReactionEntry* entry = entryOf(emoji, publicKey);
  return entry ? entry->reactionId : std::string();
}

std::optional<std::string> MessageReactionModel::replaceReactionId(std::string_view emoji,
                                                                   std::string_view publicKey,
                                                                   std::string_view reactionId) {
  const int row = findIndexOfEmoji(emoji);
  if (row < 0) return std::nullopt;
  for (auto& entry : items_[row].reactions) {
    // An entry with id "a" given "b" now holds "b", and the caller gets "a".
    if (entry.publicKey == publicKey)
      return std::exchange(entry.reactionId, std::string(reactionId));
  }
  return std::nullopt;
}

}  // namespace modules::shared::message_reaction_model
