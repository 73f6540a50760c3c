#include "modules/main/chat_section/chat_content/controller.h"

#include <array>
#include <utility>

#include "modules/main/event_rows.h"
#include "services/contacts/event_args.h"

namespace modules::main::chat_section::chat_content {

namespace {

namespace contacts = services::contacts;

// The contact an event names, whichever record it carries.
std::string contactIdOf(const backend::ArgsPtr& args) {
  if (auto record = backend::argsAs<contacts::ContactArgs>(args)) return record->contactId;
  if (auto record = backend::argsAs<contacts::ContactRemovedArgs>(args)) return record->contactId;
  return {};
}

void onContactChanged(Controller& c, const backend::ArgsPtr& args) {
  if (contactIdOf(args) == c.chatId()) c.delegate().onMutualContactChanged();
}

constexpr std::array<EventRow<Controller>, 5> kContactRows = {{
    {contacts::kContactAdded, onContactChanged},
    {contacts::kContactRemoved, onContactChanged},
    {contacts::kContactBlocked, onContactChanged},
    {contacts::kContactUnblocked, onContactChanged},
    {contacts::kContactUpdated, onContactChanged},
}};

}  // namespace

Controller::Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
                       std::string sectionId, std::string chatId, bool belongsToCommunity,
                       std::shared_ptr<services::contacts::Service> contactsService,
                       std::shared_ptr<services::chat::Service> chatService)
    : delegate_(delegate),
      events_(std::move(events)),
      sectionId_(std::move(sectionId)),
      chatId_(std::move(chatId)),
      belongsToCommunity_(belongsToCommunity),
      contactsService_(std::move(contactsService)),
      chatService_(std::move(chatService)) {}

void Controller::init() {
  if (!events_ || !connectionIds_.empty()) return;
  if (getChatDetails().chatType != services::chat::ChatType::OneToOne) return;
  subscribeRows<Controller>(*events_, kContactRows, *this, lifetime_, connectionIds_);
}

void Controller::release() {
  if (events_) disconnectAll(*events_, connectionIds_);
}

services::contacts::ContactsDto Controller::getContactById(std::string_view publicKey) const {
  if (!contactsService_) return {};
  return contactsService_->getContactById(publicKey);
}

}  // namespace modules::main::chat_section::chat_content
