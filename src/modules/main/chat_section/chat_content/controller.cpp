#include "modules/main/chat_section/chat_content/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "services/contacts/event_args.h"

namespace modules::main::chat_section::chat_content {

using backend::row;

namespace {

namespace contacts = services::contacts;

void onContactChanged(Controller& c, const contacts::ContactArgs& a) {
  if (a.contactId == c.chatId()) c.delegate().onMutualContactChanged();
}

void onContactRemoved(Controller& c, const contacts::ContactRemovedArgs& a) {
  if (a.contactId == c.chatId()) c.delegate().onMutualContactChanged();
}

constexpr std::array<backend::EventRow<Controller>, 5> kContactRows = {{
    row<contacts::contactAdded, onContactChanged>(),
    row<contacts::contactRemoved, onContactRemoved>(),
    row<contacts::contactBlocked, onContactChanged>(),
    row<contacts::contactUnblocked, onContactChanged>(),
    row<contacts::contactUpdated, onContactChanged>(),
}};

}  // namespace

Controller::Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
                       bool belongsToCommunity, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      sectionId_(std::move(sectionId)),
      chatId_(std::move(chatId)),
      belongsToCommunity_(belongsToCommunity),
      contactsService_(services.contactsService),
      chatService_(services.chatService) {}

void Controller::init() {
  if (!events_ || !connectionIds_.empty()) return;
  if (getChatDetails().chatType != services::chat::ChatType::OneToOne) return;
  backend::subscribeRows<Controller>(*events_, kContactRows, *this, lifetime_, connectionIds_);
}

void Controller::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
}

services::contacts::ContactsDto Controller::getContactById(std::string_view publicKey) const {
  if (!contactsService_) return {};
  return contactsService_->getContactById(publicKey);
}

}  // namespace modules::main::chat_section::chat_content
