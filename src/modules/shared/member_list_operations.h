#pragma once

// Operations of the chat section and users modules over their user and member lists. The module
// passes its own list and call; these hold the rules.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "modules/shared/member_model.h"
#include "modules/shared/user_item.h"

namespace modules::shared {

// The module's accept or dismiss call: (public key, contact request id).
using ContactRequestCall = std::function<void(const std::string&, const std::string&)>;

// Calls the module's accept, respectively dismiss, once per pending request with an empty id.
// The keys are taken first, so rows that go away during the calls do not disturb the loop.
void acceptAllContactRequests(std::span<const std::shared_ptr<UserItem>> contactRequests,
                              const ContactRequestCall& acceptContactRequest);
void dismissAllContactRequests(std::span<const std::shared_ptr<UserItem>> contactRequests,
                               const ContactRequestCall& dismissContactRequest);

// Removes the member's row from an open chat's member list; a public community channel keeps
// its list as it is.
void onChatMemberRemoved(bool isPublicCommunityChannel, member_model::Model& members,
                         std::string_view pubKey);

}  // namespace modules::shared
