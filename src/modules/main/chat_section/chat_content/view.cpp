/*
 * Exposes one open chat to QML: its submodules, its details, its pinned messages and the
 * operations on the chat. Most calls go straight on to the module, while the view itself answers
 * for the two objects it owns. Each of these is paired with a variant made once in the
 * constructor, so QML keeps the same object and learns of new chat details through a signal.
 */
#include "modules/main/chat_section/chat_content/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::chat_section::chat_content {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  using M = ModuleInterface;
  // `forward` entries name a method of the module's interface, `slot` entries one of the view.
  // Only `chatDetails` names a change signal, so QML is not told to read the other properties
  // again.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("chatDetailsChanged")
          .forward("getInputAreaModule", &M::getInputAreaModule)
          .forward("getMessagesModule", &M::getMessagesModule)
          .forward("getUsersModule", &M::getUsersModule)
          .slot("getPinnedMessagesModel", &View::getPinnedMessagesModel)
          .forward("unpinMessage", &M::unpinMessage, {"messageId"})
          .forward("getMyChatId", &M::getMyChatId)
          .forward("muteChat", &M::muteChat, {"interval"})
          .forward("unmuteChat", &M::unmuteChat)
          .slot("unblockChat", &View::unblockChat)
          .forward("markAllMessagesRead", &M::markAllMessagesRead)
          .forward("markMessageRead", &M::markMessageRead, {"msgID"})
          .forward("clearChatHistory", &M::clearChatHistory)
          .forward("leaveChat", &M::leaveChat)
          .slot("getChatDetails", &View::getChatDetails)
          .forward("amIChatAdmin", &M::amIChatAdmin)
          .property(PropertyDefinition{"inputAreaModule", MetaType::QVariant, "getInputAreaModule",
                                       "", ""})
          .property(
              PropertyDefinition{"messagesModule", MetaType::QVariant, "getMessagesModule", "", ""})
          .property(PropertyDefinition{"usersModule", MetaType::QVariant, "getUsersModule", "", ""})
          .property(PropertyDefinition{"pinnedMessagesModel", MetaType::QVariant,
                                       "getPinnedMessagesModel", "", ""})
          .property(PropertyDefinition{"chatDetails", MetaType::QVariant, "getChatDetails", "",
                                       "chatDetailsChanged"})
          .build();
  return info;
}

View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      chatDetails_(dispatch::make<ChatDetails>()),
      chatDetailsVariant_(*chatDetails_),
      pinnedMessagesModel_(dispatch::make<shared::message_model::Model>()),
      pinnedMessagesModelVariant_(*pinnedMessagesModel_) {}

void View::release() {
  // The bridge object goes first, then each variant before the object it wraps, so that no variant
  // is left referring to a released object.
  ScreenView::release();
  chatDetailsVariant_ = dispatch::QVariant();
  chatDetails_->release();
  pinnedMessagesModelVariant_ = dispatch::QVariant();
  pinnedMessagesModel_->release();
}

// A slot of the view and not a forward, because the view supplies the string QML gets back.
std::string View::unblockChat() {
  delegate_.unblockChat();
  return "";
}

}  // namespace modules::main::chat_section::chat_content
