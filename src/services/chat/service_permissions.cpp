// Channel permission checks: posted here, answered at the two slots.
#include <exception>

#include "backend/guarded.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/chat/async_tasks.h"
#include "services/chat/dto/permission_check_reply.h"
#include "services/chat/service.h"
#include "services/chat/task_args.h"
#include "services/community/dto/channel_permissions.h"

namespace services::chat {

namespace topics = core::logging::topics;
using core::json::JsonNode;

// The slot is given by name as text, so renaming `onAsyncCheckChannelPermissionsDone` means
// changing this string too; the compiler doesn't tie them together.
void Service::asyncCheckChannelPermissions(std::string_view communityId, std::string_view chatId) {
  auto arg = dispatch::taskArgFor<AsyncCheckChannelPermissionsTaskArg>(
      *this, &asyncCheckChannelPermissionsTask, "onAsyncCheckChannelPermissionsDone");
  // The ids are copied into the argument because the task runs on the pool, where the caller's
  // views may no longer be valid.
  arg.communityId = std::string(communityId);
  arg.chatId = std::string(chatId);
  core::tasks::start(*threadpool_, arg);
}

// Checks a whole community for the given addresses, and its outcome comes back to a separate slot
// that announces failures as well as results.
void Service::asyncCheckAllChannelsPermissions(std::string_view communityId,
                                               const std::vector<std::string>& addresses) {
  auto arg = dispatch::taskArgFor<AsyncCheckAllChannelsPermissionsTaskArg>(
      *this, &asyncCheckAllChannelsPermissionsTask, "onAsyncCheckAllChannelsPermissionsDone");
  arg.communityId = std::string(communityId);
  arg.addresses = addresses;
  core::tasks::start(*threadpool_, arg);
}

// A failed check of a single channel is only logged; no event tells the listeners, unlike in the
// slot for all channels.
void Service::onAsyncCheckChannelPermissionsDone(const std::string& rpcResponse) {
  backend::guarded(
      [&] {
        const JsonNode result = backend::readJsonValue(rpcResponse);
        PermissionCheckReply reply = toPermissionCheckReply(result);
        // An error reported by the task ends the slot before "response" is read.
        if (!reply.error.empty()) {
          LOG_ERROR(topics::chatService, "Error checking community channel permissions", "msg",
                    reply.error);
          return;
        }
        auto args = std::make_shared<CheckChannelPermissionsResponseArgs>();
        // The ids can be moved out because `reply` is not used again; the permissions themselves
        // are read from `result`.
        args->communityId = std::move(reply.communityId);
        args->chatId = std::move(reply.chatId);
        args->checkChannelPermissionsResponse =
            toCheckChannelPermissionsResponseDto(core::json::required(result, "response"));
        backend::emit(*events_, checkChannelPermissionsResponse, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::chatService, "error checking all channel permissions: ", "errMsg", text);
      });
}

void Service::onAsyncCheckAllChannelsPermissionsDone(const std::string& rpcResponse) {
  JsonNode result;
  // Declared outside the guarded body so that the failure handler can name the community.
  std::string communityId;
  backend::guarded(
      [&] {
        result = backend::readJsonValue(rpcResponse);
        const PermissionCheckReply reply = toPermissionCheckReply(result);
        // Taken before the error is tested, so a check that the task reports as failed is
        // announced with its community. If the text can't be read at all, the id is still empty
        // and the failure event carries it so.
        communityId = reply.communityId;
        // Thrown to reach the handler below, so that a reported error and an unreadable reply are
        // logged and announced in one place.
        if (!reply.error.empty()) throw backend::RpcException(reply.error);
        auto args = std::make_shared<CheckAllChannelsPermissionsResponseArgs>();
        args->communityId = communityId;
        args->checkAllChannelsPermissionsResponse =
            community::toCheckAllChannelsPermissionsResponseDto(
                core::json::required(result, "response"));
        backend::emit(*events_, checkAllChannelsPermissionsResponse, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::chatService, "error checking all channels permissions: ", "errMsg", text);
        // Whoever asked for the check gets one of two events: the result above or this failure,
        // which carries the error text.
        auto failed = std::make_shared<CheckChannelsPermissionsErrorArgs>();
        failed->communityId = communityId;
        failed->error = text;
        backend::emit(*events_, checkAllChannelsPermissionsFailed, failed);
      });
}

}  // namespace services::chat
