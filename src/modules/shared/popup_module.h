#pragma once

// A shared popup (authentication, signing, card management) for as long as QML shows it: its
// view ("View" in QML) and the card events its controller listens to. The main module is its
// parent and prepares and destroys it. The module keeps its subscriptions' ids and drops them
// when it is released, so no handler outlives it. UI thread only.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "dispatch/class_builder.h"
#include "dispatch/module_interface.h"
#include "modules/shared/screen.h"

namespace modules::shared {

// What a popup's view shows of the card: an empty state and no PIN attempts until the card
// flows fill them.
class PopupView : public ScreenView<dispatch::ModuleInterface> {
 public:
  using ScreenView::ScreenView;
  const std::string& getQuenletState() const { return quenletState_; }
  int getRemainingPinAttempts() const { return remainingPinAttempts_; }

 protected:
  // The one descriptor of every popup's view class ("View").
  template <class View>
  static dispatch::ClassInfo describe() {
    return dispatch::ClassBuilder<View>("View")
        .slot("getQuenletState", &View::getQuenletState)
        .slot("getRemainingPinAttempts", &View::getRemainingPinAttempts)
        .build();
  }

 private:
  std::string quenletState_;
  int remainingPinAttempts_ = 0;
};

template <class View>
class PopupModule : public LeafScreenModule<dispatch::ModuleInterface, View> {
 public:
  // Subscribes the card events in order; what they change in the view joins with the flows.
  PopupModule(std::shared_ptr<backend::EventEmitter> events,
              std::span<const std::string_view> cardEvents)
      : events_(std::move(events)) {
    for (const auto event : cardEvents) {
      connectionIds_.push_back(backend::newUuid());
      events_->on(event, connectionIds_.back(), lifetime_, [](const backend::ArgsPtr&) {});
    }
  }
  ~PopupModule() override { release(); }

  // The subscriptions go first, then the view and its variant. Later calls do nothing.
  void release() override {
    for (const auto& id : connectionIds_) events_->disconnect(id);
    connectionIds_.clear();
    LeafScreenModule<dispatch::ModuleInterface, View>::release();
  }
  const std::vector<backend::Uuid>& connectionIds() const { return connectionIds_; }

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::shared
