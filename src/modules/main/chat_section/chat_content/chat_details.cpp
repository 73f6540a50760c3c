#include "modules/main/chat_section/chat_content/chat_details.h"

#include "dispatch/class_builder.h"

namespace modules::main::chat_section::chat_content {

const dispatch::ClassInfo& ChatDetails::staticClassInfo() {
  using C = ChatDetails;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<C>("ChatDetails")
          .signal("activeChanged")
          .signal("isMutualContactChanged")
          .property("id", &C::getId, "")
          .property("type", &C::getType, "")
          .property("active", &C::getActive, "activeChanged")
          .property("isContact", &C::getIsContact, "isMutualContactChanged")
          .build();
  return info;
}

void ChatDetails::setIdentity(std::string_view id, std::int64_t type) {
  id_ = std::string(id);
  type_ = type;
}

void ChatDetails::setActive(bool active) {
  dispatch::assignNotifying(*this, active_, active, "activeChanged");
}

}  // namespace modules::main::chat_section::chat_content

namespace modules::main::chat_section::chat_content {

void ChatDetails::setIsContact(bool isContact) {
  dispatch::assignNotifying(*this, isContact_, isContact, "isMutualContactChanged");
}

}  // namespace modules::main::chat_section::chat_content
