#pragma once

// The contacts service's events and their argument records.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "core/json/json_node.h"
#include "services/chat/dto/status_update.h"
#include "services/contacts/dto/contacts.h"
#include "services/contacts/dto/profile_showcase.h"

namespace services::contacts {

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

// The events, each with the record its emits carry.
inline constexpr backend::Event<"contactsLoaded"> contactsLoaded;
inline constexpr backend::Event<"loggedInUserNameChanged"> loggedInUserNameChanged;
inline constexpr backend::Event<"loggedInUserImageChanged"> loggedInUserImageChanged;
inline constexpr backend::Event<"contactAdded", ContactArgs> contactAdded;
inline constexpr backend::Event<"contactUpdated", ContactArgs> contactUpdated;
inline constexpr backend::Event<"contactRemoved", ContactRemovedArgs> contactRemoved;
inline constexpr backend::Event<"contactsStatusUpdated", ContactsStatusUpdatedArgs>
    contactsStatusUpdated;
inline constexpr backend::Event<"contactProfileShowcaseUpdated", ProfileShowcaseContactIdArgs>
    contactProfileShowcaseUpdated;
inline constexpr backend::Event<"ensResolved", ResolvedContactArgs> ensResolved;
inline constexpr backend::Event<"contactInfoRequestFinished", ContactInfoRequestArgs>
    contactInfoRequestFinished;
inline constexpr backend::Event<"contactBlocked", ContactArgs> contactBlocked;
inline constexpr backend::Event<"contactUnblocked", ContactArgs> contactUnblocked;
inline constexpr backend::Event<"contactNicknameChanged", ContactArgs> contactNicknameChanged;
inline constexpr backend::Event<"contactTrusted", TrustArgs> contactTrusted;
inline constexpr backend::Event<"contactUntrustworthy", TrustArgs> contactUntrustworthy;
inline constexpr backend::Event<"removedTrustStatus", TrustArgs> removedTrustStatus;
inline constexpr backend::Event<"appendChatMessages", ChatMessagesArgs> appendChatMessages;
inline constexpr backend::Event<"contactProfileShowcaseLoaded", ProfileShowcaseForContactArgs>
    contactProfileShowcaseLoaded;
inline constexpr backend::Event<"profileShowcaseAccountsByAddressFetched",
                                ProfileShowcaseForContactArgs>
    profileShowcaseAccountsByAddressFetched;

}  // namespace services::contacts
