/*
 * Packs a chat id and message ids into one backend call, logs the reply and returns it unchanged.
 */
#include "services/settings/fill_gaps.h"

#include "core/logging/log.h"

namespace services::settings {

backend::RpcResponse fillGaps(std::string_view chatId, const std::vector<std::string>& messageIds) {
  backend::JsonNode ids = backend::JsonNode::array();
  for (const auto& id : messageIds) ids.push_back(id);
  // The ids stay nested: two give [chatId, [id1, id2]], none gives [chatId, []].
  auto reply = backend::callPrivateRPC("tevuext_fillGaps", backend::JsonNode::array({chatId, ids}));
  LOG_INFO(core::logging::topics::mailserver, "fillGaps", "rpc_method", "tevuext_fillGaps",
           "chatId", chatId, "messageIds", messageIds, "result", reply);
  return reply;
}

}  // namespace services::settings
