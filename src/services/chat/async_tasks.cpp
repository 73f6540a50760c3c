/*
 * Carries the chat service's backend calls out as tasks. Each procedure decodes its argument from
 * text, makes its call inside a guard, and passes a result to finish along with the argument. A
 * raised failure becomes a result with its message under "error", so the receiving slot hears of
 * it in the same way as of a success. Sends and permission checks build their JSON here, while the
 * active chats go through a separate reader on the way.
 */
#include "services/chat/async_tasks.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "backend/chat.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/text_patterns.h"
#include "core/json/field_table.h"
#include "core/tasks/finish.h"
#include "dispatch/dos_api.h"
#include "dispatch/qvariant.h"
#include "global/text_helpers.h"
#include "services/chat/active_chats_reply.h"
#include "services/chat/dto/task_results.h"
#include "services/chat/task_args.h"
#include "services/community/dto/channel_permissions.h"

namespace services::chat {

using core::json::JsonNode;

namespace {

// An absent value becomes a default-made node, so the backend helpers get an argument in its
// position whether or not the task carried one.
JsonNode valueOr(const std::optional<JsonNode>& value) {
  return value ? *value : JsonNode();
}

// Writes a data URL's image to a file through the bridge; its path, or the failure.
std::string savedImagePath(const std::string& dataUrl) {
  std::string path =
      dispatch::takeBridgeText(dispatch::dosApi().dos_save_byte_image_to_file(dataUrl.c_str()));
  // Sending the rest would report the batch as sent with an image missing.
  if (path.empty()) throw core::ValueError("the image of a data URL could not be saved");
  return path;
}

// Shared by messages and images, so that both give the same result. The argument type needs a
// chatId and whatever finish asks of it.
template <class Arg>
void finishSend(const Arg& arg, const backend::RpcResponse& response) {
  const JsonNode result = {
      {"response", backend::rpcResponseToJson(response)}, {"chatId", arg.chatId}, {"error", ""}};
  core::tasks::finish(arg, result);
}

}  // namespace

void asyncGetActiveChatsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetActiveChatsTaskArg(argEncoded);
  // Without a decoded argument there is nothing to finish with, so the task ends here. The other
  // procedures do the same.
  if (!arg) return;
  // The chats go on as the backend wrote them, and are read here once into the records the
  // slot puts in its table.
  backend::finishGuardedReadAhead(
      *arg,
      [] {
        auto response =
            backend::callPrivateRPC<core::json::RawValue>(global::tevuextMethod("activeChats"));
        return ActiveChatsResult{std::move(response.result), std::move(response.error)};
      },
      readActiveChatsReply);
}

void asyncSendMessageTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncSendMessageTaskArg(argEncoded);
  if (!arg) return;
  // The failure result repeats the chat id, so the slot can tell which chat the failed send
  // belonged to.
  backend::guarded(
      [&] {
        finishSend(*arg, backend::sendChatMessage(
                             arg->chatId, arg->processedMsg, arg->replyTo, arg->contentType,
                             arg->preferredUsername, valueOr(arg->standardLinkPreviews),
                             valueOr(arg->mirvokLinkPreviews), valueOr(arg->paymentRequests),
                             arg->communityId, "", "0"));
      },
      [&](const std::string& message) {
        core::tasks::finish(*arg, JsonNode{{"error", message}, {"chatId", arg->chatId}});
      });
}

void asyncSendImagesTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncSendImagesTaskArg(argEncoded);
  if (!arg) return;
  backend::guarded(
      [&] {
        // The list of images is itself JSON text inside the argument. Text that does not decode as
        // an array of strings raises within the guard and ends as a failure result, with nothing
        // sent.
        const auto entries = core::json::decode<std::vector<std::string>>(
            arg->imagePathsJson, core::json::DecodeSetting::strictKeys);
        std::vector<std::string> paths;
        paths.reserve(entries.size());
        // Plain paths pass unchanged and data URLs are replaced by the path of the file written
        // for them, in the order given. All paths are settled before the one send below, so a
        // raise at any entry means that no image of the batch is sent.
        for (const auto& entry : entries)
          paths.push_back(backend::isBase64DataUrl(entry) ? savedImagePath(entry) : entry);
        finishSend(*arg, backend::sendImages(
                             arg->chatId, paths, arg->msg, arg->replyTo, arg->preferredUsername,
                             valueOr(arg->standardLinkPreviews), valueOr(arg->mirvokLinkPreviews),
                             valueOr(arg->paymentRequests)));
      },
      [&](const std::string& message) {
        core::tasks::finish(*arg, JsonNode{{"error", message}, {"chatId", arg->chatId}});
      });
}

void asyncCheckChannelPermissionsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncCheckChannelPermissionsTaskArg(argEncoded);
  if (!arg) return;
  // Declared outside the guard because either branch fills it, and the single finish at the end
  // sends whichever was made.
  JsonNode result;
  backend::guarded(
      [&] {
        const JsonNode request = {{"communityId", arg->communityId}, {"chatId", arg->chatId}};
        // The parameters are a list holding one request object; naming the array explicitly keeps
        // the braces from being read in another way.
        const auto response = backend::callPrivateRPC(
            global::tevuextMethod("checkCommunityChannelPermissions"), JsonNode::array({request}));
        result = {{"response", response.result},
                  {"communityId", arg->communityId},
                  {"chatId", arg->chatId},
                  {"error", ""}};
      },
      [&](const std::string& message) {
        // This form has no "response" member, so a slot has to look at "error" before it reads the
        // response.
        result = {{"communityId", arg->communityId}, {"chatId", arg->chatId}, {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

void asyncCheckAllChannelsPermissionsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncCheckAllChannelsPermissionsTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result;
  backend::guarded(
      [&] {
        const JsonNode request = {{"communityId", arg->communityId}, {"addresses", arg->addresses}};
        const auto response =
            backend::callPrivateRPC(global::tevuextMethod("checkAllCommunityChannelsPermissions"),
                                    JsonNode::array({request}));
        // The reply is read into typed records and written out again, so a member the reader does
        // not know does not reach the slot, unlike in the single-channel check above, which passes
        // the result on untouched.
        const auto checks = community::toCheckAllChannelsPermissionsResponseDto(response.result);
        // Made an object from the start, so that a reply without channels gives an empty object
        // and not null.
        JsonNode channels = JsonNode::object();
        // Keyed by chat id: a check for channel "c" becomes the member "c" with its two permission
        // results.
        for (const auto& [chatId, check] : checks.channels) {
          channels[chatId] = {
              {"viewOnlyPermissions", permissionCheckResultToJson(check.viewOnlyPermissions)},
              {"viewAndPostPermissions",
               permissionCheckResultToJson(check.viewAndPostPermissions)}};
        }
        result = {{"response", {{"channels", std::move(channels)}}},
                  {"communityId", arg->communityId},
                  {"error", ""}};
      },
      [&](const std::string& message) {
        // No chat id here, since the check covers the whole community.
        result = {{"communityId", arg->communityId}, {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

}  // namespace services::chat
