/*
 * Reads the signal members that follow rules of their own, for the field tables that name these
 * functions as member readers. Each reader is given a JsonReader standing at the member's value
 * and, unless it throws, consumes that whole value even when its kind is not wanted, because the
 * surrounding walk goes on from where the reader stops. A wrong kind mostly gives an empty result;
 * the envelope ids are stricter and fail the signal.
 */
#include "backend/signals/community_signals.h"

#include "core/json/field_table.h"
#include "core/json/kept_list.h"
#include "core/json/reading.h"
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
    // The key is copied because the error path still needs the name after the value has been read.
    const std::string name(walk.key(scratch));
    // Taken before the element is read, so that after a failure partway leaveOut knows where the
    // element began.
    const ElementStart start(r);
    try {
      communities.push_back(toCommunityDto(readJsonNode(r)));
    } catch (const std::exception& error) {
      start.leaveOut(r, site, error, name);
    }
  }
}

namespace {

// One error of an extraction: both members are required.
struct ExtractionError {
  std::int64_t code = 0;
  std::string message;
};

constexpr auto describeRecord(RecordTag<ExtractionError>) {
  using R = ExtractionError;
  return record<R>("ExtractionError", field("code", &R::code).required(),
                   field("message", &R::message).required());
}

}  // namespace

void readExtractionErrors(JsonReader& r,
                          std::vector<std::pair<std::string, DiscordImportErrorDto>>& errors) {
  // Read into a local list first: if the reading throws, the caller's list is still as it was.
  std::vector<std::pair<std::string, ExtractionError>> read;
  readValue(r, read);
  errors.clear();
  for (auto& [name, error] : read)
    errors.emplace_back(std::move(name),
                        DiscordImportErrorDto{error.code, std::move(error.message)});
}

void readCountIfInteger(JsonReader& r, std::optional<std::int64_t>& count) {
  count.reset();
  if (peekValueKind(r) != JsonValueKind::Number) {
    skipValue(r);
    return;
  }
  count = readWholeNumber(r);
}

void readImagesIfObject(JsonReader& r, services::chat::Images& images) {
  const JsonNode tree = readJsonNode(r);
  images = tree.is_object() ? services::chat::toImages(tree) : services::chat::Images{};
}

void readTokenActionType(JsonReader& r, CommunityTokenActionType& action) {
  std::int64_t value = 0;
  readValue(r, value);
  // The range is checked on the 64-bit value before the cast to a one-byte enum: 257 would
  // otherwise wrap to 1 and pass as Airdrop. Outside 0 to 3 the caller's value stays.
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
  // A number outside 0 to 2 leaves the status untouched and, unlike an unknown token action, is
  // not logged.
  if (value >= 0 && value <= 2) status = static_cast<ReevaluationStatus>(value);
}

void readCommunityTokenTree(JsonReader& r, CommunityTokenDto& token) {
  readCommunityTokenDto(readJsonNode(r), token);
}

void readJsonText(JsonReader& r, std::string& text) {
  text = dumpText(readJsonNode(r));
}

}  // namespace backend::signals
