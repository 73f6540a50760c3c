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

void readCuratedCommunities(JsonReader& r, std::vector<CommunityDto>& communities) {
  communities.clear();
  if (peekValueKind(r) != JsonValueKind::Object) {
    skipValue(r);
    return;
  }
  const ListSite site{topics::signalsManager, "curated.communities.update", "communities"};
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    const std::string name(walk.key(scratch));
    const ElementStart start(r);
    try {
      communities.push_back(toCommunityDto(readJsonNode(r)));
    } catch (const std::exception& error) {
      start.leaveOut(r, site, error, name);
    }
  }
}

void readTextsIfArray(JsonReader& r, std::vector<std::string>& texts) {
  texts.clear();
  if (peekValueKind(r) != JsonValueKind::Array) {
    skipValue(r);
    return;
  }
  readValue(r, texts);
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

void readTokenActionType(JsonReader& r, CommunityTokenActionType& action) {
  std::int64_t value = 0;
  readValue(r, value);
  if (value >= 0 && value <= 3) {
    action = static_cast<CommunityTokenActionType>(value);
  } else {
    LOG_ERROR(topics::signalsManager, "CommunityTokenActionSignal: can't read actionType:", "error",
              "Can't convert int to enum");
  }
}

void readEnvelopeIds(JsonReader& r, std::vector<std::string>& ids) {
  ids.clear();
  const JsonValueKind kind = peekValueKind(r);
  if (kind == JsonValueKind::Null) {
    skipValue(r);
    return;
  }
  if (kind != JsonValueKind::Array) throw SignalFormatError("array expected for \"ids\"");
  readValue(r, ids);
}

void readReevaluationStatus(JsonReader& r, ReevaluationStatus& status) {
  std::int64_t value = 0;
  readValue(r, value);
  if (value >= 0 && value <= 2) status = static_cast<ReevaluationStatus>(value);
}

void readCommunityTokenTree(JsonReader& r, CommunityTokenDto& token) {
  readCommunityTokenDto(readJsonNode(r), token);
}

void readJsonText(JsonReader& r, std::string& text) {
  text = dumpText(readJsonNode(r));
}

}  // namespace backend::signals
