// A community section's state that the community service reports back: the community's
// metrics for the overview chart, and its channels' permission checks.
#include <string>

#include "core/json/text_parser.h"
#include "core/logging/log.h"
#include "modules/main/chat_section/module.h"
#include "services/community/service.h"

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

std::optional<JsonNode> readMetricsIntervals(std::string_view intervals) {
  std::string failure;
  auto parsed = core::json::parseJsonText(intervals, &failure);
  if (!parsed) {
    LOG_ERROR(core::logging::topics::chatSectionModule, "error reading the metrics intervals",
              "msg", failure);
  }
  return parsed;
}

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
  view_->setCommunityMetrics(
      metricsText(found == table.end() ? CommunityMetricsDto{} : found->second));
}

void Module::onCommunityCheckChannelPermissionsResponse(
    std::string_view chatId, const services::chat::CheckChannelPermissionsResponseDto& response) {
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  const auto community = communities->getCommunityById(controller_.sectionId());
  if (community.id.empty()) return;
  channelAccess_.apply(chatId, response, community);
  refreshHiddenChannels();
}

void Module::refreshHiddenChannels() {
  const auto& communities = controller_.services().communityService;
  const bool privileged =
      communities &&
      isPrivilegedRole(communities->getCommunityById(controller_.sectionId()).memberRole);
  view_->setAllChannelsAreHiddenBecauseNotPermitted(channelAccess_.allHidden(privileged));
  if (privileged) return;
  const ChannelAccess::Channel* active = channelAccess_.channel(controller_.activeItemId);
  if (active == nullptr || ChannelAccess::visible(*active)) return;
  setActiveItem(channelAccess_.firstVisibleId());
}

}  // namespace modules::main::chat_section
