#pragma once

#include <memory>

#include "dispatch/qvariant.h"
#include "modules/main/app_search/chat_search_model.h"
#include "modules/main/app_search/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::app_search {

// The app search as QML sees it ("View"; QML reaches it through the main view): the chats it
// can point at. It owns the chat search model. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  // Makes the bridge object, then the chat search model and its variant.
  void setup() override;
  // The model goes first, then the view's own bridge object.
  void release() override;

  ChatSearchModel& chatSearchModel() { return *chatSearchModel_; }
  // Reading it builds nothing: the model builds at QML's first count.
  const dispatch::QVariant& getChatSearchModel() const { return chatSearchModelVariant_; }

 private:
  std::shared_ptr<ChatSearchModel> chatSearchModel_;
  dispatch::QVariant chatSearchModelVariant_;
};

}  // namespace modules::main::app_search
