/*
 * Holds the rules for answering all contact requests at once and for taking a member out of an
 * open chat's list.
 */
#include "modules/shared/member_list_operations.h"

#include <vector>

namespace modules::shared {

namespace {

void callForEachKey(std::span<const std::shared_ptr<UserItem>> contactRequests,
                    const ContactRequestCall& call) {
  // The keys are copied as strings, not kept as item pointers, because a call may release the very
  // item its key came from.
  std::vector<std::string> keys;
  keys.reserve(contactRequests.size());
  for (const auto& item : contactRequests) keys.push_back(item->pubKey);
  for (const std::string& key : keys) call(key, "");
}

}  // namespace

void acceptAllContactRequests(std::span<const std::shared_ptr<UserItem>> contactRequests,
                              const ContactRequestCall& acceptContactRequest) {
  callForEachKey(contactRequests, acceptContactRequest);
}

void dismissAllContactRequests(std::span<const std::shared_ptr<UserItem>> contactRequests,
                               const ContactRequestCall& dismissContactRequest) {
  callForEachKey(contactRequests, dismissContactRequest);
}

void onChatMemberRemoved(bool isPublicCommunityChannel, member_model::Model& members,
                         std::string_view pubKey) {
  if (isPublicCommunityChannel) return;
  // A key without a row is ignored. rowOf gives the row as QML sees it, which is also what
  // removeItemByIndex reports.
  if (const auto row = members.rowOf(pubKey)) members.removeItemByIndex(static_cast<int>(*row));
}

}  // namespace modules::shared
