/*
 * Reads the reply in a single walk over its text, putting the chats straight into records. Members
 * other than the two it knows are skipped, and a top level that is not an object raises.
 */
#include "services/chat/active_chats_reply.h"

#include "core/json/kept_list.h"
#include "core/json/reading.h"
#include "core/json/typed_reader.h"
#include "core/logging/topics.h"
#include "core/streams/inputs.h"

namespace services::chat {

namespace {

namespace topics = core::logging::topics;

constexpr core::json::ListSite kActiveChats{topics::chatService, "activeChats", "chats"};

}  // namespace

ActiveChatsReply readActiveChatsReply(std::string_view text) {
  namespace json = core::json;
  using json::JsonValueKind;
  auto stream = core::streams::newMemoryInputStream(text);
  json::JsonReader r(stream, json::decodeFlags(json::DecodeSetting::lenientKinds));
  if (json::peekValueKind(r) != JsonValueKind::Object)
    throw json::SignalFormatError("object expected for \"active chats response\"");
  ActiveChatsReply reply;
  json::ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    const std::string_view key = walk.key(scratch);
    if (key == "chats") {
      reply.hasChats = true;
      // Cleared so that a repeated member replaces the earlier one and does not add to it.
      reply.chats.clear();
      const JsonValueKind kind = json::peekValueKind(r);
      // Null is not counted as another kind: null gives hasChats alone, a number gives both marks,
      // and neither gives chats.
      reply.chatsOfAnotherKind = kind != JsonValueKind::Null && kind != JsonValueKind::Array;
      if (kind == JsonValueKind::Array) {
        json::readKeptList(r, reply.chats, kActiveChats, readChatDto);
      } else {
        // An unwanted value must still be consumed, or the walk would not stand at the next key.
        json::skipValue(r);
      }
    } else if (key == "error") {
      reply.error.clear();
      if (json::peekValueKind(r) == JsonValueKind::String) {
        json::readString(r, reply.error);
      } else {
        json::skipValue(r);
      }
    } else {
      json::skipValue(r);
    }
  }
  return reply;
}

}  // namespace services::chat
