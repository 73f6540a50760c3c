#include "backend/signals/community_signals.h"

#include "core/json/kept_list.h"
#include "core/logging/log.h"

namespace backend::signals {

using namespace core::json;

using namespace services::community;
namespace topics = core::logging::topics;

std::string_view enumName(ReevaluationStatus value) {
  switch (value) {
    case ReevaluationStatus::None:
      return "None";
    case ReevaluationStatus::InProgress:
      return "InProgress";
    case ReevaluationStatus::Done:
      return "Done";
  }
  return {};
}

std::string_view enumName(CommunityTokenActionType value) {
  switch (value) {
    case CommunityTokenActionType::Unknown:
      return "Unknown";
    case CommunityTokenActionType::Airdrop:
      return "Airdrop";
    case CommunityTokenActionType::Burn:
      return "Burn";
    case CommunityTokenActionType::RemoteDestruct:
      return "RemoteDestruct";
  }
  return {};
}

std::shared_ptr<CuratedCommunitiesSignal> CuratedCommunitiesSignal::fromEvent(
    const JsonNode& signal) {
  auto out = std::make_shared<CuratedCommunitiesSignal>();
  out->signalType = SignalType::CuratedCommunitiesUpdate;
  const JsonNode& ev = required(signal, "event");
  const JsonNode& communities = required(ev, "communities");
  if (communities.is_object()) {
    for (const auto& [name, value] : communities.items()) {
      // A community that cannot be read is left out; the directory keeps the others.
      try {
        out->communities.push_back(toCommunityDto(value));
      } catch (const core::Error& error) {
        core::json::logElementLeftOut(
            {topics::signalsManager, "curated.communities.update", "communities"}, name, error);
      }
    }
  }
  out->unknownCommunities = textListIfArray(required(ev, "unknownCommunities"));
  return out;
}

std::shared_ptr<HistoryArchivesSignal> HistoryArchivesSignal::fromEvent(const JsonNode& signal) {
  auto out = std::make_shared<HistoryArchivesSignal>();
  const JsonNode& ev = required(signal, "event");
  out->communityId = optText(ev, "communityId");
  out->begin = optInt(ev, "from");
  out->to = optInt(ev, "to");
  return out;
}

std::shared_ptr<DiscordCategoriesAndChannelsExtractedSignal>
DiscordCategoriesAndChannelsExtractedSignal::fromEvent(const JsonNode& signal) {
  auto out = std::make_shared<DiscordCategoriesAndChannelsExtractedSignal>();
  out->signalType = SignalType::CommunityDiscordCategoriesAndChannelsExtracted;
  const JsonNode& ev = required(signal, "event");

  const JsonNode& categories = required(ev, "discordCategories");
  if (categories.is_array()) {
    for (const auto& element : categories) {
      auto& category = out->categories.emplace_back();
      category.id = optText(element, "id");
      category.name = optText(element, "name");
    }
  }
  const JsonNode& channels = required(ev, "discordChannels");
  if (channels.is_array()) {
    for (const auto& element : channels) {
      auto& channel = out->channels.emplace_back();
      channel.id = optText(element, "id");
      channel.categoryId = optText(element, "categoryId");
      channel.name = optText(element, "name");
      channel.description = optText(element, "topic");
      channel.filePath = optText(element, "filePath");
    }
  }
  out->oldestMessageTimestamp = optInt(ev, "oldestMessageTimestamp");
  if (const JsonNode* count = member(ev, "errorsCount");
      count != nullptr && count->is_number_integer())
    out->errorsCount = count->get<std::int64_t>();

  const JsonNode& errors = required(ev, "errors");
  if (errors.is_object()) {
    for (const auto& [name, error] : errors.items()) {
      // Names are unique here: the parser already kept one member per name. An error without
      // its code or message is left out alone.
      try {
        out->errors.emplace_back(
            name, DiscordImportErrorDto{reqInt(error, "code"), reqText(error, "message")});
      } catch (const core::Error& failure) {
        core::json::logElementLeftOut(
            {topics::signalsManager, "community.discordCategoriesAndChannelsExtracted", "errors"},
            name, failure);
      }
    }
  }
  return out;
}

namespace {

template <class Record>
void readProgressCommon(const JsonNode& progress, Record& out) {
  out.progress = optFloat(progress, "progress");
  out.errorsCount = optInt(progress, "errorsCount");
  out.warningsCount = optInt(progress, "warningsCount");
  out.stopped = optBool(progress, "stopped");
  out.totalChunksCount = optInt(progress, "totalChunksCount");
  out.currentChunk = optInt(progress, "currentChunk");
}

template <class Record>
void readTasks(const JsonNode& progress, Record& out) {
  const JsonNode& tasks = required(progress, "tasks");
  if (!tasks.is_array()) return;
  for (const auto& task : tasks) out.tasks.push_back(toDiscordImportTaskProgress(task));
}

}  // namespace

std::shared_ptr<DiscordCommunityImportProgressSignal>
DiscordCommunityImportProgressSignal::fromEvent(const JsonNode& signal) {
  auto out = std::make_shared<DiscordCommunityImportProgressSignal>();
  out->signalType = SignalType::CommunityDiscordCommunityImportProgress;
  const JsonNode& progress = required(required(signal, "event"), "importProgress");
  if (!progress.is_object()) return out;
  out->communityId = optText(progress, "communityId");
  out->communityName = optText(progress, "communityName");
  readProgressCommon(progress, *out);
  const JsonNode& images = required(progress, "communityImages");
  if (images.is_object()) out->communityImages = services::chat::toImages(images);
  readTasks(progress, *out);
  return out;
}

std::shared_ptr<DiscordChannelImportProgressSignal> DiscordChannelImportProgressSignal::fromEvent(
    const JsonNode& signal) {
  auto out = std::make_shared<DiscordChannelImportProgressSignal>();
  out->signalType = SignalType::CommunityDiscordChannelImportProgress;
  const JsonNode& progress = required(required(signal, "event"), "importProgress");
  if (!progress.is_object()) return out;
  out->channelId = optText(progress, "channelId");
  out->channelName = optText(progress, "channelName");
  readProgressCommon(progress, *out);
  readTasks(progress, *out);
  return out;
}

std::shared_ptr<CommunityTokenActionSignal> CommunityTokenActionSignal::fromEvent(
    const JsonNode& signal) {
  auto out = std::make_shared<CommunityTokenActionSignal>();
  out->signalType = SignalType::CommunityTokenCommunityTokenAction;
  const JsonNode& ev = required(signal, "event");
  if (const JsonNode* token = member(ev, "communityToken"))
    readCommunityTokenDto(*token, out->communityToken);
  std::int64_t action = optInt(ev, "actionType");
  if (action >= 0 && action <= 3) {
    out->actionType = static_cast<CommunityTokenActionType>(action);
  } else {
    LOG_ERROR(topics::signalsManager, "CommunityTokenActionSignal: can't read actionType:", "error",
              "Can't convert int to enum");
  }
  return out;
}

namespace {

template <class Record>
std::shared_ptr<Record> readEnvelope(const JsonNode& signal, SignalType type) {
  auto out = std::make_shared<Record>();
  out->signalType = type;
  const JsonNode& ev = required(signal, "event");
  if (ev.is_null()) return out;
  const JsonNode* ids = member(objectOf(ev, "event"), "ids");
  if (ids == nullptr || ids->is_null()) return out;
  out->messageIds = textList(*ids, "ids");
  return out;
}

}  // namespace

std::shared_ptr<EnvelopeSentSignal> EnvelopeSentSignal::fromEvent(const JsonNode& signal) {
  return readEnvelope<EnvelopeSentSignal>(signal, SignalType::EnvelopeSent);
}

std::shared_ptr<EnvelopeExpiredSignal> EnvelopeExpiredSignal::fromEvent(const JsonNode& signal) {
  return readEnvelope<EnvelopeExpiredSignal>(signal, SignalType::EnvelopeExpired);
}

}  // namespace backend::signals
