#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dispatch/module_interface.h"

namespace modules::main::communities {

// What the communities screen's view, controller, submodule and parent ask of its module. An
// operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The communities portal became the active section.
  virtual void onActivated() { dispatch::noImplementation(); }
  // The user looks at a community without joining it.
  virtual void spectateCommunity(std::string_view /*communityId*/) { dispatch::noImplementation(); }
  // Fetches a community the user has not joined; "communityDataImported" answers.
  virtual void requestCommunityInfo(std::string_view /*communityId*/, bool /*importing*/) {
    dispatch::noImplementation();
  }
  // Starts the join check and the all-channels check for the addresses.
  virtual void checkPermissions(std::string_view /*communityId*/,
                                const std::vector<std::string>& /*addresses*/) {
    dispatch::noImplementation();
  }
  // Sends the signed join or edit of shared addresses the joining details hold.
  virtual void joinCommunityOrEditSharedAddresses() { dispatch::noImplementation(); }

  // ---- administration, each one community service call (administration.cpp) ----
  virtual void promoteSelfToControlNode(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  // The logo crop's four edges come as given; the banner is JSON text.
  virtual void createCommunity(std::string_view /*name*/, std::string_view /*description*/,
                               std::string_view /*introMessage*/, std::string_view /*outroMessage*/,
                               int /*access*/, std::string_view /*color*/,
                               std::string_view /*tags*/, std::string_view /*imagePath*/,
                               int /*aX*/, int /*aY*/, int /*bX*/, int /*bY*/,
                               bool /*historyArchiveSupportEnabled*/,
                               bool /*pinMessageAllMembersEnabled*/,
                               std::string_view /*bannerJsonStr*/) {
    dispatch::noImplementation();
  }
  virtual bool isDisplayNameDupeOfCommunityMember(std::string_view /*displayName*/) {
    dispatch::noImplementation();
  }
  // Each link is empty when the backend could not make it.
  virtual std::string shareCommunityUrlWithChatKey(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual std::string shareCommunityUrlWithData(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual std::string shareCommunityChannelUrlWithChatKey(std::string_view /*communityId*/,
                                                          std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  virtual std::string shareCommunityChannelUrlWithData(std::string_view /*communityId*/,
                                                       std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // The private key is a secret: never logged. Empty when it gives no key.
  virtual std::string getCommunityPublicKeyFromPrivateKey(
      std::string_view /*communityPrivateKey*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::communities
