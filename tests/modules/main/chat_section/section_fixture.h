#pragma once

// The chat and message services over the stand-in (ChatTest) with the chat section's classes
// declared, and the services a section module is built over.

#include "chat_fixture.h"
#include "global/global_singleton.h"
#include "global/loader_deactivator.h"
#include "modules/main/chat_section/chat_content/chat_details.h"
#include "modules/main/chat_section/chat_content/messages/view.h"
#include "modules/main/chat_section/chat_content/view.h"
#include "modules/main/chat_section/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/section_services.h"

namespace modules::main::chat_section::testing {

// The main module a section reports to: it keeps the badges it is told and answers which
// section is active; the rest it takes silently.
class SectionParent : public main::ModuleInterface {
 public:
  void chatSectionDidLoad() override {}
  void communitySectionDidLoad() override {}
  void onActiveChatChange(std::string_view, std::string_view) override {}
  void onDeactivateChatLoader(std::string_view, std::string_view) override {}
  void onNotificationsUpdated(std::string_view sectionId, bool hasUnreadMessages,
                              std::int64_t notificationCount) override {
    badges.push_back(std::string(sectionId) + (hasUnreadMessages ? " unread " : " read ") +
                     std::to_string(notificationCount));
  }
  std::string getActiveSectionId() override { return activeSectionId; }
  std::vector<std::string> badges;
  std::string activeSectionId;
};

// A text message of the chat at this clock (its timestamp too), "text <id>".
inline services::chat::MessageDto message(const std::string& id, const std::string& chatId,
                                          std::int64_t clock, const std::string& from = "") {
  services::chat::MessageDto m;
  m.id = id;
  m.chatId = chatId;
  m.localChatId = chatId;
  m.from = from;
  m.text = "text " + id;
  m.contentType = services::chat::ContentType::Message;
  m.clock = clock;
  m.timestamp = clock;
  return m;
}

class SectionTest : public services::chat::testing::ChatTest {
 protected:
  void SetUp() override {
    declare(View::staticClassInfo());
    declare(chat_content::ChatDetails::staticClassInfo());
    declare(chat_content::View::staticClassInfo());
    declare(chat_content::messages::View::staticClassInfo());
    ChatTest::SetUp();
    // The queue of loaded chat views is the process's: every case starts with none.
    global::loaderDeactivatorInstance()->keepInMemory.clear();
  }
  // The fixture's bus and services; no community service.
  SectionServices sectionServices() const {
    SectionServices services;
    services.events = bus;
    services.settingsService = settingsService;
    services.contactsService = service;
    services.chatService = chatService;
    services.messageService = messageService;
    return services;
  }
};

}  // namespace modules::main::chat_section::testing
