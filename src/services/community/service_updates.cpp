// Communities the backend reports in "messages.new": merged into the cache, and the differences
// between the cached record and the new one announced as community events.
#include <algorithm>
#include <exception>
#include <tuple>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::types::MembershipRequestState;

namespace {

// Compares the seven listed fields only, pair by pair. Both the community and the channel member
// comparison rest on it, so a field has to be in both ties before its change can raise a member
// event.
bool sameMember(const chat::ChatMember& a, const chat::ChatMember& b) {
  return std::tie(a.id, a.joined, a.role, a.alias, a.colorId, a.compressedPubKey, a.emojiHash) ==
         std::tie(b.id, b.joined, b.role, b.alias, b.colorId, b.compressedPubKey, b.emojiHash);
}

// Goes position by position, so the same members in another order count as a change: [a, b]
// against [b, a] is false.
bool sameMembers(const std::vector<chat::ChatMember>& a, const std::vector<chat::ChatMember>& b) {
  if (a.size() != b.size()) return false;
  // The equal sizes checked above are what make indexing `b` by the length of `a` valid.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!sameMember(a[i], b[i])) return false;
  return true;
}

// The fields whose change makes a channel "edited" (not its reaction flag).
bool channelEdited(const chat::ChatDto& c, const chat::ChatDto& p) {
  // Both ties must name the same fields in the same order, since they are compared by position.
  // Channel position, category and members are left out because emitChannelChanges checks them
  // separately and gives them events of their own.
  return std::tie(c.name, c.description, c.color, c.emoji, c.viewersCanPostReactions, c.canPost,
                  c.canView, c.hideIfPermissionsNotMet, c.tokenGated, c.missingEncryptionKey) !=
         std::tie(p.name, p.description, p.color, p.emoji, p.viewersCanPostReactions, p.canPost,
                  p.canView, p.hideIfPermissionsNotMet, p.tokenGated, p.missingEncryptionKey);
}

// Linear search for the first element with that id, null if there is none. The result points into
// `items`, so it must not outlive the vector or a change to it.
template <class T>
const T* byId(const std::vector<T>& items, const std::string& id) {
  for (const auto& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

// Whether a permission changed in what its holders see (contract addresses, token ids and wei
// amounts of the criteria are not compared).
bool permissionChanged(const CommunityTokenPermissionDto& t, const CommunityTokenPermissionDto& o) {
  // With the counts known to be equal, the searches below need to run one way only. For distinct
  // ids, old channels [a, b] against new [a, c] are caught when c is not found, without looking
  // for b.
  if (t.tokenCriteria.size() != o.tokenCriteria.size() || t.isPrivate != o.isPrivate ||
      t.chatIds.size() != o.chatIds.size() || t.type != o.type || t.state != o.state)
    return true;
  // Criteria are paired by symbol and not by position, so a mere reordering is no change.
  for (const auto& criterion : t.tokenCriteria) {
    const TokenCriteriaDto* before = nullptr;
    for (const auto& old : o.tokenCriteria)
      if (old.symbol == criterion.symbol) {
        before = &old;
        break;
      }
    if (before == nullptr) return true;
    if (std::tie(criterion.amount, criterion.ensPattern, criterion.symbol, criterion.name,
                 criterion.decimals) != std::tie(before->amount, before->ensPattern, before->symbol,
                                                 before->name, before->decimals))
      return true;
  }
  // Channel ids are matched as a set; their order does not matter.
  for (const auto& chatId : t.chatIds)
    if (std::find(o.chatIds.begin(), o.chatIds.end(), chatId) == o.chatIds.end()) return true;
  return false;
}

// Gives an empty string while there is no profile, so callers need no null check.
std::string ownPubKey() {
  const auto profile = global::userProfileInstance();
  return profile ? profile->pubKey : std::string();
}

}  // namespace

void Service::handleCommunityUpdates(const std::vector<CommunityDto>& communities,
                                     const std::vector<std::string>& removedChats) {
  // Every community of the update, in order; a failing one does not hold up the next.
  for (const auto& community : communities) {
    // An exception ends the work on this community only. What was stored or emitted before it
    // stays, as nothing is rolled back.
    backend::guardedLog(topics::communityService, "Error handling community updates",
                        [&] { handleCommunityUpdate(community, removedChats); });
  }
}

// An unknown community is stored and announced as it came. A known one is first completed from the
// cached record and stored by updatePendingRequestsToJoin, then compared with a copy of the old
// record to derive the events.
void Service::handleCommunityUpdate(const CommunityDto& update,
                                    const std::vector<std::string>& removedChats) {
  const CommunityDto* cached = find(update.id);
  if (cached == nullptr) {
    // Stored before the events go out, so that a listener that looks the community up finds it.
    store(update);
    auto added = std::make_shared<CommunityArgs>();
    added->community = update;
    backend::emit(*events_, communityAdded, added);
    // At most one of the two events follows the added one: joined needs both flags, and only when
    // that fails is `spectated` looked at.
    if (update.joined && update.isMember) {
      auto joined = std::make_shared<CommunityArgs>();
      joined->community = update;
      backend::emit(*events_, communityJoined, joined);
    } else if (update.spectated) {
      auto spectated = std::make_shared<CommunityArgs>();
      spectated->community = update;
      backend::emit(*events_, communitySpectated, spectated);
    }
    return;
  }
  // A copy is needed because the store inside updatePendingRequestsToJoin replaces the record
  // `cached` points to. Compared through the pointer, the old state would be lost.
  const CommunityDto prev = *cached;
  CommunityDto community = update;
  // The whole record is about to be stored over the old one, so an update without a settings id
  // would otherwise wipe the cached settings.
  if (community.settings.id.empty()) community.settings = prev.settings;
  // Fills in the request lists of `community` in place and stores it, which is why this comes
  // before the events: their listeners then find the new state in the cache.
  updatePendingRequestsToJoin(community);
  emitKnownCommunityChanges(community, prev, removedChats);
}

// Expects `community` to be in the cache already and `prev` to be the record it replaced. The
// steps run in a fixed order, from ownership and joining through categories, channels, members and
// permissions to the general update event and the user's own membership. An exception ends the
// sequence, except a ValueError in the owner step.
void Service::emitKnownCommunityChanges(const CommunityDto& community, const CommunityDto& prev,
                                        const std::vector<std::string>& removedChats) {
  const std::string& id = community.id;
  // A new owner takes every channel; a record without an owner says nothing here.
  try {
    // A ValueError from either lookup, in the new or the old record, ends just this step; the
    // empty catch lets the comparison go on.
    const chat::ChatMember owner = findOwner(community);
    if (owner.id != findOwner(prev).id) {
      // One event for each channel of the new record, including new channels, which are handed to
      // the chat service only further down.
      for (const auto& chat : community.chats) {
        auto args = std::make_shared<chat::ChatMemberUpdatedArgs>();
        args->chatId = chat.id;
        args->id = owner.id;
        args->role = owner.role;
        args->joined = owner.joined;
        backend::emit(*events_, chat::chatMemberUpdated, args);
      }
    }
  } catch (const core::ValueError&) {
  }

  // Reacts to a flag going from false to true, not to its value. If both flags rise in one update,
  // only the join is announced.
  if (!prev.joined && community.joined) {
    auto joined = std::make_shared<CommunityArgs>();
    joined->community = community;
    backend::emit(*events_, communityJoined, joined);
  } else if (!prev.spectated && community.spectated) {
    auto spectated = std::make_shared<CommunityArgs>();
    spectated->community = community;
    backend::emit(*events_, communitySpectated, spectated);
  }

  // Fires on the step away from Owner alone; later updates with the lower role find `prev` already
  // changed and stay silent.
  if (prev.memberRole == MemberRole::Owner && community.memberRole != MemberRole::Owner) {
    auto lost = std::make_shared<CommunityIdArgs>();
    lost->communityId = id;
    backend::emit(*events_, communityLostOwnership, lost);
    JsonNode params = JsonNode::array();
    params.push_back(id);
    // The event above is emitted first, so its listeners hear of the loss even if this call
    // throws. Notifications contained in the reply are passed on to the activity center.
    const auto reply =
        backend::callPrivateRPC(global::tevuextMethod("registerLostOwnershipNotification"), params);
    backend::checkAndEmitActivityCenterNotifications(
        *events_, core::json::member(reply.result, "activityCenterNotifications"));
  }

  // Goes by the count, whether it grew or shrank, and carries no arguments. Added tokens are named
  // one by one further down.
  if (community.communityTokensMetadata.size() != prev.communityTokensMetadata.size())
    backend::emit(*events_, communityTokensChanged);

  // New channels are stored before the categories are compared, so that a new category's
  // event carries the records of its new channels; their own events follow in their place.
  if (chatService_) {
    for (const auto& chat : community.chats)
      if (byId(prev.chats, chat.id) == nullptr) chatService_->updateOrAddChat(chat);
  }

  // Categories by id: new ones created, missing ones deleted, common ones compared.
  for (const auto& category : community.categories) {
    if (byId(prev.categories, category.id) != nullptr) continue;
    auto args = std::make_shared<CommunityCategoryArgs>();
    args->communityId = id;
    args->category = category;
    // Channels are picked by the category id in the new record, so existing channels moved into
    // the new category are listed beside new ones. Without a chat service the community's own
    // channel record is sent.
    for (const auto& chat : community.chats) {
      if (chat.categoryId != category.id) continue;
      args->chats.push_back(chatService_ ? chatService_->getChatById(chat.id) : chat);
    }
    backend::emit(*events_, communityCategoryCreated, args);
  }
  for (const auto& category : prev.categories) {
    if (byId(community.categories, category.id) != nullptr) continue;
    auto args = std::make_shared<CommunityCategoryArgs>();
    args->communityId = id;
    // Only the id is filled in; the name, position and channel list of this event stay at their
    // defaults.
    args->category.id = category.id;
    backend::emit(*events_, communityCategoryDeleted, args);
  }
  handleCategoryChanges(community, prev);

  emitChannelChanges(community, prev, removedChats);

  // The event carries the complete new list, not the difference, so a listener can replace what it
  // holds.
  if (!sameMembers(community.members, prev.members)) {
    auto args = std::make_shared<CommunityMembersArgs>();
    args->communityId = id;
    args->members = community.members;
    backend::emit(*events_, communityMembersChanged, args);
  }

  // Runs only if the list has grown, and tells tokens apart by symbol: going from A, B to A, B, C
  // raises one event, for C.
  if (community.communityTokensMetadata.size() > prev.communityTokensMetadata.size()) {
    for (const auto& metadata : community.communityTokensMetadata) {
      bool known = false;
      for (const auto& old : prev.communityTokensMetadata)
        known = known || old.symbol == metadata.symbol;
      if (known) continue;
      auto args = std::make_shared<CommunityTokenMetadataArgs>();
      args->communityId = id;
      args->tokenMetadata = metadata;
      backend::emit(*events_, communityTokenMetadataAdded, args);
    }
  }

  emitTokenPermissionChanges(community, prev);

  // Sent for each update of a known community, even if no difference was found above, and after
  // the detailed events.
  auto updated = std::make_shared<CommunitiesArgs>();
  updated->communities.push_back(community);
  backend::emit(*events_, communityUpdated, updated);

  emitOwnMembershipChanges(community, prev);
}

// Works in three passes over ids: channels only in the new record, channels only in the old one,
// then those in both. The third pass also brings the chat service's records up to date.
void Service::emitChannelChanges(const CommunityDto& community, const CommunityDto& prev,
                                 const std::vector<std::string>& /*removedChats*/) {
  // By id, whatever the counts: a channel replaced by another is deleted and created.
  const std::string& id = community.id;
  for (const auto& chat : community.chats) {
    if (byId(prev.chats, chat.id) != nullptr) continue;  // stored already
    auto created = std::make_shared<CommunityChannelArgs>();
    created->chat = chat;
    backend::emit(*events_, communityChannelCreated, created);
    // A new channel raises two events with the same record, created first and reordered second.
    auto reordered = std::make_shared<CommunityChatOrderArgs>();
    reordered->communityId = id;
    reordered->chat = chat;
    backend::emit(*events_, communityChannelReordered, reordered);
  }
  for (const auto& chat : prev.chats) {
    if (byId(community.chats, chat.id) != nullptr) continue;
    auto deleted = std::make_shared<CommunityChatArgs>();
    deleted->communityId = id;
    deleted->chatId = chat.id;
    backend::emit(*events_, communityChannelDeleted, deleted);
  }
  for (const auto& c : community.chats) {
    const chat::ChatDto* p = byId(prev.chats, c.id);
    if (p == nullptr) continue;
    // The four checks in this pass are independent. A channel that was moved to another position
    // and category and also renamed raises reordered, category changed and edited, in that order.
    if (c.position != p->position) {
      auto args = std::make_shared<CommunityChatOrderArgs>();
      args->communityId = id;
      args->chat = c;
      backend::emit(*events_, communityChannelReordered, args);
    }
    if (c.categoryId != p->categoryId) {
      // The chat table follows the move: its stored category would otherwise win.
      if (chatService_ && chatService_->hasChat(c.id)) {
        // Takes the stored record and replaces only its category, so the other stored fields
        // survive.
        chat::ChatDto stored = chatService_->getChatById(c.id);
        stored.categoryId = c.categoryId;
        chatService_->updateOrAddChatWithCategory(stored);
      }
      auto args = std::make_shared<CommunityChatOrderArgs>();
      args->communityId = id;
      args->chat = c;
      backend::emit(*events_, communityChannelCategoryChanged, args);
    }
    if (channelEdited(c, *p)) {
      if (chatService_) chatService_->updateOrAddChat(c);
      auto args = std::make_shared<CommunityChannelArgs>();
      args->chat = c;
      backend::emit(*events_, communityChannelEdited, args);
    }
    // Unlike the checks above, this one announces nothing unless the chat service knows the
    // channel. The stored record is fetched afresh here, so a category or edit written just before
    // is kept when the members are replaced.
    if (!sameMembers(c.members, p->members) && chatService_ && chatService_->hasChat(c.id)) {
      chat::ChatDto stored = chatService_->getChatById(c.id);
      stored.members = c.members;
      chatService_->updateOrAddChat(stored);
      auto args = std::make_shared<chat::ChatMembersChangedArgs>();
      args->chatId = stored.id;
      args->members = c.members;
      backend::emit(*events_, chat::chatMembersChanged, args);
    }
  }
}

// Compares the two maps by permission id. An id only in the new map is created, one in both is
// updated if permissionChanged says so, and one only in the old map is deleted.
void Service::emitTokenPermissionChanges(const CommunityDto& community, const CommunityDto& prev) {
  auto emit = [&](backend::EventOf<CommunityTokenPermissionArgs> event,
                  const CommunityTokenPermissionDto& permission) {
    auto args = std::make_shared<CommunityTokenPermissionArgs>();
    args->communityId = community.id;
    args->tokenPermission = permission;
    backend::emit(*events_, event, args);
  };
  for (const auto& [permissionId, permission] : community.tokenPermissions) {
    const auto before = prev.tokenPermissions.find(permissionId);
    if (before == prev.tokenPermissions.end())
      emit(communityTokenPermissionCreated, permission);
    else if (permissionChanged(permission, before->second))
      emit(communityTokenPermissionUpdated, permission);
  }
  // The deleted event carries the old permission, as the new record no longer has it.
  for (const auto& [permissionId, permission] : prev.tokenPermissions)
    if (!community.tokenPermissions.contains(permissionId))
      emit(communityTokenPermissionDeleted, permission);
}

// Tells apart the ways the user's own membership can end, and the lifting of a ban. At most one of
// these outcomes is reported per update.
void Service::emitOwnMembershipChanges(const CommunityDto& community, const CommunityDto& prev) {
  const std::string me = ownPubKey();
  // Both flags must be false in the new record; one that still has `isMember` set does not count
  // as having left.
  if (prev.joined && !community.joined && !community.isMember) {
    // A user who still spectates gets the kicked event alone, without the left event or a member
    // status.
    if (community.spectated) {
      auto kicked = std::make_shared<CommunityArgs>();
      kicked->community = community;
      backend::emit(*events_, communityKicked, kicked);
      return;
    }
    auto left = std::make_shared<CommunityIdArgs>();
    left->communityId = community.id;
    backend::emit(*events_, communityLeft, left);
    // Kicked is the fallback: it stands if the user has no entry in the new record or has one in a
    // state other than the two ban states tested below.
    MembershipRequestState state = MembershipRequestState::Kicked;
    if (const auto it = community.pendingAndBannedMembers.find(me);
        it != community.pendingAndBannedMembers.end()) {
      if (it->second == CommunityMemberPendingBanOrKick::Banned)
        state = MembershipRequestState::Banned;
      else if (it->second == CommunityMemberPendingBanOrKick::BannedWithAllMessagesDelete)
        state = MembershipRequestState::BannedWithAllMessagesDelete;
    }
    emitStatus(community.id, me, state);
    return;
  }
  // Goes by the presence of the key, not by the state it held: it was in the old record, is gone
  // from the new one, and the user was joined in neither.
  if (!prev.joined && !community.joined && prev.pendingAndBannedMembers.contains(me) &&
      !community.pendingAndBannedMembers.contains(me))
    emitStatus(community.id, me, MembershipRequestState::Unbanned);
}

// The views are copied into strings owned by the arguments, which are shared and may outlive the
// caller's text.
void Service::emitStatus(std::string_view communityId, std::string_view pubKey,
                         MembershipRequestState state) {
  auto args = std::make_shared<CommunityMemberStatusUpdatedArgs>();
  args->communityId = std::string(communityId);
  args->memberPubkey = std::string(pubKey);
  args->state = state;
  backend::emit(*events_, communityMemberStatusChanged, args);
}

// Carries the request lists over from the cached record, turns requests of present members into
// Accepted events, and stores the result. The community must be in the cache already, otherwise
// KeyError is thrown.
void Service::updatePendingRequestsToJoin(CommunityDto& community) {
  const CommunityDto* cached = find(community.id);
  if (cached == nullptr) throw core::KeyError("key not found: " + community.id);
  // Whatever pending list came with the update is dropped; the cached one is the source.
  community.pendingRequestsToJoin.clear();
  for (const auto& request : cached->pendingRequestsToJoin) {
    bool member = false;
    // With cached requests from A and B and a new member list containing A, A gets an Accepted
    // event and B stays pending.
    for (const auto& m : community.members) member = member || m.id == request.publicKey;
    if (member)
      emitStatus(community.id, request.publicKey, MembershipRequestState::Accepted);
    else
      community.pendingRequestsToJoin.push_back(request);
  }
  // The emit may have run listeners that changed the cache: look the record up again.
  cached = find(community.id);
  if (cached == nullptr) throw core::KeyError("key not found: " + community.id);
  community.declinedRequestsToJoin = cached->declinedRequestsToJoin;
  community.canceledRequestsToJoin = cached->canceledRequestsToJoin;
  community.waitingForSharedAddressesRequestsToJoin =
      cached->waitingForSharedAddressesRequestsToJoin;
  // The merged record reaches the cache only here, after the Accepted events were emitted.
  store(community);
}

// Covers categories present in both records; new and missing ones are announced by the caller
// beforehand. Position and name are checked separately, so a category that was both moved and
// renamed raises two events.
void Service::handleCategoryChanges(const CommunityDto& community, const CommunityDto& prev) {
  for (const auto& c : community.categories) {
    const chat::Category* p = byId(prev.categories, c.id);
    if (p == nullptr) continue;
    if (c.position != p->position) {
      auto args = std::make_shared<CommunityCategoryOrderArgs>();
      args->communityId = community.id;
      args->categoryId = c.id;
      args->position = c.position;
      backend::emit(*events_, communityCategoryReordered, args);
    }
    if (c.name != p->name) {
      auto args = std::make_shared<CommunityCategoryArgs>();
      args->communityId = community.id;
      args->category = c;
      backend::emit(*events_, communityCategoryNameEdited, args);
    }
  }
}

}  // namespace services::community
