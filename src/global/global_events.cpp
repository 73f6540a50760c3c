/*
 * Describes, for the bridge, the signals that carry notification data from any part of the program
 * to whoever is connected. There is no state and no logic here: the description is built once, on
 * the first request, and the same object is returned afterwards. Signal names, argument types and
 * argument order form the contract with the connected slots, so a change here has to be matched on
 * the other side.
 */
#include "global/global_events.h"

#include <string>

#include "dispatch/class_builder.h"

namespace global {

const dispatch::ClassInfo& GlobalEvents::staticClassInfo() {
  using S = std::string;
  // The place of "sectionId" differs: it comes first in the token permission and the kicked,
  // banned and unbanned signals, but third in the contact, membership request and message signals.
  // All three arguments are strings, so the type list cannot reveal a swap. In each entry the
  // names must line up with the types, as in the message signal, whose eleven types pair with
  // eleven names.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<GlobalEvents>("GlobalEvents")
          .signal<S, S>("showTestNotification", {"title", "message"})
          .signal<S, S, S>("showCommunityTokenPermissionCreatedNotification",
                           {"sectionId", "title", "message"})
          .signal<S, S, S>("showCommunityTokenPermissionUpdatedNotification",
                           {"sectionId", "title", "message"})
          .signal<S, S, S>("showCommunityTokenPermissionDeletedNotification",
                           {"sectionId", "title", "message"})
          .signal<S, S, S>("showCommunityTokenPermissionCreationFailedNotification",
                           {"sectionId", "title", "message"})
          .signal<S, S, S>("showCommunityTokenPermissionUpdateFailedNotification",
                           {"sectionId", "title", "message"})
          .signal<S, S, S>("showCommunityTokenPermissionDeletionFailedNotification",
                           {"sectionId", "title", "message"})
          .signal<S, S, S, bool, bool, S, bool, S, int, bool, bool>(
              "showMessageNotification",
              {"title", "message", "sectionId", "isCommunitySection", "isSectionActive", "chatId",
               "isChatActive", "messageId", "notificationType", "isOneToOne", "isGroupChat"})
          .signal<S, S, S>("showNewContactRequestNotification", {"title", "message", "sectionId"})
          .signal<S, S, S>("showAcceptedContactRequest", {"title", "message", "sectionId"})
          .signal<S, S, S>("showContactRemoved", {"title", "message", "sectionId"})
          .signal<S, S, S>("newCommunityMembershipRequestNotification",
                           {"title", "message", "sectionId"})
          // Spelt with three c: the notifications manager's slot matches it.
          .signal<S, S, S>("myRequestToJoinCommunityAcccepted", {"title", "message", "sectionId"})
          .signal<S, S, S>("myRequestToJoinCommunityRejected", {"title", "message", "sectionId"})
          .signal<int>("meMentionedIconBadgeNotification", {"allMentions"})
          .signal<S, S, S>("showCommunityMemberKickedNotification",
                           {"sectionId", "title", "message"})
          .signal<S, S, S>("showCommunityMemberBannedNotification",
                           {"sectionId", "title", "message"})
          .signal<S, S, S>("showCommunityMemberUnbannedNotification",
                           {"sectionId", "title", "message"})
          .signal<S, S>("showNewsMessageNotification", {"id", "title"})
          .build();
  return info;
}

}  // namespace global
