#include "services/community/dto/community.h"

#include "core/json/reading.h"
#include "core/error.h"

namespace services::community {

using core::json::JsonNode;
using namespace core::json;

namespace {

// The member's value when it is an object, else none.
const JsonNode* objectMember(const JsonNode& json, std::string_view key) {
  const JsonNode* value = member(json, key);
  return value != nullptr && value->is_object() ? value : nullptr;
}

const JsonNode* arrayMember(const JsonNode& json, std::string_view key) {
  const JsonNode* value = member(json, key);
  return value != nullptr && value->is_array() ? value : nullptr;
}

// A role outside 0..5 reads as None: the record keeps only the roles it knows.
MemberRole roleOf(const JsonNode& json) {
  const std::int64_t n = optInt(json, "memberRole");
  return n >= 0 && n <= 5 ? static_cast<MemberRole>(n) : MemberRole::None;
}

// A state outside 0..4 leaves the key out: the record keeps only the states it knows.
std::map<std::string, CommunityMemberPendingBanOrKick> toPendingAndBanned(const JsonNode& json) {
  std::map<std::string, CommunityMemberPendingBanOrKick> entries;
  for (const auto& [key, value] : json.items()) {
    const std::int64_t n = intOf(value);
    if (n >= 0 && n <= 4) entries[key] = static_cast<CommunityMemberPendingBanOrKick>(n);
  }
  return entries;
}

}  // namespace

CommunityDto toCommunityDto(const JsonNode& json) {
  CommunityDto c;
  if (!json.is_object()) return c;
  c.id = optText(json, "id");
  c.memberRole = roleOf(json);
  c.isControlNode = optBool(json, "isControlNode");
  c.verified = optBool(json, "verified");
  c.joined = optBool(json, "joined");
  c.spectated = optBool(json, "spectated");
  c.requestedAccessAt = optInt(json, "requestedAccessAt");
  c.name = optText(json, "name");
  c.description = optText(json, "description");
  c.introMessage = optText(json, "introMessage");
  c.outroMessage = optText(json, "outroMessage");
  c.encrypted = optBool(json, "encrypted");
  c.isMember = optBool(json, "isMember");
  // Categories or channels of another kind than object give none.
  if (const JsonNode* categories = objectMember(json, "categories")) {
    for (const auto& [key, value] : categories->items())
      c.categories.push_back(chat::toCategory(value));
  }
  if (const JsonNode* images = member(json, "images")) c.images = chat::toImages(*images);
  if (const JsonNode* permissions = member(json, "permissions"))
    c.permissions = chat::toPermission(*permissions);
  if (const JsonNode* permissions = objectMember(json, "tokenPermissions")) {
    for (const auto& [key, value] : permissions->items())
      c.tokenPermissions[key] = toCommunityTokenPermissionDto(value);
  }
  if (const JsonNode* settings = objectMember(json, "adminSettings"))
    c.adminSettings.pinMessageAllMembersEnabled = optBool(*settings, "pinMessageAllMembersEnabled");
  if (const JsonNode* members = objectMember(json, "members")) {
    for (const auto& [key, value] : members->items())
      c.members.push_back(chat::toChatMember(value, key));
  }
  if (const JsonNode* chats = objectMember(json, "chats")) {
    for (const auto& [key, value] : chats->items())
      c.chats.push_back(chat::toCommunityChatDto(value, c.id, c.members));
  }
  if (const JsonNode* tags = member(json, "tags")) c.tags = dumpText(*tags);
  if (const JsonNode* pending = objectMember(json, "pendingAndBannedMembers"))
    c.pendingAndBannedMembers = toPendingAndBanned(*pending);
  c.canRequestAccess = optBool(json, "canRequestAccess");
  c.canManageUsers = optBool(json, "canManageUsers");
  c.canJoin = optBool(json, "canJoin");
  c.color = optText(json, "color");
  c.requestedToJoinAt = optInt(json, "requestedToJoinAt");
  c.muted = optBool(json, "muted");
  c.activeMembersCount = optInt(json, "activeMembersCount");
  if (const JsonNode* metadata = arrayMember(json, "communityTokensMetadata")) {
    for (const JsonNode& element : *metadata)
      c.communityTokensMetadata.push_back(toCommunityTokenMetadata(element));
  }
  return c;
}

void toCommunitySettingsDto(const JsonNode& json, CommunitySettingsDto& out) {
  out = toCommunitySettingsDto(json);
}

CommunitySettingsDto toCommunitySettingsDto(const JsonNode& json) {
  CommunitySettingsDto settings;
  if (!json.is_object()) return settings;
  settings.id = optText(json, "communityId");
  settings.historyArchiveSupportEnabled = optBool(json, "historyArchiveSupportEnabled");
  return settings;
}

void toCommunityMembershipRequestDto(const JsonNode& json, CommunityMembershipRequestDto& out) {
  out = toCommunityMembershipRequestDto(json);
}

CommunityMembershipRequestDto toCommunityMembershipRequestDto(const JsonNode& json) {
  CommunityMembershipRequestDto request;
  if (!json.is_object()) return request;
  request.id = optText(json, "id");
  request.publicKey = optText(json, "publicKey");
  request.chatId = optText(json, "chatId");
  request.communityId = optText(json, "communityId");
  request.state = optInt(json, "state");
  request.our = optText(json, "our");
  if (const JsonNode* accounts = arrayMember(json, "revealedAccounts"))
    request.revealedAccounts = toRevealedAccounts(*accounts);
  return request;
}

std::vector<RevealedAccount> toRevealedAccounts(const JsonNode& json) {
  std::vector<RevealedAccount> accounts;
  if (!json.is_array()) return accounts;
  for (const JsonNode& element : json) {
    RevealedAccount& account = accounts.emplace_back();
    if (!element.is_object()) throw core::KeyError("key not found: address");
    if (const JsonNode* chains = arrayMember(element, "chain_ids")) {
      for (const JsonNode& chain : *chains) account.chainIds.push_back(intOf(chain));
    }
    account.address = textOf(required(element, "address"));
    account.isAirdropAddress = optBool(element, "isAirdropAddress");
  }
  return accounts;
}

CommunityMetadataDto toCommunityTokenMetadata(const JsonNode& json) {
  CommunityMetadataDto metadata;
  if (!json.is_object()) return metadata;
  metadata.description = optText(json, "description");
  metadata.image = optText(json, "image");
  metadata.symbol = optText(json, "symbol");
  metadata.name = optText(json, "name");
  using core::types::CommunityTokenType;
  if (const JsonNode* type = member(json, "tokenType")) {
    const std::int64_t n = intOf(*type);
    metadata.tokenType =
        n >= 0 && n <= 5 ? static_cast<CommunityTokenType>(n) : CommunityTokenType::ERC721;
  }
  if (const JsonNode* addresses = member(json, "contract_addresses"))
    metadata.addresses = toContractAddresses(*addresses);
  return metadata;
}

chat::ChatDto getCommunityChat(const CommunityDto& community, std::string_view chatId) {
  for (const auto& channel : community.chats)
    if (channel.id == chatId) return channel;
  return {};
}

bool hasCommunityChat(const CommunityDto& community, std::string_view chatId) {
  for (const auto& channel : community.chats)
    if (channel.id == chatId) return true;
  return false;
}

std::vector<chat::ChatDto> getCommunityChatsByIds(const CommunityDto& community,
                                                  const std::vector<std::string>& ids) {
  std::vector<chat::ChatDto> channels;
  for (const auto& id : ids) {
    for (const auto& channel : community.chats) {
      if (channel.id != id) continue;
      channels.push_back(channel);
      break;
    }
  }
  return channels;
}

chat::ChatMember findOwner(const CommunityDto& community) {
  for (const auto& m : community.members)
    if (m.role == MemberRole::Owner) return m;
  throw core::ValueError("No owner found in members list");
}

}  // namespace services::community

namespace services::community {

void readCommunityTokenDto(const core::json::JsonNode& json, CommunityTokenDto& out) {
  using namespace core::json;
  out = CommunityTokenDto{};
  if (!json.is_object()) return;
  const std::int64_t tokenType = optInt(json, "tokenType");
  out.tokenType = static_cast<core::types::CommunityTokenType>(
      json.contains("tokenType") ? (tokenType >= 0 && tokenType <= 5 ? tokenType : 2) : 0);
  out.communityId = optText(json, "communityId");
  out.address = optText(json, "address");
  out.name = optText(json, "name");
  out.symbol = optText(json, "symbol");
  out.description = optText(json, "description");
  if (const auto* supply = member(json, "supply"); supply != nullptr && supply->is_string())
    out.supply = core::types::fromDecimal(supply->get<std::string>());
  out.infiniteSupply = optBool(json, "infiniteSupply");
  out.transferable = optBool(json, "transferable");
  out.remoteSelfDestruct = optBool(json, "remoteSelfDestruct");
  out.chainId = optInt(json, "chainId");
  const std::int64_t deployState = optInt(json, "deployState");
  out.deployState =
      static_cast<DeployState>(deployState >= 0 && deployState <= 2 ? deployState : 0);
  out.image = optText(json, "image");
  out.decimals = optInt(json, "decimals");
  out.deployer = optText(json, "deployer");
  const std::int64_t level = optInt(json, "privilegesLevel");
  out.privilegesLevel = static_cast<PrivilegesLevel>(
      json.contains("privilegesLevel") ? (level >= 0 && level <= 2 ? level : 2) : 0);
}

}  // namespace services::community
