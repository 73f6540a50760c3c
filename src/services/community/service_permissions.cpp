// Token permissions of a community: created, changed and deleted through the backend. The
// cache changes when the backend's community update comes back.
#include <exception>
#include <memory>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "core/streams/outputs.h"
#include "global/text_helpers.h"
#include "services/community/admin_events.h"
#include "services/community/service.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// Goes through text: the criteria are written into a memory stream by the DTO writer, then parsed
// back, because the request needs them as a JsonNode and the writer puts out JSON text.
JsonNode criteriaOf(const std::vector<TokenCriteriaDto>& criteria) {
  auto stream = core::streams::newMemoryOutputStream();
  core::json::JsonWriter w(stream, false, false);
  writeTokenCriteriaDtos(w, criteria);
  return backend::readJsonValue(core::streams::getOutput(stream));
}

}  // namespace

// An empty tokenPermission.id means create, a filled one means edit. With id "" the request has no
// permissionId and goes to the create method; with id "p1" it carries permissionId "p1" and goes
// to the edit method. The cache is not touched here.
void Service::createOrEditCommunityTokenPermission(
    std::string_view communityId, const CommunityTokenPermissionDto& tokenPermission) {
  const bool editing = !tokenPermission.id.empty();
  // Filled before the guarded call because both the success and the failure event send it. It
  // holds the permission as the caller passed it, so after a create its id is still empty.
  auto args = std::make_shared<CommunityTokenPermissionArgs>();
  args->communityId = std::string(communityId);
  args->tokenPermission = tokenPermission;
  backend::guarded(
      [&] {
        JsonNode request = JsonNode::object();
        request["communityId"] = std::string(communityId);
        if (editing) request["permissionId"] = tokenPermission.id;
        request["type"] = static_cast<std::int64_t>(tokenPermission.type);
        request["tokenCriteria"] = criteriaOf(tokenPermission.tokenCriteria);
        JsonNode chatIds = JsonNode::array();
        for (const auto& id : tokenPermission.chatIds) chatIds.push_back(id);
        request["chat_ids"] = std::move(chatIds);
        request["isPrivate"] = tokenPermission.isPrivate;
        const auto reply = backend::callPrivateRPC(
            global::tevuextMethod(editing ? "editCommunityTokenPermission"
                                          : "createCommunityTokenPermission"),
            JsonNode::array({std::move(request)}));
        // A reply without a result counts as a failure. The throw skips the success event and
        // hands over to the error handler below.
        if (reply.result.is_null())
          throw backend::RpcException(
              "No result returned from create/edit community token permission");
        backend::emit(*events_, communityTokenPermissionCreationOrUpdateSucceeded, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error creating/editing community token permission",
                  "msg", text);
        // Both failure events carry the same arguments; only the event differs. EventOf on one
        // branch gives the conditional a common type.
        backend::emit(*events_,
                      editing ? backend::EventOf<CommunityTokenPermissionArgs>(
                                    communityTokenPermissionUpdateFailed)
                              : communityTokenPermissionCreationFailed,
                      args);
      });
}

void Service::deleteCommunityTokenPermission(std::string_view communityId,
                                             std::string_view permissionId) {
  auto failed = std::make_shared<CommunityTokenPermissionArgs>();
  failed->communityId = std::string(communityId);
  failed->tokenPermission.id = std::string(permissionId);
  // Both lambdas return bool, so a failed call and a null result both come out as false and share
  // the failure event below.
  const bool deleted = backend::guarded(
      [&] {
        const JsonNode request = {{"communityId", std::string(communityId)},
                                  {"permissionId", std::string(permissionId)}};
        const auto reply = backend::callPrivateRPC(
            global::tevuextMethod("deleteCommunityTokenPermission"), JsonNode::array({request}));
        return !reply.result.is_null();
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error deleting community token permission", "msg",
                  text);
        // Set only when the call threw. A null result leaves the error text as it was created, so
        // listeners can't count on a reason being present.
        failed->error = text;
        return false;
      });
  if (deleted) return;
  // A refused deletion is reported too, so that the screen can undo its change.
  backend::emit(*events_, communityTokenPermissionDeletionFailed, failed);
}

}  // namespace services::community
