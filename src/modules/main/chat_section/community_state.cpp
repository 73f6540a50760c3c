// A community section's state that the community service reports back: the community's
// metrics for the overview chart, its channels' permission checks, and a member it may not
// accept.
#include <algorithm>
#include <string>
#include <vector>

#include "core/json/text_parser.h"
#include "core/logging/log.h"
#include "modules/main/chat_section/module.h"
#include "modules/shared/token_permissions/check_results.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section {

namespace {

using core::json::JsonNode;
using services::community::CommunityMetricsDto;

// One JSON value as compact text (strings escaped).
std::string jsonText(const JsonNode& value) {
  return value.dump();
}

// The chart's text: members in this order, each name followed by ": ", members and array
// elements separated by ", ".
std::string metricsText(const CommunityMetricsDto& metrics) {
  // Builds the text by hand to keep the order and spacing fixed. An interval from 10 to 20 with
  // timestamps 12 and 15 and count 2 becomes {"startTimestamp": 10, "endTimestamp": 20,
  // "timestamps": [12, 15], "count": 2}; without intervals the array is written as [].
  std::string text = "{\"communityId\": " + jsonText(metrics.communityId) +
                     ", \"metricsType\": " + jsonText(core::json::enumText(metrics.metricsType)) +
                     ", \"intervals\": [";
  for (std::size_t i = 0; i < metrics.intervals.size(); ++i) {
    const auto& interval = metrics.intervals[i];
    if (i > 0) text += ", ";
    text += "{\"startTimestamp\": " + std::to_string(interval.startTimestamp) +
            ", \"endTimestamp\": " + std::to_string(interval.endTimestamp) + ", \"timestamps\": [";
    for (std::size_t t = 0; t < interval.timestamps.size(); ++t) {
      if (t > 0) text += ", ";
      text += std::to_string(interval.timestamps[t]);
    }
    text += "], \"count\": " + std::to_string(interval.count) + "}";
  }
  return text + "]}";
}

}  // namespace

// Gives no value on malformed text, after logging the parser's message. Callers must test the
// result before using it.
std::optional<JsonNode> readMetricsIntervals(std::string_view intervals) {
  std::string failure;
  auto parsed = core::json::parseJsonText(intervals, &failure);
  if (!parsed) {
    LOG_ERROR(core::logging::topics::chatSectionModule, "error reading the metrics intervals",
              "msg", failure);
  }
  return parsed;
}

// Only starts the collection; the figures come back with the metrics event, on which the
// controller calls setCommunityMetrics. Malformed intervals stop here, before the service is
// asked.
void Module::collectCommunityMetrics(services::community::CommunityMetricsType type,
                                     std::string_view intervals) {
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  const auto parsed = readMetricsIntervals(intervals);
  if (!parsed) return;
  communities->collectCommunityMetrics(controller_.sectionId(), type, *parsed);
}

void Module::collectCommunityMetricsMessagesTimestamps(std::string_view intervals) {
  collectCommunityMetrics(services::community::CommunityMetricsType::MessagesTimestamps, intervals);
}

void Module::collectCommunityMetricsMessagesCount(std::string_view intervals) {
  collectCommunityMetrics(services::community::CommunityMetricsType::MessagesCount, intervals);
}

void Module::setCommunityMetrics() {
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  // The entry of the section's community, whatever type the event named.
  const auto& table = communities->communityMetrics();
  const auto found = table.find(controller_.sectionId());
  // With no entry for the community the view gets the text of a default record, which replaces the
  // former chart instead of leaving it in place.
  view_->setCommunityMetrics(
      metricsText(found == table.end() ? CommunityMetricsDto{} : found->second));
}

// Folds a channel check's answer into the permission rows, then into the channel's row, and last
// works out again which channels are hidden. The order matters, because refreshHiddenChannels
// reads the model that the earlier steps have updated.
void Module::onCommunityCheckChannelPermissionsResponse(
    std::string_view chatId, const services::chat::CheckChannelPermissionsResponseDto& response) {
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  const auto community = communities->getCommunityById(controller_.sectionId());
  if (community.id.empty()) return;
  // Both kinds are applied, whatever the first one gave.
  const bool viewChanged = applyPermissionCheckResults(response.viewOnlyPermissions, community);
  const bool postChanged = applyPermissionCheckResults(response.viewAndPostPermissions, community);
  if ((viewChanged || postChanged) && controller_.isCommunitySection()) {
    // A channel missing from the community's list counts as neither gated nor locked. The rule for
    // locking is the same as in buildChatItem and must stay so, or a row would change its lock
    // when it is next rebuilt.
    const services::chat::ChatDto* own = nullptr;
    for (const auto& chat : community.chats)
      if (chat.id == chatId) own = &chat;
    const bool tokenGated = own != nullptr && own->tokenGated;
    view_->model().setRequiresPermissions(chatId, tokenGated);
    view_->model().setLocked(chatId, tokenGated && !(own != nullptr && own->canPost));
  }
  view_->model().clearPermissionsCheckOngoing(chatId);
  refreshHiddenChannels();
}

// Returns whether at least one permission row was rewritten. An answer is skipped when the
// community does not have the permission, when the model has no row for it, or when
// foldCheckResult yields nothing; a skipped one does not stop the rest.
bool Module::applyPermissionCheckResults(
    const services::chat::ViewOnlyOrViewAndPostPermissionsResponseDto& results,
    const services::community::CommunityDto& community) {
  auto& permissions = view_->tokenPermissionsModel();
  bool anyChanged = false;
  for (const auto& [permissionId, result] : results.permissions) {
    if (!community.tokenPermissions.contains(permissionId)) continue;
    const auto row = permissions.getItemById(permissionId);
    if (row.id.empty()) continue;
    auto folded = shared::token_permissions::foldCheckResult(row, result);
    if (!folded) continue;
    permissions.updateItem(permissionId, *folded);
    anyChanged = true;
  }
  return anyChanged;
}

// Tells the view whether no channel can be shown and moves the user off an active row that has
// become hidden. Category rows do not count as channels, so a model without channel rows also
// reports that all are hidden.
void Module::refreshHiddenChannels() {
  const Model& model = view_->model();
  const auto& rows = model.items();
  const auto firstVisible = std::find_if(rows.begin(), rows.end(), [](const ItemPtr& row) {
    return !isCategoryOf(*row) && isVisibleChannel(*row);
  });
  view_->setAllChannelsAreHiddenBecauseNotPermitted(firstVisible == rows.end());
  const auto active =
      std::find_if(rows.begin(), rows.end(), [](const ItemPtr& row) { return row->active; });
  // With no active row there is nothing to leave, and a privileged role stays on its row even if
  // it would be hidden from others.
  if (active == rows.end() || isPrivilegedRole((*active)->memberRole)) return;
  const Item& row = **active;
  // An active category is judged by the model through its row index. A channel must both fail
  // isVisibleChannel and lack canView, so one that may still be viewed stays open.
  const bool hidden =
      isCategoryOf(row)
          ? model.hiddenBecausePermissionsAreNotMet(static_cast<std::size_t>(active - rows.begin()))
          : !isVisibleChannel(row) && !row.canView;
  if (!hidden) return;
  setActiveItem(firstVisible == rows.end() ? std::string() : (*firstVisible)->id);
}

// Turns the member's key into a display name for the popup and passes the request id on unchanged.
// An absent service leaves its texts empty, and the signal is still sent.
void Module::onAcceptRequestToJoinFailedNoPermission(std::string_view memberPubKey,
                                                     std::string_view requestId) {
  const auto& services = controller_.services();
  const auto community = services.communityService
                             ? services.communityService->getCommunityById(controller_.sectionId())
                             : services::community::CommunityDto{};
  const std::string member =
      services.contactsService ? services.contactsService->getContactById(memberPubKey).displayName
                               : std::string();
  view_->emitOpenNoPermissionsToJoinPopupSignal(community.name, member, community.id, requestId);
}

}  // namespace modules::main::chat_section
