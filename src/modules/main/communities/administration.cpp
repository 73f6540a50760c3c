// The communities screen's administration: each operation is one call of the community
// service, which logs its own failures and answers an empty text or false.
#include "modules/main/communities/module.h"
#include "services/community/service.h"

namespace modules::main::communities {

// Does nothing when there is no community service, and the caller gets no sign of it.
void Module::promoteSelfToControlNode(std::string_view communityId) {
  if (const auto& communities = controller_.communityService())
    communities->promoteSelfToControlNode(communityId);
}

// Hands the values on in the same order, unchecked. Many neighbours share a type, such as the four
// ints after imagePath, so a swapped pair would still compile; keep both lists in step when adding
// one.
void Module::createCommunity(std::string_view name, std::string_view description,
                             std::string_view introMessage, std::string_view outroMessage,
                             int access, std::string_view color, std::string_view tags,
                             std::string_view imagePath, int aX, int aY, int bX, int bY,
                             bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled,
                             std::string_view bannerJsonStr) {
  if (const auto& communities = controller_.communityService())
    communities->createCommunity(name, description, introMessage, outroMessage, access, color, tags,
                                 imagePath, aX, aY, bX, bY, historyArchiveSupportEnabled,
                                 pinMessageAllMembersEnabled, bannerJsonStr);
}

// False can mean that no member has the name, that the lookup failed or that there is no service,
// so it does not prove the name is free.
bool Module::isDisplayNameDupeOfCommunityMember(std::string_view displayName) {
  const auto& communities = controller_.communityService();
  return communities && communities->isDisplayNameDupeOfCommunityMember(displayName);
}

// An empty text covers both a missing service and a failed call; callers must check for it before
// using the link.
std::string Module::shareCommunityUrlWithChatKey(std::string_view communityId) {
  const auto& communities = controller_.communityService();
  return communities ? communities->shareCommunityUrlWithChatKey(communityId) : std::string();
}

// Same empty result without a service as the chat key variant; the two differ in which service
// call builds the link.
std::string Module::shareCommunityUrlWithData(std::string_view communityId) {
  const auto& communities = controller_.communityService();
  return communities ? communities->shareCommunityUrlWithData(communityId) : std::string();
}

// The community id goes first, then the chat id; both are string views, so the compiler would not
// catch a swap.
std::string Module::shareCommunityChannelUrlWithChatKey(std::string_view communityId,
                                                        std::string_view chatId) {
  const auto& communities = controller_.communityService();
  return communities ? communities->shareCommunityChannelUrlWithChatKey(communityId, chatId)
                     : std::string();
}

// Takes its ids in the same order as the chat key variant and is empty without a service.
std::string Module::shareCommunityChannelUrlWithData(std::string_view communityId,
                                                     std::string_view chatId) {
  const auto& communities = controller_.communityService();
  return communities ? communities->shareCommunityChannelUrlWithData(communityId, chatId)
                     : std::string();
}

// The private key is passed straight to the service and neither stored nor logged here. An empty
// result means no public key was obtained.
std::string Module::getCommunityPublicKeyFromPrivateKey(std::string_view communityPrivateKey) {
  const auto& communities = controller_.communityService();
  return communities ? communities->getCommunityPublicKeyFromPrivateKey(communityPrivateKey)
                     : std::string();
}

}  // namespace modules::main::communities
