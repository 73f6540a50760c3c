#pragma once

// The message list of one open chat as QML sees it (QML class "View"): its message model and
// its loading state. The messages module owns it; it owns the model. UI thread only.

#include <memory>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/shared/message_model.h"

namespace modules::main::chat_section::chat_content::messages {

class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Makes the bridge object, then the message model and its variant.
  void setup() override;
  // The model goes first, then the view's own bridge object.
  void release() override;

  shared::message_model::Model& model() { return *model_; }
  const dispatch::QVariant& getModel() const { return modelVariant_; }
  bool isLoading() const { return loading_; }
  bool getMessageSearchOngoing() const { return messageSearchOngoing_; }

  // Each assignment announces itself, changed or not.
  void setLoading(bool loading);

 private:
  std::shared_ptr<shared::message_model::Model> model_;
  dispatch::QVariant modelVariant_;
  bool loading_ = false;
  bool messageSearchOngoing_ = false;
};

}  // namespace modules::main::chat_section::chat_content::messages
