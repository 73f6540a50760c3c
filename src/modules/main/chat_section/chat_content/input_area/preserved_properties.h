#pragma once

// What the composer keeps while the user switches chats (QML class "PreservedProperties"): the
// text as QML holds it, the message replied to and QML's description of the attached files. The
// client only stores the last two; it reads the text to make the composer's plain text. The
// composer's view owns it. UI thread only.

#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"

namespace modules::main::chat_section::chat_content::input_area {

class PreservedProperties : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Each setter stores a different value and announces it; the same value changes nothing.
  void setText(std::string_view value);
  const std::string& getText() const { return text_; }
  void setReplyMessageId(std::string_view value);
  const std::string& getReplyMessageId() const { return replyMessageId_; }
  void setFileUrlsAndSourcesJson(std::string_view value);
  const std::string& getFileUrlsAndSourcesJson() const { return fileUrlsAndSourcesJson_; }

 private:
  void set(std::string& field, std::string_view value, const char* signal);

  std::string text_;
  std::string replyMessageId_;
  std::string fileUrlsAndSourcesJson_ = "[]";
};

}  // namespace modules::main::chat_section::chat_content::input_area
