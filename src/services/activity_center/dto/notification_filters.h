#pragma once

// The group and read filters of activity-center notifications; in task arguments
// they travel as their members' names.

#include <cstdint>

#include "core/json/string_enum.h"

namespace services::activity_center {

enum class ActivityCenterGroup : std::uint8_t {
  All,
  Mentions,
  Replies,
  Membership,
  Admin,
  ContactRequests,
  IdentityVerification,
  Transactions,
  System,
  News,
};

constexpr auto describeEnum(core::json::EnumTag<ActivityCenterGroup>) {
  using G = ActivityCenterGroup;
  return core::json::enumTexts<G>("ActivityCenterGroup",
                                  {{G::All, "All"},
                                   {G::Mentions, "Mentions"},
                                   {G::Replies, "Replies"},
                                   {G::Membership, "Membership"},
                                   {G::Admin, "Admin"},
                                   {G::ContactRequests, "ContactRequests"},
                                   {G::IdentityVerification, "IdentityVerification"},
                                   {G::Transactions, "Transactions"},
                                   {G::System, "System"},
                                   {G::News, "News"}});
}

// There is no member 0: a record that was never given a read type holds none of them.
enum class ActivityCenterReadType : std::uint8_t {
  Read = 1,
  Unread = 2,
  All = 3,
};

constexpr auto describeEnum(core::json::EnumTag<ActivityCenterReadType>) {
  using T = ActivityCenterReadType;
  return core::json::enumTexts<T>("ActivityCenterReadType",
                                  {{T::Read, "Read"}, {T::Unread, "Unread"}, {T::All, "All"}});
}

}  // namespace services::activity_center
