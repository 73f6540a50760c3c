#pragma once

// The contacts service's events and their argument records.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "core/json/json_node.h"
#include "services/chat/dto/status_update.h"
#include "services/contacts/dto/contacts.h"
#include "services/contacts/dto/profile_showcase.h"

namespace services::contacts {

inline constexpr std::string_view kContactsLoaded = "contactsLoaded";
inline constexpr std::string_view kLoggedInUserNameChanged = "loggedInUserNameChanged";
inline constexpr std::string_view kLoggedInUserImageChanged = "loggedInUserImageChanged";
inline constexpr std::string_view kContactAdded = "contactAdded";
inline constexpr std::string_view kContactUpdated = "contactUpdated";
inline constexpr std::string_view kContactRemoved = "contactRemoved";
inline constexpr std::string_view kContactsStatusUpdated = "contactsStatusUpdated";
inline constexpr std::string_view kContactProfileShowcaseUpdated = "contactProfileShowcaseUpdated";
inline constexpr std::string_view kEnsResolved = "ensResolved";
inline constexpr std::string_view kContactInfoRequestFinished = "contactInfoRequestFinished";
inline constexpr std::string_view kContactBlocked = "contactBlocked";
inline constexpr std::string_view kContactUnblocked = "contactUnblocked";
inline constexpr std::string_view kContactNicknameChanged = "contactNicknameChanged";
inline constexpr std::string_view kContactTrusted = "contactTrusted";
inline constexpr std::string_view kContactUntrustworthy = "contactUntrustworthy";
inline constexpr std::string_view kRemovedTrustStatus = "removedTrustStatus";
inline constexpr std::string_view kAppendChatMessages = "appendChatMessages";
inline constexpr std::string_view kContactProfileShowcaseLoaded = "contactProfileShowcaseLoaded";
inline constexpr std::string_view kProfileShowcaseAccountsByAddressFetched =
    "profileShowcaseAccountsByAddressFetched";

struct ContactArgs : backend::Args {
  std::string contactId;
  bool fromBackup = false;  // always false from this service
};

struct ContactRemovedArgs : backend::Args {
  std::string contactId;
  std::string displayName;  // the record's own "displayName", not the name shown
  bool theyRemovedUs = false;
};

// "contactsStatusUpdated": the presence of each contact it names.
struct ContactsStatusUpdatedArgs : backend::Args {
  std::vector<chat::StatusUpdateDto> statusUpdates;
};

struct ProfileShowcaseContactIdArgs : backend::Args {
  std::string contactId;
};

// An ENS lookup's answer; `uuid` and `reason` are the caller's own tags, handed back.
struct ResolvedContactArgs : backend::Args {
  std::string pubkey;
  std::string address;
  std::string uuid;
  std::string reason;
};

struct ContactInfoRequestArgs : backend::Args {
  std::string publicKey;
  bool ok = false;
};

struct TrustArgs : backend::Args {
  std::string publicKey;
  TrustStatus trustStatus = TrustStatus::Unknown;
};

// The messages a contact request made or changed, for the one-to-one chat `chatId` (the
// contact's key) as the backend returned them; no value when the reply had none.
struct ChatMessagesArgs : backend::Args {
  std::string chatId;
  std::optional<core::json::JsonNode> messages;
};

struct ProfileShowcaseForContactArgs : backend::Args {
  ProfileShowcaseDto profileShowcase;
  bool validated = false;
};

}  // namespace services::contacts
