#pragma once

// The message list of one open chat as QML sees it (QML class "View"): its loading state. The
// messages module owns it. UI thread only.

#include "dispatch/qobject_base.h"

namespace modules::main::chat_section::chat_content::messages {

class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  bool isLoading() const { return loading_; }
  bool getMessageSearchOngoing() const { return messageSearchOngoing_; }

  // Each assignment announces itself, changed or not.
  void setLoading(bool loading);

 private:
  bool loading_ = false;
  bool messageSearchOngoing_ = false;
};

}  // namespace modules::main::chat_section::chat_content::messages
