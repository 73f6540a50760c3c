#pragma once

// The events the main module announces on the bus, each with the record its emits carry: the
// section or chat to show, notifications and their clicks, the keychain's answers, and the end
// of the first loading after login.

#include <memory>
#include <string>
#include <string_view>

#include "backend/event.h"
#include "backend/urls_manager.h"
#include "modules/main/notification_details.h"
#include "services/wallet_account/event_args.h"

namespace modules::main {

inline constexpr backend::Event<"makeSectionChatActive", backend::ActiveSectionChatArgs>
    makeSectionChatActive;
inline constexpr backend::Event<"toggleSection", backend::SectionTypeArgs> toggleSection;
inline constexpr backend::Event<"osNotificationClicked", ClickedNotificationArgs>
    osNotificationClicked;
inline constexpr backend::Event<"displayWindowsOsNotification", NotificationArgs>
    displayWindowsOsNotification;
inline constexpr backend::Event<"displayAppNotification", NotificationArgs> displayAppNotification;
inline constexpr backend::Event<"playNotificationSound"> playNotificationSound;
inline constexpr backend::Event<"signalMainLoaded"> signalMainLoaded;
inline constexpr backend::Event<"keychainServiceSuccess",
                                services::wallet_account::PasswordProvidedArgs>
    keychainServiceSuccess;
inline constexpr backend::Event<"keychainServiceError", services::wallet_account::KeychainErrorArgs>
    keychainServiceError;
inline constexpr backend::Event<"keychainGetCredential"> keychainGetCredential;
inline constexpr backend::Event<"keychainStoreCredential",
                                services::wallet_account::PasswordProvidedArgs>
    keychainStoreCredential;

// Asks the main module to show the section and, when a chat is given, that chat at the message.
inline void emitMakeSectionChatActive(backend::EventEmitter& events, std::string_view sectionId,
                                      std::string_view chatId, std::string_view messageId) {
  auto args = std::make_shared<backend::ActiveSectionChatArgs>();
  args->sectionId = std::string(sectionId);
  args->chatId = std::string(chatId);
  args->messageId = std::string(messageId);
  backend::emit(events, makeSectionChatActive, args);
}

}  // namespace modules::main
