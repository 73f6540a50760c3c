#include "backend/signals/message_signal.h"

#include <algorithm>

#include "core/json/kept_list.h"
#include "core/logging/log.h"

namespace backend::signals {

using namespace core::json;

namespace topics = core::logging::topics;

// Chat id -> ids: the value of each chat must be an array; a chat whose value is not one is
// logged and left out.
void readDeletedMessages(JsonReader& r, DeletedMessages& out) {
  if (peekValueKind(r) != JsonValueKind::Object)
    throw SignalFormatError("object expected for \"deletedMessages\"");
  const ListSite site{topics::signalsManager, "messages.new", "deletedMessages"};
  DeletedMessages chats;
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    std::string chatId(walk.key(scratch));
    const ElementStart start(r);
    try {
      if (peekValueKind(r) != JsonValueKind::Array)
        throw SignalFormatError("array expected for \"" + chatId + "\"");
      std::vector<std::string> ids;
      readValue(r, ids);
      // A repeated chat keeps its first place and takes the last ids.
      auto known = std::find_if(chats.begin(), chats.end(),
                                [&](const auto& chat) { return chat.first == chatId; });
      if (known != chats.end()) {
        known->second = std::move(ids);
      } else {
        chats.emplace_back(std::move(chatId), std::move(ids));
      }
    } catch (const std::exception& error) {
      start.leaveOut(r, site, error, chatId);
    }
  }
  out = std::move(chats);
}

void readCurrentStatus(JsonReader& r, std::vector<services::chat::StatusUpdateDto>& out) {
  out.assign(1, services::chat::toStatusUpdateDto(readJsonNode(r)));
}

void readIdentityImages(JsonReader& r, services::contacts::ContactImages& out) {
  out = services::contacts::toContactImages(readJsonNode(r));
}

void readMessageEvent(JsonReader& r, MessageSignal& out) {
  if (peekValueKind(r) != JsonValueKind::Object)
    throw SignalFormatError("object expected for \"event\"");
  readRecordValue(r, out);
  // Only the messages that are kept are announced.
  for (const auto& message : out.messages)
    LOG_INFO(topics::signalsManager, "received", "signal", "messages.new", "messageID", message.id);
}

std::shared_ptr<MessageSignal> MessageSignal::fromEvent(const JsonNode& signal) {
  auto out = std::make_shared<MessageSignal>();
  const JsonNode* event = member(signal, "event");
  if (event == nullptr) return out;
  const std::string text = compactText(*event);
  auto stream = core::streams::newMemoryInputStream(text);
  JsonReader r(stream, decodeFlags(DecodeSetting::strictText));
  const ListOrigin origin{topics::signalsManager, "messages.new"};
  r.origin = &origin;
  readMessageEvent(r, *out);
  return out;
}

}  // namespace backend::signals
