#pragma once

// What every screen's view and module share: the view tells its module once it has loaded, and
// the module owns its view together with the one QVariant that wraps it for QML.

#include <memory>
#include <string_view>
#include <utility>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "global/global_singleton.h"

namespace modules::shared {

// The base of a screen's view ("View" in QML): its module is its delegate and outlives it.
template <class Delegate>
class ScreenView : public dispatch::QObjectBase {
 public:
  explicit ScreenView(Delegate& delegate) : delegate_(delegate) {}

  // QML holds the view: the module hears that it has loaded.
  void load() { delegate_.viewDidLoad(); }
  // Where the view's forwarding slots go (ClassBuilder::forward).
  Delegate& delegate() const { return delegate_; }

 protected:
  Delegate& delegate_;
};

// A module's view and its variant, made together and released together (the view's bridge
// object first, then the variant). The released view object stays with the module until the
// module goes: the module may be inside one of the view's handlers right now, and whatever it
// still does to the view reaches nobody.
template <class View>
class OwnedView {
 public:
  template <class... A>
  explicit OwnedView(A&&... args)
      : view_(dispatch::make<View>(std::forward<A>(args)...)), variant_(*view_) {}
  OwnedView(const OwnedView&) = delete;
  OwnedView& operator=(const OwnedView&) = delete;
  ~OwnedView() { release(); }

  View& view() const { return *view_; }
  View* operator->() const { return view_.get(); }
  const dispatch::QVariant& variant() const { return variant_; }
  bool released() const { return released_; }

  void release() {
    if (released_) return;
    released_ = true;
    view_->release();
    variant_ = dispatch::QVariant();
  }

 private:
  std::shared_ptr<View> view_;
  dispatch::QVariant variant_;
  bool released_ = false;
};

// A screen module that owns one view and no submodules: it counts as loaded once its view has
// loaded, and then reports to its parent (`didLoad`). `Interface` is the screen's own module
// interface; the view is made with the module as its delegate.
template <class Interface, class View>
class LeafScreenModule : public Interface {
 public:
  LeafScreenModule() : view_(static_cast<Interface&>(*this)) {}

  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override {
    moduleLoaded_ = true;
    didLoad();
  }
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override { view_.release(); }

  View& view() const { return view_.view(); }

 protected:
  // QML sees the view under `name`.
  void publish(std::string_view name) {
    global::engineInstance()->setRootContextProperty(name, view_.variant());
  }
  void loadView() { view_->load(); }
  // The report to the parent, if the screen sends one.
  virtual void didLoad() {}

  OwnedView<View> view_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::shared
