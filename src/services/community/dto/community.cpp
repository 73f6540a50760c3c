/*
 * Fills the community records from JSON, held as a tree or read straight from text. Each record
 * has a describeRecord table that ties JSON names to fields, and the generic readers work from it;
 * a field that needs more than a plain read names its own reader there. A community takes one step
 * more: once its whole object is read, its channels are completed with its id and members. The
 * lookups at the end scan a filled record in order and hand out copies, never references into it.
 */
#include "services/community/dto/community.h"

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "core/json/reading.h"
#include "services/community/dto/community_readers.h"

namespace services::community {

namespace json = core::json;
using core::types::CommunityTokenType;
using json::field;
using json::JsonNode;
using json::JsonReader;

namespace {

// The categories object's entries in its order; any other kind gives none.
void readCategories(JsonReader& r, std::vector<chat::Category>& categories) {
  categories.clear();
  // The member names are not passed on, so a category knows only what its own object says.
  json::readObjectMembers(r, [&](JsonReader& reader, std::string_view) {
    chat::readCategory(reader, categories.emplace_back());
  });
}

// The channels in the object's order, each read as a chat; they become the community's
// channels once its id and members are known.
void readChannels(JsonReader& r, std::vector<chat::ChatDto>& chats) {
  chats.clear();
  json::readObjectMembers(r, [&](JsonReader& reader, std::string_view) {
    // The reference holds only until the next emplace_back, which may move the elements, so it
    // must not outlive this call.
    auto& chat = chats.emplace_back();
    const json::FreshElement fresh(reader, &chat);
    chat::readChatDto(reader, chat);
  });
}

void readTokenPermissions(JsonReader& r,
                          std::map<std::string, CommunityTokenPermissionDto>& permissions) {
  permissions.clear();
  json::readObjectMembers(r, [&](JsonReader& reader, std::string_view id) {
    // The entry is made before it is read: an id that repeats is read into the same record, and a
    // failure midway leaves a part-filled one behind. The map sorts by id, so the JSON's order is
    // lost.
    readCommunityTokenPermissionDto(reader, permissions[std::string(id)]);
  });
}

// The tags' JSON text, whatever its kind.
void readTagsText(JsonReader& r, std::string& tags) {
  // The value goes through a tree, so the text kept is a new dump whose spacing may differ from
  // the source. A record without the member keeps its default "[]".
  tags = json::dumpText(json::readJsonNode(r));
}

// A state outside 0..4 leaves the key out: the record keeps only the states it knows.
void readPendingAndBanned(JsonReader& r,
                          std::map<std::string, CommunityMemberPendingBanOrKick>& entries) {
  entries.clear();
  json::readObjectMembers(r, [&](JsonReader& reader, std::string_view key) {
    const std::int64_t n = json::readIntOrZero(reader);
    // The bounds are the enum's first and last values, so a new state needs the upper one raised
    // too. A 4 is stored as BannedWithAllMessagesDelete; a 5 or a -1 stores nothing, and the
    // member is then absent from the map.
    if (n >= 0 && n <= 4)
      entries[std::string(key)] = static_cast<CommunityMemberPendingBanOrKick>(n);
  });
}

// An element of "revealedAccounts" must be an object with "address".
void readRevealedAccount(JsonReader& r, RevealedAccount& account);

// The supply as decimal text; any other kind gives zero.
void readSupply(JsonReader& r, core::types::UInt256& supply) {
  // Zeroed first, so that the early return below leaves zero and not an older supply. The text
  // "100" gives 100, the bare number 100 gives zero.
  supply = {};
  if (json::peekValueKind(r) != json::JsonValueKind::String) {
    // The value must still be consumed, or the reader would not stand at the next member.
    json::skipValue(r);
    return;
  }
  supply = core::types::fromDecimal(json::readString(r));
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<CommunityAdminSettingsDto>) {
  using R = CommunityAdminSettingsDto;
  return json::record<R>("CommunityAdminSettingsDto",
                         field("pinMessageAllMembersEnabled", &R::pinMessageAllMembersEnabled));
}

// The enum reader takes the first and last valid values, then the fallback: a token type outside
// Native..ENS becomes ERC721, while a missing one stays at the field's default, Native.
constexpr auto describeRecord(json::RecordTag<CommunityMetadataDto>) {
  using R = CommunityMetadataDto;
  using T = CommunityTokenType;
  return json::record<R>(
      "CommunityMetadataDto", field("description", &R::description), field("image", &R::image),
      field("symbol", &R::symbol), field("name", &R::name),
      field("tokenType", &R::tokenType, json::readEnumOrFallback<T, T::Native, T::ENS, T::ERC721>),
      field("contract_addresses", &R::addresses, readContractAddresses));
}

// The four request lists, the settings and the channel permissions are the service's, never
// read from the record's JSON.
constexpr auto describeRecord(json::RecordTag<CommunityDto>) {
  using R = CommunityDto;
  using M = MemberRole;
  // The two directory flags have no entry here either, so reading a record does not set them. The
  // chats entry gives channels that are not yet complete; readCommunityDto finishes them.
  return json::record<R>(
      "CommunityDto", field("id", &R::id),
      field("memberRole", &R::memberRole,
            json::readEnumOrFallback<M, M::None, M::TokenMaster, M::None>),
      field("isControlNode", &R::isControlNode), field("verified", &R::verified),
      field("joined", &R::joined), field("spectated", &R::spectated),
      field("requestedAccessAt", &R::requestedAccessAt), field("name", &R::name),
      field("description", &R::description), field("introMessage", &R::introMessage),
      field("outroMessage", &R::outroMessage), field("encrypted", &R::encrypted),
      field("isMember", &R::isMember), field("categories", &R::categories, readCategories),
      field("images", &R::images, chat::readImages),
      field("permissions", &R::permissions, chat::readPermission),
      field("tokenPermissions", &R::tokenPermissions, readTokenPermissions),
      field("adminSettings", &R::adminSettings),
      field("members", &R::members, chat::readCommunityMembers),
      field("chats", &R::chats, readChannels), field("tags", &R::tags, readTagsText),
      field("pendingAndBannedMembers", &R::pendingAndBannedMembers, readPendingAndBanned),
      field("canRequestAccess", &R::canRequestAccess), field("canManageUsers", &R::canManageUsers),
      field("canJoin", &R::canJoin), field("color", &R::color),
      field("requestedToJoinAt", &R::requestedToJoinAt), field("muted", &R::muted),
      field("activeMembersCount", &R::activeMembersCount),
      field("communityTokensMetadata", &R::communityTokensMetadata));
}

constexpr auto describeRecord(json::RecordTag<CommunitySettingsDto>) {
  using R = CommunitySettingsDto;
  // The record's id is called "communityId" in the JSON. The muted categories have no entry, so
  // they are not filled from it.
  return json::record<R>("CommunitySettingsDto", field("communityId", &R::id),
                         field("historyArchiveSupportEnabled", &R::historyArchiveSupportEnabled));
}

constexpr auto describeRecord(json::RecordTag<RevealedAccount>) {
  using R = RevealedAccount;
  // The address is the one member that must be present; the other two fall back to their defaults.
  return json::record<R>("RevealedAccount", field("chain_ids", &R::chainIds),
                         field("address", &R::address).required(),
                         field("isAirdropAddress", &R::isAirdropAddress));
}

constexpr auto describeRecord(json::RecordTag<CommunityMembershipRequestDto>) {
  using R = CommunityMembershipRequestDto;
  // The state is kept as the plain number, without a range check, so a value that
  // RequestToJoinState does not name survives the read.
  return json::record<R>(
      "CommunityMembershipRequestDto", field("id", &R::id), field("publicKey", &R::publicKey),
      field("chatId", &R::chatId), field("communityId", &R::communityId), field("state", &R::state),
      field("our", &R::our), field("revealedAccounts", &R::revealedAccounts, readRevealedAccounts));
}

constexpr auto describeRecord(json::RecordTag<CommunityTokenDto>) {
  using R = CommunityTokenDto;
  using T = CommunityTokenType;
  using D = DeployState;
  using P = PrivilegesLevel;
  // Out-of-range values and missing ones can differ: a privilegesLevel of 7 reads as Community,
  // but a missing one stays Owner, the field's default. For deployState both give Failed.
  return json::record<R>(
      "CommunityTokenDto",
      field("tokenType", &R::tokenType, json::readEnumOrFallback<T, T::Native, T::ENS, T::ERC721>),
      field("communityId", &R::communityId), field("address", &R::address), field("name", &R::name),
      field("symbol", &R::symbol), field("description", &R::description),
      field("supply", &R::supply, readSupply), field("infiniteSupply", &R::infiniteSupply),
      field("transferable", &R::transferable), field("remoteSelfDestruct", &R::remoteSelfDestruct),
      field("chainId", &R::chainId),
      field("deployState", &R::deployState,
            json::readEnumOrFallback<D, D::Failed, D::Deployed, D::Failed>),
      field("image", &R::image), field("decimals", &R::decimals), field("deployer", &R::deployer),
      field("privilegesLevel", &R::privilegesLevel,
            json::readEnumOrFallback<P, P::Owner, P::Community, P::Community>));
}

constexpr auto describeRecord(json::RecordTag<DiscordImportErrorDto>) {
  using R = DiscordImportErrorDto;
  return json::record<R>("DiscordImportErrorDto", field("code", &R::code),
                         field("message", &R::message));
}

constexpr auto describeRecord(json::RecordTag<DiscordImportTaskProgress>) {
  using R = DiscordImportTaskProgress;
  return json::record<R>("DiscordImportTaskProgress", field("type", &R::type),
                         field("progress", &R::progress), field("errors", &R::errors),
                         field("errorsCount", &R::errorsCount),
                         field("warningsCount", &R::warningsCount), field("stopped", &R::stopped),
                         field("state", &R::state));
}

namespace {

void readRevealedAccount(JsonReader& r, RevealedAccount& account) {
  // An element such as 5 or null fails here like one lacking its address, and the exception ends
  // the read of the whole list.
  if (json::peekValueKind(r) != json::JsonValueKind::Object)
    throw core::KeyError("key not found: address");
  json::readValue(r, account);
}

}  // namespace

// Serves both the membership request's table and toRevealedAccounts, so the two treat a wrong kind
// alike: it is skipped and the list is left empty.
void readRevealedAccounts(JsonReader& r, std::vector<RevealedAccount>& accounts) {
  accounts.clear();
  if (json::peekValueKind(r) != json::JsonValueKind::Array) {
    json::skipValue(r);
    return;
  }
  json::ArrayWalk walk(r);
  while (walk.next()) readRevealedAccount(r, accounts.emplace_back());
}

void readCommunityDto(JsonReader& r, CommunityDto& community) {
  json::readValue(r, community);
  // Has to wait until the whole object is read: in the JSON the chats may come before the id or
  // the members, and a channel completed at that point would get an empty id or member list.
  for (chat::ChatDto& channel : community.chats)
    chat::asCommunityChat(channel, community.id, community.members);
}

CommunityDto toCommunityDto(const JsonNode& json) {
  // Passes readCommunityDto explicitly, since a read by the table alone would leave out the
  // channels' last step.
  return json::decodeNode<CommunityDto>(json, json::DecodeSetting::lenientKinds, readCommunityDto);
}

// Writes straight into the caller's record, so a failure midway can leave it part filled.
void readCommunitySettingsDto(json::JsonReader& r, CommunitySettingsDto& settings) {
  json::readValue(r, settings);
}

void readCommunityMembershipRequestDto(json::JsonReader& r,
                                       CommunityMembershipRequestDto& request) {
  json::readValue(r, request);
}

void readDiscordImportTaskProgress(json::JsonReader& r, DiscordImportTaskProgress& task) {
  json::readValue(r, task);
}

void toCommunitySettingsDto(const JsonNode& json, CommunitySettingsDto& out) {
  // The record is built in full before the assignment, so a failed read leaves out as it was.
  out = toCommunitySettingsDto(json);
}

CommunitySettingsDto toCommunitySettingsDto(const JsonNode& json) {
  return json::readLeniently<CommunitySettingsDto>(json);
}

void toCommunityMembershipRequestDto(const JsonNode& json, CommunityMembershipRequestDto& out) {
  out = toCommunityMembershipRequestDto(json);
}

CommunityMembershipRequestDto toCommunityMembershipRequestDto(const JsonNode& json) {
  return json::readLeniently<CommunityMembershipRequestDto>(json);
}

std::vector<RevealedAccount> toRevealedAccounts(const JsonNode& json) {
  return json::decodeNode<std::vector<RevealedAccount>>(json, json::DecodeSetting::lenientKinds,
                                                        readRevealedAccounts);
}

CommunityMetadataDto toCommunityTokenMetadata(const JsonNode& json) {
  return json::readLeniently<CommunityMetadataDto>(json);
}

void readCommunityTokenDto(const JsonNode& json, CommunityTokenDto& out) {
  out = json::readLeniently<CommunityTokenDto>(json);
}

DiscordImportTaskProgress toDiscordImportTaskProgress(const JsonNode& json) {
  return json::readLeniently<DiscordImportTaskProgress>(json);
}

// Returns a copy, so changing it does not touch the community. Where a miss must be told from a
// hit, ask hasCommunityChat.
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
  // For channels a, b, c and ids c, x, a the result is c, a: it can be shorter than ids, so
  // positions do not match up. An id given twice yields its channel twice.
  for (const auto& id : ids) {
    for (const auto& channel : community.chats) {
      if (channel.id != id) continue;
      channels.push_back(channel);
      // Stops at the first match, the same channel getCommunityChat would give.
      break;
    }
  }
  return channels;
}

// Callers must be ready for the exception, which an empty member list also raises.
chat::ChatMember findOwner(const CommunityDto& community) {
  for (const auto& m : community.members)
    if (m.role == MemberRole::Owner) return m;
  throw core::ValueError("No owner found in members list");
}

}  // namespace services::community
