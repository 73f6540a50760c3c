// Saving a token permission: the criteria QML hands over, resolved, go to the community service;
// criteria that cannot be saved end the save as a failed one.
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/logging/log.h"
#include "modules/main/chat_section/module.h"
#include "services/community/service.h"
#include "services/token/service.h"

namespace modules::main::chat_section {

using services::community::CommunityTokenPermissionDto;
using services::community::TokenPermissionState;
using services::community::TokenPermissionType;

// An empty permissionId means a new permission, any other id an edit. A completed call is not yet
// a saved permission: the save ends when onCommunityTokenPermissionCreationOrUpdateSucceeded or
// one of the failure handlers runs.
void Module::createOrEditCommunityTokenPermission(std::string_view permissionId, int permissionType,
                                                  std::string_view tokenCriteriaJson,
                                                  const std::vector<std::string>& channelIds,
                                                  bool isPrivate) {
  // Bad criteria go through the same handlers as a failure reported by the service. They clear the
  // in-progress flag, which the view set before calling this method, and set the error text.
  const auto failSave = [&] {
    if (permissionId.empty()) {
      onCommunityTokenPermissionCreationFailed(controller_.sectionId());
    } else {
      onCommunityTokenPermissionUpdateFailed(controller_.sectionId());
    }
  };
  CommunityTokenPermissionDto permission;
  permission.id = std::string(permissionId);
  permission.type = static_cast<TokenPermissionType>(permissionType);
  permission.isPrivate = isPrivate;
  permission.state = TokenPermissionState::Approved;
  // Only these two types are tied to channels. For the others the channel ids are dropped and
  // chatIds stays empty.
  if (permission.type == TokenPermissionType::View ||
      permission.type == TokenPermissionType::ViewAndPost)
    permission.chatIds = channelIds;

  const auto& services = controller_.services();
  PermissionCriteria read;
  try {
    read = readPermissionCriteria(tokenCriteriaJson, [&](const std::string& key) {
      return tokensOfKey(services.tokenService.get(), key);
    });
  } catch (const std::exception& error) {
    // A program fault is passed on and not presented to the user as a failed save.
    if (core::isProgramFault(error)) throw;
    // What QML sent cannot be saved: nothing is sent.
    LOG_ERROR(core::logging::topics::chatSectionModule, "the token permission cannot be saved",
              "methodName", "createOrEditCommunityTokenPermission", "errName",
              core::failureKind(error), "errDescription", core::failureText(error));
    failSave();
    return;
  }
  // An unknown key comes back as a value, not as an exception. One such key ends the whole save,
  // even if the other criteria were resolved.
  if (read.unexistingKey) {
    LOG_ERROR(core::logging::topics::chatSectionModule, "unexisting key: ", "key",
              *read.unexistingKey, "methodName", "createOrEditCommunityTokenPermission");
    failSave();
    return;
  }
  // Reached only when every criterion was read, so the service is not sent a partly filled
  // permission.
  permission.tokenCriteria = std::move(read.criteria);
  if (services.communityService)
    services.communityService->createOrEditCommunityTokenPermission(controller_.sectionId(),
                                                                    permission);
}

}  // namespace modules::main::chat_section
