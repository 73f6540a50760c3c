#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "modules/main/communities/controller.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/communities/joining_details.h"
#include "modules/main/communities/tokens/io_interface.h"
#include "modules/main/communities/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"

namespace modules::main::communities {

// The communities screen: published as "communitiesModule" at load, with its community tokens
// submodule; tells the main module once its view has loaded; spectates through the community
// service. Activating the portal joins it with the communities screen. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const Services& services);
  ~Module() override;

  void load() override;
  void release() override;
  void onActivated() override {}
  void spectateCommunity(std::string_view communityId) override;
  void requestCommunityInfo(std::string_view communityId, bool importing) override;
  void checkPermissions(std::string_view communityId,
                        const std::vector<std::string>& addresses) override;
  void joinCommunityOrEditSharedAddresses() override;
  void promoteSelfToControlNode(std::string_view communityId) override;
  void createCommunity(std::string_view name, std::string_view description,
                       std::string_view introMessage, std::string_view outroMessage, int access,
                       std::string_view color, std::string_view tags, std::string_view imagePath,
                       int aX, int aY, int bX, int bY, bool historyArchiveSupportEnabled,
                       bool pinMessageAllMembersEnabled, std::string_view bannerJsonStr) override;
  bool isDisplayNameDupeOfCommunityMember(std::string_view displayName) override;
  std::string shareCommunityUrlWithChatKey(std::string_view communityId) override;
  std::string shareCommunityUrlWithData(std::string_view communityId) override;
  std::string shareCommunityChannelUrlWithChatKey(std::string_view communityId,
                                                  std::string_view chatId) override;
  std::string shareCommunityChannelUrlWithData(std::string_view communityId,
                                               std::string_view chatId) override;
  std::string getCommunityPublicKeyFromPrivateKey(std::string_view communityPrivateKey) override;
  // Asks for the messages the chosen addresses sign (`addressesToShareJson` a JSON array of
  // addresses) and fills the joining details with them; nothing when there are none.
  void prepareKeypairsForSigning(std::string_view communityId, std::string_view ensName,
                                 std::string_view addressesToShareJson,
                                 std::string_view airdropAddress, bool editMode);
  // Logs, forgets the joining details, clears the section's request state and tells QML.
  void communityAccessFailed(std::string_view communityId, std::string_view error);
  JoiningCommunityDetails& joiningCommunityDetails() { return joiningCommunityDetails_; }
  bool checkingPermissionToJoinInProgress() const { return checkingPermissionToJoinInProgress_; }
  bool checkingAllChannelPermissionsInProgress() const {
    return checkingAllChannelPermissionsInProgress_;
  }

 private:
  void didLoad() override { delegate_.communitiesModuleDidLoad(); }

  main::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  Controller controller_;
  std::unique_ptr<tokens::ModuleInterface> communityTokensModule_;
  bool checkingPermissionToJoinInProgress_ = false;
  bool checkingAllChannelPermissionsInProgress_ = false;
  JoiningCommunityDetails joiningCommunityDetails_;
};

}  // namespace modules::main::communities
