/*
 * Calls the operations of the main module's interface one by one on a plain ModuleInterface and
 * expects each call to throw a core::ValueError with one fixed message. The calls are stored as a
 * table of callables, so a single loop makes the same check for all of them and reports a failure
 * by its position in the table. The arguments are throwaway values, because a call is expected to
 * fail before it could use them. One module object is shared by the whole loop, which depends on a
 * failed call leaving that object usable for the next.
 */
#include "modules/main/io_interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/error.h"

namespace {

using modules::main::ModuleInterface;
using modules::main::NotificationDetails;
using modules::main::SectionServices;

// Every operation of the main module's interface, in declaration order, on a module that
// implements none of them.
TEST(MainModuleInterfaceTest, EveryOperationNeedsAnImplementation) {
  // These objects exist only to satisfy parameter types. Being const without an initializer, they
  // compile only while their types give defined default values to their members; adding a plain
  // uninitialized field to one of these types would break the build here.
  const SectionServices services;
  const modules::main::CommunityDto community;
  const modules::main::CommunityMembershipRequestDto request;
  const modules::main::CommunityTokenDto token;
  const NotificationDetails details;
  const modules::main::UInt256 amount;
  using Operation = std::function<void(ModuleInterface&)>;
  // Lambdas have distinct types, so they are wrapped in one std::function type to share a vector.
  // Those that pass a local capture it by reference, which is sound because the vector is declared
  // after the locals and so destroyed before them. The order matters for reading failures: the
  // position in this list is the number shown in the trace.
  const std::vector<Operation> operations = {
      [](auto& m) { m.release(); },
      [](auto& m) { m.load(); },
      [](auto& m) { m.getAppNetwork(); },
      [](auto& m) { m.onAppNetworkChanged(); },
      [](auto& m) { m.appSearchDidLoad(); },
      [](auto& m) { m.stickersDidLoad(); },
      [](auto& m) { m.gifsDidLoad(); },
      [](auto& m) { m.activityCenterDidLoad(); },
      [](auto& m) { m.profileSectionDidLoad(); },
      [](auto& m) { m.walletSectionDidLoad(); },
      [](auto& m) { m.browserSectionDidLoad(); },
      [](auto& m) { m.networkConnectionModuleDidLoad(); },
      [](auto& m) { m.chatSectionDidLoad(); },
      [](auto& m) { m.communitySectionDidLoad(); },
      [&](auto& m) { m.onChatsLoaded(services); },
      [&](auto& m) { m.onCommunityDataLoaded(services); },
      [&](auto& m) { m.onContactsLoaded(services); },
      [](auto& m) { m.onActiveChatChange("s", "c"); },
      [](auto& m) { m.onActivityNotificationsUpdated(); },
      [](auto& m) { m.onNotificationsUpdated("s", true, 1); },
      [](auto& m) { m.getActiveSectionId(); },
      [](auto& m) { m.communitiesModuleDidLoad(); },
      [](auto& m) { m.emitMailserverWorking(); },
      [](auto& m) { m.emitMailserverNotWorking(); },
      [](auto& m) { m.activeSectionSet("s"); },
      [](auto& m) { m.toggleSection(modules::shared::SectionType::Browser); },
      [](auto& m) { m.communitySpectated("c"); },
      [&](auto& m) { m.communityJoined(community, services, true); },
      [&](auto& m) { m.communityEdited(community); },
      [](auto& m) { m.onCommunityMuted("c", true); },
      [](auto& m) { m.communityLeft("c"); },
      [](auto& m) { m.resolvedENS("k", "a", "u", "r"); },
      [&](auto& m) { m.osNotificationClicked(details); },
      [](auto& m) { m.displayWindowsOsNotification("t", "m"); },
      [&](auto& m) { m.displayEphemeralNotification("t", "s", details); },
      [&](auto& m) {
        // The second overload of the same name, told apart from the entry above by its eleven
        // arguments. Overloads need separate entries, since an implementation of one says nothing
        // about the other.
        m.displayEphemeralNotification("t", "s", "i", "c", "k", false, 0, 0, "d", "u", details);
      },
      [](auto& m) { m.removeEphemeralNotification(1); },
      [](auto& m) { m.ephemeralNotificationClicked(1); },
      [&](auto& m) { m.newCommunityMembershipRequestReceived(request); },
      [](auto& m) { m.communityMembershipRequestCanceled("c", "r", "k"); },
      [](auto& m) { m.meMentionedCountChanged(1); },
      [](auto& m) { m.onPlayNotificationSound(); },
      [](auto& m) { m.onNetworkConnected(); },
      [](auto& m) { m.onNetworkDisconnected(); },
      [](auto& m) { m.viewDidLoad(); },
      [](auto& m) { m.setActiveSection(modules::shared::SectionItem{}); },
      [](auto& m) { m.setActiveSectionById("s"); },
      [](auto& m) { m.onChatLeft("c"); },
      [](auto& m) { m.setCurrentUserStatus(1); },
      [](auto& m) { m.getChatSectionModuleAsVariant(); },
      [](auto& m) { m.getCommunitySectionModule("c"); },
      [](auto& m) { m.getAppSearchModule(); },
      [](auto& m) { m.getOwnerTokenAsJson("c"); },
      [](auto& m) { m.isEnsVerified("k"); },
      [&](auto& m) { m.communityDataImported(community); },
      [](auto& m) { m.resolveENS("n", "u", "r"); },
      [](auto& m) { m.switchTo("s", "c", "m"); },
      [](auto& m) { m.isConnected(); },
      [](auto& m) { m.onMirvokUrlRequested(backend::UrlAction::OpenCommunity, "c", "h", "u"); },
      [](auto& m) { m.prepareAuthenticationModule(); },
      [](auto& m) { m.destroyAuthenticationModule(); },
      [](auto& m) { m.getAuthenticationModule(); },
      [](auto& m) { m.prepareSigningModule(); },
      [](auto& m) { m.destroySigningModule(); },
      [](auto& m) { m.getSigningModule(); },
      [](auto& m) { m.prepareQuenletManagementModule(); },
      [](auto& m) { m.destroyQuenletManagementModule(); },
      [](auto& m) { m.getQuenletManagementModule(); },
      [](auto& m) { m.checkAndPerformProfileMigrationIfNeeded(); },
      [](auto& m) { m.onMyRequestAdded(); },
      [](auto& m) { m.activateMirvokDeepLink("l"); },
      [](auto& m) { m.setCommunityIdToSpectate("c"); },
      [&](auto& m) { m.onCommunityTokenDeploymentStored(token, "e"); },
      [&](auto& m) { m.onOwnerTokensDeploymentStored(token, token, "e"); },
      [](auto& m) { m.onCommunityTokenOwnersFetched("c", 1, "a", {}); },
      [](auto& m) { m.errorLoadingTokenHolders("c", 1, "a", "e"); },
      [](auto& m) {
        m.onCommunityTokenDeployStateChanged("c", 1, "a", modules::main::DeployState::Deployed);
      },
      [](auto& m) {
        m.onOwnerTokenDeployStateChanged("c", 1, "o", "m", modules::main::DeployState::Failed, "h");
      },
      [&](auto& m) { m.onCommunityTokenSupplyChanged("c", 1, "a", amount, amount, amount); },
      [](auto& m) { m.onCommunityTokenRemoved("c", 1, "a"); },
      [](auto& m) {
        m.onBurnStateChanged("c", 1, "a", modules::main::ContractTransactionStatus::Completed);
      },
      [](auto& m) { m.onFinaliseOwnershipStatusChanged(true, "c"); },
      [](auto& m) { m.onRemoteDestructed("c", 1, "a", {"x"}); },
      [](auto& m) { m.onRequestReevaluateMembersPermissionsIfRequired("c", 1, "a"); },
      [](auto& m) { m.onAcceptRequestToJoinFailed("c", "k", "r"); },
      [](auto& m) { m.onDeclineRequestToJoinFailed("c", "k", "r"); },
      [](auto& m) { m.onAcceptRequestToJoinFailedNoPermission("c", "k", "r"); },
      [](auto& m) { m.onAcceptRequestToJoinLoading("c", "k", "r"); },
      [](auto& m) { m.onDeclineRequestToJoinLoading("c", "k", "r"); },
      [](auto& m) { m.onAcceptRequestToJoinSuccess("c", "k", "r"); },
      [](auto& m) { m.onDeclineRequestToJoinSuccess("c", "k", "r"); },
      [](auto& m) {
        m.onMembershipStateUpdated("c", "k", modules::main::MembershipRequestState::Banned);
      },
      [](auto& m) { m.onDeactivateChatLoader("s", "c"); },
      [](auto& m) { m.windowActivated(); },
      [](auto& m) { m.windowDeactivated(); },
      [](auto& m) { m.connectionChange("wifi", false); },
      [](auto& m) { m.communityMembersRevealedAccountsLoaded("c", {}); },
      [&](auto& m) { m.communityMemberRevealedAccountsAdded(request); },
      [](auto& m) { m.onCommunityTokensDetailsLoaded("c", {}, core::json::JsonNode::array()); },
      [](auto& m) { m.addressWasShown("0x1"); },
      [](auto& m) { m.openSectionChatAndMessage("s", "c", "m"); },
      [](auto& m) {
        m.updateRequestToJoinState("s",
                                   modules::main::chat_section::RequestToJoinProgress::Requested);
      },
      [](auto& m) { m.startTokenHoldersManagement("c", 1, "a"); },
      [](auto& m) { m.stopTokenHoldersManagement(); },
      [](auto& m) { m.contactUpdated("k"); },
      [](auto& m) { m.loadMembersForSectionId("s"); },
      [](auto& m) { m.getSectionId(); },
      [](auto& m) { m.getSectionName("s"); },
      [](auto& m) { m.requestGetCredentialFromKeychainResult(true, "secret"); },
      [](auto& m) { m.credentialStoredToKeychainResult(true); },
      [](auto& m) { m.signOutAndQuit(); },
  };
  // Guards the table itself: dropping an entry by accident fails here before a single operation
  // runs. Adding an operation to the table means raising this number too. It cannot notice an
  // interface method that was never listed.
  ASSERT_EQ(operations.size(), 111u);
  // Creating the interface directly compiles only while it has no pure virtual methods, so the
  // base class itself must supply the throwing bodies. The first entry calls release, and the same
  // object then takes the remaining calls.
  ModuleInterface module;
  for (std::size_t i = 0; i < operations.size(); ++i) {
    // The trace counts from 1 while the index counts from 0. A failure at i = 0 reads "operation
    // 1", which is release, and one at i = 35 reads "operation 36", the long
    // displayEphemeralNotification overload.
    SCOPED_TRACE("operation " + std::to_string(i + 1));
    try {
      operations[i](module);
      // Reached only when the operation returned normally. The failure is not fatal, so the loop
      // goes on and one run lists all the operations that did not throw.
      ADD_FAILURE() << "no failure";
    } catch (const core::ValueError& e) {
      // Compares the text of the message, not the pointers, and needs an exact match. An exception
      // of another type is not caught here: it leaves the loop and ends the test, so later
      // operations go unchecked in that run.
      EXPECT_STREQ(e.what(), "No implementation available");
    }
  }
}

}  // namespace
