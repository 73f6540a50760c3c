/*
 * Exposes the message list to QML through a table of named signals, slots and properties, and
 * keeps the values behind them. Calls from QML take one of two routes: some run a View method,
 * others are bound to the module interface and go straight to the delegate. Values travel the
 * other way through the setters, which store first and then emit the change signal that the
 * matching property names. The row lookups read the message model, which holds the items and also
 * answers for their seen state.
 */
#include "modules/main/chat_section/chat_content/messages/view.h"

#include "dispatch/class_builder.h"
#include "modules/shared/message_item.h"

namespace modules::main::chat_section::chat_content::messages {

namespace {

// The row must exist; both callers find or check it first. The seen flag is asked of the model by
// row and written over whatever the conversion produced.
std::string jsonTextOf(const shared::message_model::Model& model, std::size_t row) {
  auto json = shared::message_item::toJsonNode(model.roleItem(row));
  // This return has to come before the write to "seen": otherwise an item that converts to nothing
  // would yield an object with that single field instead of empty text.
  if (json.is_null() || json.empty()) return {};
  json["seen"] = model.isSeen(row);
  return json.dump();
}

}  // namespace

// The table is built on the first call and shared by all views after that. An entry made with
// `slot` runs a View method, one made with `forward` runs the module interface's method with no
// View code in between. Names are plain strings, repeated in the property entries and in the
// emitSignal calls below, so a renamed signal or getter must be changed in each place. The model
// property names no change signal: its variant is set in the constructor and replaced only in
// release().
const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  using M = ModuleInterface;
  using V = View;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("keepUnreadChanged")
          .signal("messageSuccessfullySent")
          .signal<std::string>("sendingMessageFailed", {"error"})
          .signal<bool, std::string>("reactionActionFailed", {"addAction", "error"})
          .signal<std::int64_t>("switchToMessage", {"messageIndex"})
          .signal<std::int64_t>("scrollToMessage", {"messageIndex"})
          .signal("messageSearchOngoingChanged")
          .signal("amIChatAdminChanged")
          .signal("isPinMessageAllowedForMembersChanged")
          .signal("chatColorChanged")
          .signal("chatIconChanged")
          .signal("chatTypeChanged")
          .signal("loadingChanged")
          .slot("getModel", &V::getModel)
          .forward("toggleReaction", &M::toggleReaction, {"messageId", "emoji"})
          .slot("pinMessage", &V::pinMessage, {"messageId"})
          .slot("unpinMessage", &V::unpinMessage, {"messageId"})
          .slot("getKeepUnread", &V::getKeepUnread)
          .slot("markMessageAsUnread", &V::markMessageAsUnread, {"messageId"})
          .slot("updateKeepUnread", &V::updateKeepUnread, {"flag"})
          .slot("getMessageByIdAsJson", &V::getMessageByIdAsJson, {"messageId"})
          .slot("getMessageByIndexAsJson", &V::getMessageByIndexAsJson, {"index"})
          .forward("getSectionId", &M::getSectionId)
          .forward("getChatId", &M::getChatId)
          .forward("getNumberOfPinnedMessages", &M::getNumberOfPinnedMessages)
          .forward("loadMoreMessages", &M::loadMoreMessages)
          .forward("deleteMessage", &M::deleteMessage, {"messageId"})
          .slot("setEditModeOn", &V::setEditModeOn, {"messageId"})
          .slot("setEditModeOff", &V::setEditModeOff, {"messageId"})
          .forward("editMessage", &M::editMessage, {"messageId", "updatedMsg"})
          .forward("fillGaps", &M::fillGaps, {"messageId"})
          .forward("leaveChat", &M::leaveChat)
          .slot("jumpToMessage", &V::jumpToMessage, {"messageId"})
          .forward("setEditModeOnAndScrollToLastMessage", &M::setEditModeOnAndScrollToLastMessage,
                   {"pubkey"})
          .slot("resendMessage", &V::resendMessage, {"messageId"})
          .slot("getMessageSearchOngoing", &V::getMessageSearchOngoing)
          .slot("addNewMessagesMarker", &V::addNewMessagesMarker)
          .slot("getAmIChatAdmin", &V::getAmIChatAdmin)
          .slot("getIsPinMessageAllowedForMembers", &V::getIsPinMessageAllowedForMembers)
          .slot("getChatColor", &V::getChatColor)
          .slot("getChatIcon", &V::getChatIcon)
          .slot("getChatType", &V::getChatType)
          .slot("isLoading", &V::isLoading)
          .slot("firstUnseenMentionMessageId", &V::firstUnseenMentionMessageId)
          .forward("forceLinkPreviewsLocalData", &M::forceLinkPreviewsLocalData, {"messageId"})
          .property(PropertyDefinition{"model", MetaType::QVariant, "getModel", "", ""})
          .property(PropertyDefinition{"keepUnread", MetaType::Bool, "getKeepUnread", "",
                                       "keepUnreadChanged"})
          .property(PropertyDefinition{"messageSearchOngoing", MetaType::Bool,
                                       "getMessageSearchOngoing", "",
                                       "messageSearchOngoingChanged"})
          .property(PropertyDefinition{"amIChatAdmin", MetaType::Bool, "getAmIChatAdmin", "",
                                       "amIChatAdminChanged"})
          .property(PropertyDefinition{"isPinMessageAllowedForMembers", MetaType::Bool,
                                       "getIsPinMessageAllowedForMembers", "",
                                       "isPinMessageAllowedForMembersChanged"})
          .property(PropertyDefinition{"chatColor", MetaType::QString, "getChatColor", "",
                                       "chatColorChanged"})
          .property(PropertyDefinition{"chatIcon", MetaType::QString, "getChatIcon", "",
                                       "chatIconChanged"})
          .property(PropertyDefinition{"chatType", MetaType::LongLong, "getChatType", "",
                                       "chatTypeChanged"})
          .property(
              PropertyDefinition{"loading", MetaType::Bool, "isLoading", "", "loadingChanged"})
          .build();
  return info;
}

// The variant is built from the model, so model_ has to stay declared ahead of modelVariant_ in
// the class; members are initialised in declaration order.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      model_(dispatch::make<shared::message_model::Model>()),
      modelVariant_(*model_) {}

void View::release() {
  ScreenView::release();
  // The variant is emptied before the model is released, so getModel() no longer hands out a
  // reference to it from here on.
  modelVariant_ = dispatch::QVariant();
  model_->release();
}

// As in the other setters, the value is stored before the signal goes out, so a handler that reads
// the getter during the signal gets the new value.
void View::setKeepUnread(bool value) {
  keepUnread_ = value;
  emitSignal("keepUnreadChanged");
}

void View::setMessageSearchOngoing(bool value) {
  messageSearchOngoing_ = value;
  emitSignal("messageSearchOngoingChanged");
}

void View::setAmIChatAdmin(bool value) {
  amIChatAdmin_ = value;
  emitSignal("amIChatAdminChanged");
}

void View::setIsPinMessageAllowedForMembers(bool value) {
  isPinMessageAllowedForMembers_ = value;
  emitSignal("isPinMessageAllowedForMembersChanged");
}

// The text is copied into the view, so the caller's buffer need not outlive the call.
void View::setChatColor(std::string_view value) {
  chatColor_ = std::string(value);
  emitSignal("chatColorChanged");
}

void View::setChatIcon(std::string_view value) {
  chatIcon_ = std::string(value);
  emitSignal("chatIconChanged");
}

void View::setChatType(std::int64_t value) {
  chatType_ = value;
  emitSignal("chatTypeChanged");
}

void View::setLoading(bool loading) {
  loading_ = loading;
  emitSignal("loadingChanged");
}

void View::markMessageAsUnread(std::string_view messageId) {
  delegate_.markMessageAsUnread(messageId);
  // The flag goes up whatever became of the request above, and through the setter, so that QML
  // hears of it.
  setKeepUnread(true);
}

// Scans by row rather than by item because jsonTextOf needs the row number. The first match ends
// the search.
std::string View::getMessageByIdAsJson(std::string_view messageId) const {
  const auto& items = model_->items();
  for (std::size_t row = 0; row < items.size(); ++row)
    if (items[row]->id == messageId) return jsonTextOf(*model_, row);
  return {};
}

std::string View::getMessageByIndexAsJson(std::int64_t index) const {
  const auto& items = model_->items();
  // The sign is checked before the index is cast to an unsigned type. With three items, 0 to 2
  // pass, while -1 and 3 give empty text.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return {};
  return jsonTextOf(*model_, static_cast<std::size_t>(index));
}

void View::addNewMessagesMarker() {
  for (const auto& item : model_->items())
    if (item->contentType == shared::message_item::ContentType::NewMessagesMarker) return;
  // Reached also when the list is empty. The view does not insert the marker itself; it leaves
  // that to the delegate.
  delegate_.resetNewMessagesMarker();
}

std::string View::firstUnseenMentionMessageId() const {
  const auto& items = model_->items();
  // Walks from the last row to the first, which yields the oldest message as long as newer ones
  // sit at lower rows. If rows 1 and 3 of four both qualify, row 3 is returned. The decrement
  // inside the condition keeps the unsigned counter from wrapping within the body: four items
  // visit 3, 2, 1, 0, and an empty list visits nothing.
  for (std::size_t row = items.size(); row-- > 0;)
    if (!model_->isSeen(row) && items[row]->mentioned) return items[row]->id;
  return {};
}

}  // namespace modules::main::chat_section::chat_content::messages
