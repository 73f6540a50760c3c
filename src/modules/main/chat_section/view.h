#pragma once

// A chat section as QML sees it (QML class "View"). For now whether its chats have loaded and
// where the user's request to join stands; the chat list, categories and permissions join it
// with the chat section screen. The chat section module owns it. UI thread only.

#include <cstdint>

#include "dispatch/qobject_base.h"
#include "modules/main/chat_section/request_to_join_progress.h"

namespace modules::main::chat_section {

class ModuleInterface;

class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate) : delegate_(delegate) {}

  // Tells the module that its view has loaded.
  void load();

  bool getChatsLoaded() const { return chatsLoaded_; }
  // Once set, stays set; "chatsLoadedChanged" the first time.
  void chatsDidLoad();
  std::int64_t getRequestToJoinState() const { return static_cast<std::int64_t>(requestToJoin_); }
  RequestToJoinProgress requestToJoinState() const { return requestToJoin_; }
  // "requestToJoinStateChanged" only on change.
  void setRequestToJoinState(RequestToJoinProgress state);

 private:
  ModuleInterface& delegate_;
  bool chatsLoaded_ = false;
  RequestToJoinProgress requestToJoin_ = RequestToJoinProgress::None;
};

}  // namespace modules::main::chat_section
