#pragma once

#include <cstdint>
#include <string>

#include "backend/subscriptions.h"
#include "modules/main/chat_section/chat_content/messages/io_interface.h"
#include "modules/shared/services.h"

namespace modules::main::chat_section::chat_content::messages {

// The message list's way to the services: its ids, the search under way and its page factor,
// and the 34 events the list follows, all held in one `Subscriptions` that `release` drops.
// Chat events are heard for its own chat only. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::string sectionId, std::string chatId,
             bool belongsToCommunity, shared::SharedServices services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Subscribes the list's events, once.
  void init();
  void release() { subscriptions_.clear(); }
  std::size_t subscriptionCount() const { return subscriptions_.size(); }

  ModuleInterface& delegate() { return delegate_; }
  const std::string& sectionId() const { return sectionId_; }
  const std::string& chatId() const { return chatId_; }
  bool belongsToCommunity() const { return belongsToCommunity_; }
  const shared::Services& services() const { return *services_; }

  // The message being searched for; empty when none.
  std::string searchedMessageId;
  // The page size's multiplier: 1 outside a search.
  std::int64_t loadingMessagesPerPageFactor = 1;

 private:
  ModuleInterface& delegate_;
  backend::Subscriptions subscriptions_;
  std::string sectionId_;
  std::string chatId_;
  bool belongsToCommunity_ = false;
  shared::SharedServices services_;
};

}  // namespace modules::main::chat_section::chat_content::messages
