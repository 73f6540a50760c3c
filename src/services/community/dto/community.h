#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/signals/reading.h"

// The least of the community service's records that the backend signals need; the community
// service grows them to their full form.
namespace services::community {

struct CommunityDto {
  std::string id;
  std::string name;
};

struct CommunitySettingsDto {
  std::string id;
  bool historyArchiveSupportEnabled = false;
};

struct CommunityMembershipRequestDto {
  std::string id;
  std::string communityId;
  std::string publicKey;
};

struct CommunityTokenDto {
  std::string address;
  std::int64_t chainId = 0;
  std::string name;
  std::string symbol;
};

struct DiscordCategoryDto {
  std::string id;
  std::string name;
};

struct DiscordChannelDto {
  std::string id;
  std::string categoryId;
  std::string name;
  std::string description;
  std::string filePath;
};

struct DiscordImportErrorDto {
  std::int64_t code = 0;
  std::string message;
};

struct DiscordImportTaskProgress {
  std::string type;
  double progress = 0;
  std::vector<DiscordImportErrorDto> errors;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::string state;
};

inline void toCommunityDto(const core::json::JsonNode& json, CommunityDto& out) {
  using namespace backend::signals;
  out.id = optText(json, "id");
  out.name = optText(json, "name");
}

inline void toCommunitySettingsDto(const core::json::JsonNode& json, CommunitySettingsDto& out) {
  using namespace backend::signals;
  out.id = optText(json, "communityId");
  out.historyArchiveSupportEnabled = optBool(json, "historyArchiveSupportEnabled");
}

inline void toCommunityMembershipRequestDto(const core::json::JsonNode& json,
                                            CommunityMembershipRequestDto& out) {
  using namespace backend::signals;
  out.id = optText(json, "id");
  out.communityId = optText(json, "communityId");
  out.publicKey = optText(json, "publicKey");
}

inline void readCommunityTokenDto(const core::json::JsonNode& json, CommunityTokenDto& out) {
  using namespace backend::signals;
  out.address = optText(json, "address");
  out.chainId = optInt(json, "chainId");
  out.name = optText(json, "name");
  out.symbol = optText(json, "symbol");
}

inline DiscordImportTaskProgress toDiscordImportTaskProgress(const core::json::JsonNode& json) {
  using namespace backend::signals;
  DiscordImportTaskProgress out;
  out.type = optText(json, "type");
  out.progress = optFloat(json, "progress");
  if (const auto* errors = member(json, "errors"); errors != nullptr && errors->is_array()) {
    for (const auto& error : *errors)
      out.errors.push_back(DiscordImportErrorDto{optInt(error, "code"), optText(error, "message")});
  }
  out.errorsCount = optInt(json, "errorsCount");
  out.warningsCount = optInt(json, "warningsCount");
  out.stopped = optBool(json, "stopped");
  out.state = optText(json, "state");
  return out;
}

}  // namespace services::community
