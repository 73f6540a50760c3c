#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/signals/message_signal.h"
#include "contacts_fixture.h"
#include "services/chat/service.h"
#include "services/message/service.h"
#include "services/token/service.h"

namespace services::chat::testing {

using core::json::JsonNode;
using services::contacts::testing::keyOf;
using services::testing::fake;
using Strings = std::vector<std::string>;

// A chat record in the backend's form.
JsonNode chatJson(const std::string& id, int chatType, bool active = true,
                  const std::string& communityId = "");
// A message record of a chat in the backend's form.
JsonNode messageJson(const std::string& id, const std::string& chatId, const std::string& from,
                     const std::string& text, std::int64_t clock);

// The chat and message services over the stand-in backend with a profile logged in, the
// contacts service they use, the recording fake bridge and a worker pool. Every event of the
// chat and message services is recorded by name (with the contacts service's events).
class ChatTest : public services::contacts::testing::ContactsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores the chats in the chat table as the backend's active-chats reply would.
  void storeChats(const std::vector<JsonNode>& chats);
  // Hands a "messages.new" of this event (the backend's form) to the chat service's handler.
  void signalMessagesNew(const JsonNode& event);
  // Delivers task results as they arrive until `count` have reached their slots (a result can
  // post the next task: a chat's first page asks for its pinned messages).
  void deliverResults(std::size_t count);
  // Stand-in calls of a JSON-RPC method since the last mark, with their params.
  std::vector<JsonNode> paramsOf(const std::string& method);
  // ERROR and WARN lines of the console that hold `text`.
  std::vector<std::string> logLines(const std::string& text);

  std::shared_ptr<token::Service> tokenService;
  std::shared_ptr<chat::Service> chatService;
  std::shared_ptr<message::Service> messageService;
};

}  // namespace services::chat::testing
