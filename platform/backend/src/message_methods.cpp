// Reactions of the logged-in profile to the messages of its store (chat_store.h).
#include "chat_store.h"
#include "methods.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

// Takes one positional param and insists on a JSON string, so a wrong type is refused with -32602
// before the store is entered.
std::string textAt(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_string()) throw RpcFailure(-32602, "invalid params: a string expected");
  return value.get<std::string>();
}

// The new reaction first, then the message's others.
Json sendReaction(const Json& params) {
  const std::string chatId = textAt(params, 0);
  const std::string messageId = textAt(params, 1);
  const std::string emoji = textAt(params, 2);
  return withStore([&](Session& session) {
    const Json added =
        messenger::storeReaction(session, chatId, session.ownKey(), messageId, emoji);
    Json reactions = Json::array({added});
    // The other reactions are looked up under the chat id of the stored record, not under the
    // `chatId` the caller gave.
    const std::string localChatId = stringMember(added, "localChatId");
    // The stored reaction already stands at the front, so the list's own copy is skipped by id and
    // does not appear twice.
    for (const auto& reaction : messenger::reactionsOf(session, localChatId, messageId))
      if (stringMember(reaction, "id") != stringMember(added, "id")) reactions.push_back(reaction);
    return Json{{"emojiReactions", reactions}};
  });
}

}  // namespace

void addMessageMethods(MethodTable& table) {
  table["tevuext_sendEmojiReaction"] = sendReaction;
  table["tevuext_sendEmojiReactionRetraction"] = [](const Json& params) {
    const std::string reactionId = textAt(params, 0);
    return withStore([&](Session& session) {
      Json removed = messenger::removeReaction(session, reactionId, session.ownKey());
      // The flag is set on the record handed back, which tells the client that this entry is to be
      // taken away.
      removed["retracted"] = true;
      return Json{{"emojiReactions", Json::array({removed})}};
    });
  };
}

}  // namespace standin
