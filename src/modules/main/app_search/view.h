#pragma once

#include <memory>

#include "dispatch/qvariant.h"
#include "modules/main/app_search/chat_search_model.h"
#include "modules/main/app_search/io_interface.h"
#include "modules/main/app_search/location_menu_model.h"
#include "modules/main/app_search/search_result_model.h"
#include "modules/shared/screen.h"

namespace modules::main::app_search {

// The app search as QML sees it ("View"; QML reaches it through the main view): the results,
// the location menu and the chats it can point at; every slot goes to the module. It owns the
// three models. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  // Makes the bridge object, then the three models and the chat list's variant.
  void setup() override;
  // The models go first, then the view's own bridge object.
  void release() override;

  SearchResultModel& searchResultModel() { return *searchResultModel_; }
  LocationMenuModel& locationMenuModel() { return *locationMenuModel_; }
  ChatSearchModel& chatSearchModel() { return *chatSearchModel_; }
  // A fresh variant on every read.
  dispatch::QVariant getSearchResultModel() const {
    return dispatch::QVariant(*searchResultModel_);
  }
  dispatch::QVariant getLocationMenuModel() const {
    return dispatch::QVariant(*locationMenuModel_);
  }
  // Reading it builds nothing: the model builds at QML's first count.
  const dispatch::QVariant& getChatSearchModel() const { return chatSearchModelVariant_; }

  void appSearchCompleted() { emitSignal("appSearchCompleted"); }

 private:
  std::shared_ptr<SearchResultModel> searchResultModel_;
  std::shared_ptr<LocationMenuModel> locationMenuModel_;
  std::shared_ptr<ChatSearchModel> chatSearchModel_;
  dispatch::QVariant chatSearchModelVariant_;
};

}  // namespace modules::main::app_search
