#include "modules/main/chat_section/view.h"

#include "dispatch/class_builder.h"
#include "modules/main/chat_section/io_interface.h"

namespace modules::main::chat_section {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("chatsLoadedChanged")
          .signal("requestToJoinStateChanged")
          .property("chatsLoaded", &V::getChatsLoaded, "chatsLoadedChanged")
          .property("requestToJoinState", &V::getRequestToJoinState, "requestToJoinStateChanged")
          .build();
  return info;
}

void View::load() {
  delegate_.viewDidLoad();
}

void View::chatsDidLoad() {
  dispatch::assignNotifying(*this, chatsLoaded_, true, "chatsLoadedChanged");
}

void View::setRequestToJoinState(RequestToJoinProgress state) {
  dispatch::assignNotifying(*this, requestToJoin_, state, "requestToJoinStateChanged");
}

}  // namespace modules::main::chat_section
