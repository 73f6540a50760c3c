/*
 * Exposes three strings to QML as properties that can be read, written and watched, and routes
 * every write through one helper. The class table ties each property to its slots and its signal
 * by name alone. A signal name passed by a setter must therefore match the one in the table, or
 * bindings on that property are not told of the change.
 */
#include "modules/main/chat_section/chat_content/input_area/preserved_properties.h"

#include "dispatch/class_builder.h"

namespace modules::main::chat_section::chat_content::input_area {

const dispatch::ClassInfo& PreservedProperties::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  using P = PreservedProperties;
  // Built on the first call and shared by all instances afterwards.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<P>("PreservedProperties")
          .signal("textChanged")
          .signal("replyMessageIdChanged")
          .signal("fileUrlsAndSourcesJsonChanged")
          .slot("setText", &P::setText, {"value"})
          .slot("getText", &P::getText)
          .slot("setReplyMessageId", &P::setReplyMessageId, {"value"})
          .slot("getReplyMessageId", &P::getReplyMessageId)
          .slot("setFileUrlsAndSourcesJson", &P::setFileUrlsAndSourcesJson, {"value"})
          .slot("getFileUrlsAndSourcesJson", &P::getFileUrlsAndSourcesJson)
          .property(
              PropertyDefinition{"text", MetaType::QString, "getText", "setText", "textChanged"})
          .property(PropertyDefinition{"replyMessageId", MetaType::QString, "getReplyMessageId",
                                       "setReplyMessageId", "replyMessageIdChanged"})
          .property(PropertyDefinition{"fileUrlsAndSourcesJson", MetaType::QString,
                                       "getFileUrlsAndSourcesJson", "setFileUrlsAndSourcesJson",
                                       "fileUrlsAndSourcesJsonChanged"})
          .build();
  return info;
}

void PreservedProperties::set(std::string& field, std::string_view value, const char* signal) {
  // Stopping on an equal value also ends write-back loops: a textChanged handler that sets the
  // same text again gets no second signal.
  if (field == value) return;
  // Stored before the signal, so a handler that calls the getter reads the new value.
  field = std::string(value);
  emitSignal(signal);
}

void PreservedProperties::setText(std::string_view value) {
  set(text_, value, "textChanged");
}

void PreservedProperties::setReplyMessageId(std::string_view value) {
  set(replyMessageId_, value, "replyMessageIdChanged");
}

void PreservedProperties::setFileUrlsAndSourcesJson(std::string_view value) {
  set(fileUrlsAndSourcesJson_, value, "fileUrlsAndSourcesJsonChanged");
}

}  // namespace modules::main::chat_section::chat_content::input_area
