/*
 * Holds the rows of a chat section's list and tells attached views what changed. Inserting,
 * removing and replacing rows happens between the begin and end calls, and the index (firstRowOf_,
 * repeatedIds_, activeRows_) is brought up to date before the end call, so that listeners can
 * already look rows up. Most field setters go through changeRow, which finds the row by id,
 * collects the changed roles and sends them in one notification. Operations that can alter whether
 * a category is hidden take a CategoryVisibility snapshot first and report against it last.
 */
#include "modules/main/chat_section/model.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "dispatch/class_builder.h"
#include "modules/shared/changed_roles.h"

namespace modules::main::chat_section {

namespace {

// Role numbers are looked up at compile time in the same table that staticClassInfo registers, so
// the numbers sent in notifications match the ones the view knows.
constexpr int kName = chatSectionChatList.role("name");
constexpr int kUsesDefaultName = chatSectionChatList.role("usesDefaultName");
constexpr int kIcon = chatSectionChatList.role("icon");
constexpr int kColor = chatSectionChatList.role("color");
constexpr int kEmoji = chatSectionChatList.role("emoji");
constexpr int kDescription = chatSectionChatList.role("description");
constexpr int kLastMessageTimestamp = chatSectionChatList.role("lastMessageTimestamp");
constexpr int kLastMessageText = chatSectionChatList.role("lastMessageText");
constexpr int kHasUnreadMessages = chatSectionChatList.role("hasUnreadMessages");
constexpr int kNotificationsCount = chatSectionChatList.role("notificationsCount");
constexpr int kMuted = chatSectionChatList.role("muted");
constexpr int kBlocked = chatSectionChatList.role("blocked");
constexpr int kActive = chatSectionChatList.role("active");
constexpr int kPosition = chatSectionChatList.role("position");
constexpr int kCategoryId = chatSectionChatList.role("categoryId");
constexpr int kCategoryPosition = chatSectionChatList.role("categoryPosition");
constexpr int kCategoryOpened = chatSectionChatList.role("categoryOpened");
constexpr int kTrustStatus = chatSectionChatList.role("trustStatus");
constexpr int kOnlineStatus = chatSectionChatList.role("onlineStatus");
constexpr int kLoaderActive = chatSectionChatList.role("loaderActive");
constexpr int kLocked = chatSectionChatList.role("locked");
constexpr int kRequiresPermissions = chatSectionChatList.role("requiresPermissions");
constexpr int kCanPost = chatSectionChatList.role("canPost");
constexpr int kCanView = chatSectionChatList.role("canView");
constexpr int kCanPostReactions = chatSectionChatList.role("canPostReactions");
constexpr int kViewersCanPostReactions = chatSectionChatList.role("viewersCanPostReactions");
constexpr int kHideIfPermissionsNotMet = chatSectionChatList.role("hideIfPermissionsNotMet");
// No field of Item holds this value: it is worked out from the permission flags and the role, and
// for a category from its channels. Code that changes those inputs therefore has to announce this
// role itself.
constexpr int kHidden = chatSectionChatList.role("shouldBeHiddenBecausePermissionsAreNotMet");
constexpr int kMissingEncryptionKey = chatSectionChatList.role("missingEncryptionKey");
constexpr int kPermissionsCheckOngoing = chatSectionChatList.role("permissionsCheckOngoing");

using shared::storeChanged;

// Leaves the member's role out; the callers test isPrivilegedRole on the row they answer for. For
// a category that is the category row's role, not the roles of its channels.
bool hiddenChannel(const Item& item) {
  return item.hideIfPermissionsNotMet && !item.canPost && !item.canView;
}

// The first chat of the list with that id.
const services::chat::ChatDto* chatWithId(const std::vector<services::chat::ChatDto>& chats,
                                          std::string_view id) {
  for (const auto& chat : chats)
    if (chat.id == id) return &chat;
  return nullptr;
}

}  // namespace

// Whether each category row is hidden, taken before an operation that may change what its
// channels show, so that afterwards the rows whose answer moved are told: a category's answer
// is made of its channels' flags and of which channels it has.
class Model::CategoryVisibility {
 public:
  // Has to be constructed before the first write to the rows, otherwise both sides of the
  // comparison show the new state.
  explicit CategoryVisibility(const Model& model) : before_(answers(model)) {}

  // Call it once the index is current and outside any begin/end pair, since it looks rows up and
  // sends notifications.
  void report(Model& model) const {
    const auto after = answers(model);
    for (const auto& [id, hidden] : after) {
      const auto was = before_.find(id);
      // A category with no earlier answer was just added, so there is no old value to correct.
      if (was == before_.end() || was->second == hidden) continue;
      // The row is looked up afresh because the operation may have shifted it.
      const int row = model.indexOfItem(id);
      if (row >= 0) model.notifyRow(static_cast<std::size_t>(row), {kHidden});
    }
  }

 private:
  // Works out the answer for all categories in two passes, one tallying channels and one reading
  // category rows, instead of scanning the list once per category. The rule must stay the same as
  // in hiddenBecausePermissionsAreNotMet. For example, a category with one hidden and one viewable
  // channel ends with allHidden false and is shown.
  static std::map<std::string, bool, std::less<>> answers(const Model& model) {
    struct Tally {
      bool any = false;
      bool allHidden = true;
    };
    std::map<std::string, Tally, std::less<>> tallies;
    for (const ItemPtr& item : model.items_) {
      if (isCategoryOf(*item) || item->categoryId.empty()) continue;
      Tally& tally = tallies[item->categoryId];
      tally.any = true;
      tally.allHidden = tally.allHidden && hiddenChannel(*item);
    }
    std::map<std::string, bool, std::less<>> out;
    for (const ItemPtr& item : model.items_) {
      // With a repeated id the first row decides, which is also the row indexOfItem finds in
      // report.
      if (!isCategoryOf(*item) || out.contains(item->id)) continue;
      // A category without channels has no tally and so counts as not hidden.
      const auto tally = tallies.find(item->id);
      out.emplace(item->id, !isPrivilegedRole(item->memberRole) && tally != tallies.end() &&
                                tally->second.any && tally->second.allHidden);
    }
    return out;
  }

  std::map<std::string, bool, std::less<>> before_;
};

const dispatch::ClassInfo& Model::staticClassInfo() {
  // Built on the first call and kept for the life of the program.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model")
          .signal("countChanged")
          .property("count", &Model::getCount, "countChanged")
          .slot("changeCategoryOpened", &Model::changeCategoryOpened, {"categoryId", "opened"})
          .roles(chatSectionChatList)
          .build();
  return info;
}

// The row must be in range; it is not checked here. A category is hidden when it has at least one
// channel and all of them are hidden, so the scan can stop at the first one that shows.
bool Model::hiddenBecausePermissionsAreNotMet(std::size_t row) const {
  const Item& item = *items_[row];
  if (isPrivilegedRole(item.memberRole)) return false;
  if (!isCategoryOf(item)) return hiddenChannel(item);
  bool any = false;
  for (const ItemPtr& channel : items_) {
    if (isCategoryOf(*channel) || channel->categoryId != item.id) continue;
    if (!hiddenChannel(*channel)) return false;
    any = true;
  }
  // Still false when no channel was met, which keeps an empty category visible.
  return any;
}

void Model::notifyRow(std::size_t row, const std::vector<int>& roles) {
  // In Qt's model convention an empty role list means that all roles changed, so a row without
  // changes must not get as far as dataChanged.
  if (roles.empty()) return;
  const int r = static_cast<int>(row);
  dataChanged(r, r, roles);
}

// Common path of the single-row setters: the callback writes the fields and adds the changed roles
// to noted, and one notification goes out after it returns. An unknown id is ignored, and of
// several rows with the same id the first alone is changed. A callback that touches active has to
// keep activeRows_ in step, as deactivateLoader does.
template <class Write>
void Model::changeRow(std::string_view id, Write write) {
  const int row = indexOfItem(id);
  if (row < 0) return;
  std::vector<int> noted;
  write(*items_[static_cast<std::size_t>(row)], noted);
  notifyRow(static_cast<std::size_t>(row), noted);
}

// Rebuilds the index from the rows. Going upwards, try_emplace keeps the first row of an id and
// each later one is counted as repeated: ids a, b, a give a at 0, b at 1 and repeatedIds_ 1.
// activeRows_ holds plain pointers into rows owned by items_, so it cannot outlive a replacement
// of the rows.
void Model::reindexAll() {
  firstRowOf_.clear();
  firstRowOf_.reserve(items_.size());
  repeatedIds_ = 0;
  activeRows_.clear();
  for (std::size_t row = 0; row < items_.size(); ++row) {
    const Item& item = *items_[row];
    if (!firstRowOf_.try_emplace(item.id, row).second) ++repeatedIds_;
    if (item.active) activeRows_.push_back(&item);
  }
}

// Expects the new row to be in items_ already, so the size is at least one and the loop's start
// cannot wrap.
void Model::reindexAfterInsert(std::size_t row) {
  // The rows below moved down by one; bottom up, so that an id met on two of them moves once.
  for (std::size_t below = items_.size() - 1; below > row; --below) {
    const auto found = firstRowOf_.find(items_[below]->id);
    // Say x stood at rows 2 and 3 and a row goes in at 0. At 4 the entry 2 is not 3 and stays; at
    // 3 it equals 2 and becomes 3. Going downwards would move it to 3 and then to 4.
    if (found != firstRowOf_.end() && found->second == below - 1) found->second = below;
  }
  const Item& item = *items_[row];
  if (const auto [found, added] = firstRowOf_.try_emplace(item.id, row); !added) {
    ++repeatedIds_;
    // The id was there before: with its first row now at 5 and the new one at 2 the entry becomes
    // 2, while a first row at 1 stays.
    found->second = std::min(found->second, row);
  }
  if (item.active) activeRows_.push_back(&item);
}

// Expects the row to be gone from items_ while the item itself is still alive, because its address
// and id are used here.
void Model::reindexAfterRemove(std::size_t row, const Item& removed) {
  std::erase(activeRows_, &removed);
  // A first row leaves the index; a repeated one leaves the count.
  if (const auto own = firstRowOf_.find(removed.id); own != firstRowOf_.end()) {
    if (own->second == row)
      firstRowOf_.erase(own);
    else
      --repeatedIds_;
  }
  // The rows below moved up by one, top down; the removed id's next row, if any, is its first.
  for (std::size_t below = row; below < items_.size(); ++below) {
    const std::string& id = items_[below]->id;
    const auto found = firstRowOf_.find(id);
    // No entry means that the removed row was the first of this id, so this one takes its place
    // and is no longer a repeat. With a at rows 0 and 3, removing row 0 gives a at 2 and takes
    // repeatedIds_ from 1 to 0.
    if (found == firstRowOf_.end()) {
      firstRowOf_.emplace(id, below);
      --repeatedIds_;
    } else if (found->second == below + 1) {
      found->second = below;
    }
  }
}

// Replaces the whole list in one reset. Null pointers are not allowed, since reindexAll
// dereferences each row.
void Model::setItems(std::vector<ItemPtr> items) {
  beginResetModel();
  items_ = std::move(items);
  reindexAll();
  endResetModel();
  emitSignal("countChanged");
}

// Chooses the row by the kind of item: a category goes to its categoryPosition, a chat outside any
// category to its position, and a channel either to the end or below its category row. The place
// is clamped to the list, so -1 becomes row 0.
void Model::insertItem(ItemPtr item, bool atEnd) {
  const auto n = static_cast<std::int64_t>(items_.size());
  std::int64_t place = 0;
  if (isCategoryOf(*item)) {
    place = item->categoryPosition;
  } else if (item->categoryId.empty()) {
    place = item->position;
  } else if (atEnd) {
    place = n;
  } else {
    const int category = indexOfItem(item->categoryId);
    // Without its category row the channel is not inserted, and no signal is sent.
    if (category < 0) return;
    // Held below the top of the range so that a huge position cannot wrap.
    place = category + std::min<std::int64_t>(item->position, n) + 1;
  }
  // With 10 rows and the category at row 4, position 2 gives 4 + 2 + 1 = 7. Position 50 is first
  // held at 10, gives 15 and is clamped to 10, the end of the list.
  const int row = static_cast<int>(std::clamp<std::int64_t>(place, 0, n));
  // Taken before the insertion because a new channel can change its category's answer: a viewable
  // one makes a hidden category show.
  const CategoryVisibility visibility(*this);
  beginInsertRows(row, row);
  items_.insert(items_.begin() + row, std::move(item));
  reindexAfterInsert(static_cast<std::size_t>(row));
  endInsertRows();
  visibility.report(*this);
  emitSignal("countChanged");
}

void Model::removeItemAt(int row) {
  // An index outside the list, such as the -1 of a failed lookup, changes nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) return;
  const CategoryVisibility visibility(*this);
  beginRemoveRows(row, row);
  // Keeps the item alive past the erase, since reindexAfterRemove compares its address and reads
  // its id.
  const ItemPtr removed = std::move(items_[static_cast<std::size_t>(row)]);
  items_.erase(items_.begin() + row);
  reindexAfterRemove(static_cast<std::size_t>(row), *removed);
  endRemoveRows();
  visibility.report(*this);
  emitSignal("countChanged");
}

void Model::clearItems() {
  const bool hadRows = !items_.empty();
  beginResetModel();
  items_.clear();
  reindexAll();
  endResetModel();
  if (hadRows) emitSignal("countChanged");  // a binding on `count` reads it anew
}

// Answers from the index without a scan; gives the first row of a repeated id and -1 for an
// unknown one.
int Model::indexOfItem(std::string_view id) const {
  const auto found = firstRowOf_.find(id);
  return found == firstRowOf_.end() ? -1 : static_cast<int>(found->second);
}

// Gives the shared row itself, or null for an unknown id. Writing through it notifies no view, and
// changing id or active that way would leave the index out of step.
ItemPtr Model::getItemById(std::string_view id) const {
  const int row = indexOfItem(id);
  return row < 0 ? nullptr : items_[static_cast<std::size_t>(row)];
}

void Model::setName(std::string_view id, std::string_view name) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.name, name, kName, noted);
  });
}

void Model::renameChat(std::string_view id, std::string_view name) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    if (item.name == name) return;
    item.name = std::string(name);
    noted = {kName, kUsesDefaultName};
  });
}

void Model::setMuted(std::string_view id, bool muted) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.muted, muted, kMuted, noted);
  });
}

void Model::setBlocked(std::string_view id, bool blocked) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.blocked, blocked, kBlocked, noted);
  });
}

void Model::setHasUnreadMessages(std::string_view id, bool value) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.hasUnreadMessages, value, kHasUnreadMessages, noted);
  });
}

void Model::setUnreadAndNotifications(std::string_view id, bool hasUnreadMessages,
                                      std::int64_t notificationsCount) {
  // Both values travel in one notification, so a view does not see the new mark with the old
  // count.
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.hasUnreadMessages, hasUnreadMessages, kHasUnreadMessages, noted);
    storeChanged(item.notificationsCount, notificationsCount, kNotificationsCount, noted);
  });
}

void Model::setLastMessage(std::string_view id, std::string_view lastMessageText,
                           std::int64_t lastMessageTimestamp) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.lastMessageText, lastMessageText, kLastMessageText, noted);
    storeChanged(item.lastMessageTimestamp, lastMessageTimestamp, kLastMessageTimestamp, noted);
  });
}

void Model::setOnlineStatus(std::string_view id, OnlineStatus onlineStatus) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.onlineStatus, onlineStatus, kOnlineStatus, noted);
  });
}

void Model::setRequiresPermissions(std::string_view id, bool value) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.requiresPermissions, value, kRequiresPermissions, noted);
  });
}

void Model::setLocked(std::string_view id, bool value) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.locked, value, kLocked, noted);
  });
}

void Model::setMissingEncryptionKey(std::string_view id, bool value) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.missingEncryptionKey, value, kMissingEncryptionKey, noted);
  });
}

void Model::clearPermissionsCheckOngoing(std::string_view id) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.permissionsCheckOngoing, false, kPermissionsCheckOngoing, noted);
  });
}

// Writes the four flags of one channel and then tells its category if the category's own answer
// moved. For instance, when the sole channel of a category is hidden and becomes viewable, the
// category goes from hidden to shown and its row is notified too.
void Model::setChannelPermissions(std::string_view id, bool canPost, bool canView,
                                  bool canPostReactions, bool viewersCanPostReactions) {
  const int row = indexOfItem(id);
  if (row < 0) return;
  const Item& item = *items_[static_cast<std::size_t>(row)];
  // Unchanged flags, or a chat outside any category, change no category's answer.
  if (item.canPost == canPost && item.canView == canView &&
      item.canPostReactions == canPostReactions &&
      item.viewersCanPostReactions == viewersCanPostReactions)
    return;
  // The snapshot reads the whole list, so it is made for a channel inside a category and skipped
  // otherwise. It has to come before changeRow writes the flags.
  std::optional<CategoryVisibility> visibility;
  if (!item.categoryId.empty()) visibility.emplace(*this);
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.canView, canView, kCanView, noted);
    storeChanged(item.canPost, canPost, kCanPost, noted);
    storeChanged(item.canPostReactions, canPostReactions, kCanPostReactions, noted);
    storeChanged(item.viewersCanPostReactions, viewersCanPostReactions, kViewersCanPostReactions,
                 noted);
    if (noted.empty()) return;
    noted.push_back(kHideIfPermissionsNotMet);
    // The hidden state follows from canPost and canView, so it is announced together with them.
    noted.push_back(kHidden);
  });
  if (visibility) visibility->report(*this);
}

void Model::updateNameColorIcon(std::string_view id, std::string_view name, std::string_view color,
                                std::string_view icon) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.name, name, kName, noted);
    storeChanged(item.color, color, kColor, noted);
    storeChanged(item.icon, icon, kIcon, noted);
  });
}

void Model::updateContactDetails(std::string_view id, std::string_view name, bool usesDefaultName,
                                 std::string_view icon, TrustStatus trustStatus) {
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.name, name, kName, noted);
    storeChanged(item.icon, icon, kIcon, noted);
    storeChanged(item.trustStatus, trustStatus, kTrustStatus, noted);
    storeChanged(item.usesDefaultName, usesDefaultName, kUsesDefaultName, noted);
  });
}

void Model::updateChannelDetails(std::string_view id, std::string_view name,
                                 std::string_view description, std::string_view emoji,
                                 std::string_view color, bool hideIfPermissionsNotMet) {
  const int row = indexOfItem(id);
  if (row < 0) return;
  // Works on the row directly instead of through changeRow, because the item is needed again
  // afterwards for its category.
  Item& item = *items_[static_cast<std::size_t>(row)];
  std::vector<int> noted;
  storeChanged(item.name, name, kName, noted);
  storeChanged(item.description, description, kDescription, noted);
  storeChanged(item.emoji, emoji, kEmoji, noted);
  storeChanged(item.color, color, kColor, noted);
  if (item.hideIfPermissionsNotMet != hideIfPermissionsNotMet) {
    item.hideIfPermissionsNotMet = hideIfPermissionsNotMet;
    // The flag is an input of the hidden state, so both roles are told.
    noted.push_back(kHidden);
    noted.push_back(kHideIfPermissionsNotMet);
  }
  if (noted.empty()) return;
  notifyRow(static_cast<std::size_t>(row), noted);
  // Runs after any change, even a mere rename, and tells the category row without comparing old
  // and new answers. The id is passed as a copy, independent of the row's own string.
  refreshCategoryVisibility(std::string(item.categoryId));
}

void Model::updateCategoryDetails(std::string_view id, std::string_view name,
                                  std::int64_t categoryPosition) {
  const int row = indexOfItem(id);
  // The id of a channel is ignored here, so a mix-up of ids cannot give a channel a category's
  // name.
  if (row < 0 || !isCategoryOf(*items_[static_cast<std::size_t>(row)])) return;
  changeRow(id, [&](Item& item, std::vector<int>& noted) {
    storeChanged(item.name, name, kName, noted);
    storeChanged(item.categoryPosition, categoryPosition, kCategoryPosition, noted);
  });
}

void Model::setCategoryPosition(std::string_view categoryId, std::int64_t categoryPosition) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    Item& item = *items_[row];
    // The category row carries its own id in categoryId, so this one test reaches it and its
    // channels alike. An empty id would match the rows outside any category.
    if (item.categoryId != categoryId) continue;
    std::vector<int> noted;
    storeChanged(item.categoryPosition, categoryPosition, kCategoryPosition, noted);
    notifyRow(row, noted);
  }
}

void Model::setCategoryMuted(std::string_view categoryId, bool muted) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    Item& item = *items_[row];
    if (item.categoryId != categoryId) continue;
    std::vector<int> noted;
    storeChanged(item.muted, muted, kMuted, noted);
    notifyRow(row, noted);
  }
}

// Matches on categoryId, so the category row and its channels are handled by the same loop, each
// row with its own notification.
void Model::changeCategoryOpened(const std::string& categoryId, bool opened) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    Item& item = *items_[row];
    if (item.categoryId != categoryId) continue;
    // The category row comes first: a category already so changes nothing.
    if (item.categoryOpened == opened) return;
    item.categoryOpened = opened;
    notifyRow(row, {kCategoryOpened});
  }
}

// Makes the rows with this id active and turns the others off; an unknown id leaves no row active.
// With the active row at 7 and the id at 2, rows becomes {2, 7}: row 2 is turned on first, then
// row 7 off.
void Model::markActive(std::string_view id) {
  std::vector<std::size_t> rows;
  if (repeatedIds_ > 0) {
    // Every row of the id turns active: all rows are read.
    rows.resize(items_.size());
    for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = row;
  } else {
    // Only the rows active now and the row of the id can change; told in row order.
    for (const Item* item : activeRows_) rows.push_back(firstRowOf_.find(item->id)->second);
    if (const int row = indexOfItem(id); row >= 0) rows.push_back(static_cast<std::size_t>(row));
    std::sort(rows.begin(), rows.end());
    // When the id is already active its row was added twice; one copy is enough.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }
  // Emptied once the rows have been collected from it, then refilled by the loop, so that it again
  // lists the active items.
  activeRows_.clear();
  for (const std::size_t row : rows) {
    Item& item = *items_[row];
    const bool active = item.id == id;
    if (active) activeRows_.push_back(&item);
    if (item.active == active) continue;
    item.active = active;
    if (active) {
      // Activation also switches the loader on. A row that loses activity keeps its loader;
      // deactivateLoader is what switches it off.
      item.loaderActive = true;
      notifyRow(row, {kActive, kLoaderActive});
    } else {
      notifyRow(row, {kActive});
    }
  }
}

void Model::deactivateLoader(std::string_view id) {
  changeRow(id, [this](Item& item, std::vector<int>& noted) {
    // Clearing active below requires dropping the pointer here, since activeRows_ lists active
    // rows only.
    std::erase(activeRows_, &item);
    item.loaderActive = false;
    item.active = false;
    noted = {kActive, kLoaderActive};
  });
}

// Announces the hidden role unconditionally; an empty id, an unknown one or one that belongs to a
// channel is ignored.
void Model::refreshCategoryVisibility(std::string_view categoryId) {
  if (categoryId.empty()) return;
  const int row = indexOfItem(categoryId);
  if (row >= 0 && isCategoryOf(*items_[static_cast<std::size_t>(row)]))
    notifyRow(static_cast<std::size_t>(row), {kHidden});
}

// Updates the category fields of rows found in chats. Rows keep their places in the list: position
// changes as a value and nothing is moved.
void Model::assignChannelsToCategory(const std::vector<services::chat::ChatDto>& chats,
                                     std::string_view categoryId, std::int64_t categoryPosition) {
  // Channels may leave one category and join another, so the answers of several categories can
  // move at once.
  const CategoryVisibility visibility(*this);
  for (std::size_t row = 0; row < items_.size(); ++row) {
    Item& item = *items_[row];
    if (isCategoryOf(item)) continue;
    const auto* chat = chatWithId(chats, item.id);
    if (chat == nullptr) continue;
    item.position = chat->position;
    item.categoryId = chat->categoryId;
    if (chat->categoryId == categoryId) {
      item.categoryPosition = categoryPosition;
      notifyRow(row, {kPosition, kCategoryId, kCategoryPosition});
    } else {
      item.categoryPosition = -1;
      item.categoryOpened = true;
      notifyRow(row, {kPosition, kCategoryId, kCategoryPosition, kCategoryOpened});
    }
  }
  visibility.report(*this);
}

// Removes the category row first and then releases its channels into the top level. categoryId is
// still read after that removal, so it must not be a view into the removed row's or a channel's
// own string.
void Model::removeCategory(std::string_view categoryId,
                           const std::vector<services::chat::ChatDto>& chats) {
  if (const int row = indexOfItem(categoryId); row >= 0) removeItemAt(row);
  for (std::size_t row = 0; row < items_.size(); ++row) {
    Item& item = *items_[row];
    if (item.categoryId != categoryId) continue;
    const auto* chat = chatWithId(chats, item.id);
    if (chat == nullptr) continue;
    item.position = chat->position;
    // Empty id and position -1 are the values of a row outside any category.
    item.categoryId.clear();
    item.categoryPosition = -1;
    item.categoryOpened = true;
    notifyRow(row, {kPosition, kCategoryId, kCategoryPosition, kCategoryOpened});
  }
}

// Takes over the position of each listed chat and, where its category differs, the category as
// well. The position role is told even when the number is the same.
void Model::reorderChats(const std::vector<services::chat::ChatDto>& chats) {
  const CategoryVisibility visibility(*this);
  for (const auto& chat : chats) {
    const int row = indexOfItem(chat.id);
    if (row < 0) continue;
    Item& item = *items_[static_cast<std::size_t>(row)];
    std::vector<int> noted{kPosition};
    if (item.categoryId != chat.categoryId) {
      if (chat.categoryId.empty()) {
        item.categoryId.clear();
        item.categoryPosition = -1;
      } else {
        const int category = indexOfItem(chat.categoryId);
        // A chat whose new category has no row is skipped whole: its position and its old category
        // stay as they were.
        if (category < 0) continue;
        const Item& categoryRow = *items_[static_cast<std::size_t>(category)];
        item.categoryId = categoryRow.id;
        // The channel carries a copy of its category's place: moving to a category at position 3
        // gives it categoryPosition 3.
        item.categoryPosition = categoryRow.categoryPosition;
      }
      noted.push_back(kCategoryId);
      noted.push_back(kCategoryPosition);
    }
    item.position = chat.position;
    notifyRow(static_cast<std::size_t>(row), noted);
  }
  // Reported once after all chats, so a category that loses one channel and gains another is
  // judged by its final state.
  visibility.report(*this);
}

}  // namespace modules::main::chat_section
