#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/signals/reading.h"
#include "core/types/shared_enums.h"
#include "core/types/uint256.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/images.h"

// The least of the community service's records that the backend signals need; the community
// service grows them to their full form.
namespace services::community {

struct CommunitySettingsDto {
  std::string id;
  bool historyArchiveSupportEnabled = false;
};

struct CommunityAdminSettingsDto {
  bool pinMessageAllMembersEnabled = false;
};

// The fields the section items read; the reader fills id and name so far.
struct CommunityDto {
  std::string id;
  core::types::MemberRole memberRole = core::types::MemberRole::None;
  bool isControlNode = false;
  bool joined = false;
  bool spectated = false;
  std::string name;
  std::string description;
  std::string introMessage;
  std::string outroMessage;
  chat::Images images;
  chat::Permission permissions;
  std::vector<chat::ChatMember> members;
  bool canRequestAccess = false;
  bool canManageUsers = false;
  bool canJoin = false;
  std::string color;
  std::string tags;
  bool isMember = false;
  bool muted = false;
  CommunitySettingsDto settings;
  CommunityAdminSettingsDto adminSettings;
  bool encrypted = false;
  std::int64_t activeMembersCount = 0;
};

enum class DeployState : int { Failed = 0, InProgress = 1, Deployed = 2 };

// The privilege level of a community-minted token.
enum class PrivilegesLevel : int { Owner = 0, Master = 1, Community = 2 };

struct CommunityMembershipRequestDto {
  std::string id;
  std::string communityId;
  std::string publicKey;
};

// A token a community deployed; the reader fills address, chain id, name and symbol so far.
struct CommunityTokenDto {
  core::types::CommunityTokenType tokenType = core::types::CommunityTokenType::Native;
  std::string address;
  std::string name;
  std::string symbol;
  std::string description;
  core::types::UInt256 supply;
  bool infiniteSupply = false;
  bool transferable = false;
  bool remoteSelfDestruct = false;
  std::int64_t chainId = 0;
  DeployState deployState = DeployState::Failed;
  std::string image;
  std::int64_t decimals = 0;
  std::string deployer;  // the deploying address
  PrivilegesLevel privilegesLevel = PrivilegesLevel::Owner;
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
