// What the main view's slots ask of the main module: the owner token of a community, the
// window's focus and connection, shown addresses, token holders, the mention badge and the
// keychain's store answer; and the shared popups and submodules QML reads.
#include <utility>

#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "modules/authentication/module.h"
#include "modules/main/events.h"
#include "modules/main/module.h"
#include "modules/quenlet_management/module.h"
#include "modules/signing/module.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/general/service.h"
#include "services/network/service.h"
#include "services/node/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace modules::main {

namespace topics = core::logging::topics;

// Null without a network service, so a caller has to test the pointer before it reads the network.
services::network::NetworkItemPtr Module::getAppNetwork() {
  return services_.networkService ? services_.networkService->getAppNetwork() : nullptr;
}

// Looks the community's row up by id and takes the first token with the owner privilege level. An
// id with no row gives an empty string, while a known community without an owner token still gives
// a JSON object, filled from a default-made token item. A caller that needs to know whether an
// owner token exists must look at the fields, not at whether text came back.
std::string Module::getOwnerTokenAsJson(std::string_view communityId) {
  const SectionItem item = view_->model().getItemById(communityId);
  if (item.id.empty()) return {};
  shared::CommunityTokenItem owner;
  if (item.communityTokensModel) {
    for (const auto& token : item.communityTokensModel->items()) {
      if (token.tokenDto.privilegesLevel == services::community::PrivilegesLevel::Owner) {
        owner = token;
        break;
      }
    }
  }
  core::json::JsonNode json = core::json::JsonNode::object();
  json["symbol"] = owner.tokenDto.symbol;
  json["chainName"] = owner.chainName;
  json["accountName"] = owner.accountName;
  json["accountAddress"] = owner.tokenDto.deployer;
  // Chain id and contract address joined by an underscore: chain 10 with address 0xab gives
  // "10_0xab".
  json["contractUniqueKey"] = std::to_string(owner.tokenDto.chainId) + "_" + owner.tokenDto.address;
  return json.dump();
}

// Paired with windowDeactivated: archive import gives way while the user works in the window and
// catches up once the focus is gone. Without a community service both do nothing.
void Module::windowActivated() {
  if (const auto& community = controller_->communityService()) community->slowdownArchivesImport();
}

void Module::windowDeactivated() {
  if (const auto& community = controller_->communityService()) community->speedupArchivesImport();
}

void Module::connectionChange(std::string_view connectionType, bool isExpensive) {
  if (const auto& general = controller_->generalService())
    general->connectionChange(connectionType, isExpensive);
}

// An empty address stops here, so the wallet service is told only of real text.
void Module::addressWasShown(std::string_view address) {
  if (address.empty() || !services_.walletAccountService) return;
  services_.walletAccountService->addressWasShown(address);
}

// The service is asked first, whether or not the community has a row here. What follows only
// decides if the token should show as loading, which it does while no holders are listed for it.
void Module::startTokenHoldersManagement(std::string_view communityId, std::int64_t chainId,
                                         std::string_view contractAddress) {
  if (const auto& tokens = controller_->communityTokensService())
    tokens->startTokenHoldersManagement(chainId, contractAddress);
  const SectionItem item = view_->model().getItemById(communityId);
  if (item.id.empty() || !item.communityTokensModel) return;
  auto& model = *item.communityTokensModel;
  const int row = model.findIndexOfToken(chainId, contractAddress);
  if (row >= 0) {
    const auto& holders = model.items()[static_cast<std::size_t>(row)].tokenOwnersModel;
    // Holders that are already listed stay on display during the refresh, so the loading flag is
    // left alone.
    if (holders && holders->getCount() > 0) return;
  }
  model.setCommunityTokenHoldersLoading(chainId, contractAddress, true);
}

void Module::stopTokenHoldersManagement() {
  if (const auto& tokens = controller_->communityTokensService())
    tokens->stopTokenHoldersManagement();
}

bool Module::isEnsVerified(std::string_view publicKey) {
  return controller_->getContactById(publicKey).ensVerified;
}

// No node service counts as not connected.
bool Module::isConnected() {
  const auto& node = controller_->nodeService();
  return node && node->connected();
}

void Module::meMentionedCountChanged(std::int64_t count) {
  // The signal carries an int, so the 64-bit count is narrowed before it is sent.
  global::globalEventsInstance()->emitSignal("meMentionedIconBadgeNotification",
                                             static_cast<int>(count));
}

// Passes the keychain's answer on as one of two events. Both carry default-made arguments, so a
// listener learns the outcome from which event it receives and finds no password or error text
// filled in.
void Module::credentialStoredToKeychainResult(bool success) {
  if (success) {
    backend::emit(*services_.events, modules::main::keychainServiceSuccess,
                  std::make_shared<services::wallet_account::PasswordProvidedArgs>());
  } else {
    backend::emit(*services_.events, modules::main::keychainServiceError,
                  std::make_shared<services::wallet_account::KeychainErrorArgs>());
  }
}

namespace {

// Shared by the three destroy methods, which send their changed signal only after this has
// returned, so QML reads the getter again once the release is over.
void destroyPopup(std::unique_ptr<dispatch::ModuleInterface>& field) {
  dispatch::releaseModule(field);
}

// An empty field gives an empty variant, so QML may read a popup's getter before it has been
// prepared.
dispatch::QVariant popupVariant(const std::unique_ptr<dispatch::ModuleInterface>& field) {
  return field ? field->getModuleAsVariant() : dispatch::QVariant();
}

}  // namespace

// A module that is already there is kept, so two prepares in a row still leave one module. The
// signal goes out in both cases, and only after the field is filled, because QML answers it by
// reading getAuthenticationModule, which would otherwise return an empty variant.
void Module::prepareAuthenticationModule() {
  if (!submodules_.authenticationModule) {
    submodules_.authenticationModule = authentication::newAuthenticationModule(*this, services_);
  }
  view_->emitSignal("authenticationModuleChanged");
}

void Module::destroyAuthenticationModule() {
  destroyPopup(submodules_.authenticationModule);
  view_->emitSignal("authenticationModuleChanged");
}

dispatch::QVariant Module::getAuthenticationModule() {
  return popupVariant(submodules_.authenticationModule);
}

// Follows the same pattern as the authentication popup, with its own field and signal: create if
// absent, then announce.
void Module::prepareSigningModule() {
  if (!submodules_.signingModule) {
    submodules_.signingModule = signing::newSigningModule(*this, services_);
  }
  view_->emitSignal("signingModuleChanged");
}

void Module::destroySigningModule() {
  destroyPopup(submodules_.signingModule);
  view_->emitSignal("signingModuleChanged");
}

dispatch::QVariant Module::getSigningModule() {
  return popupVariant(submodules_.signingModule);
}

// Kept in its own field, so this popup can be open together with the authentication or signing
// one, and destroying one leaves the others alone.
void Module::prepareQuenletManagementModule() {
  if (!submodules_.quenletManagementModule) {
    submodules_.quenletManagementModule =
        quenlet_management::newQuenletManagementModule(*this, services_);
  }
  view_->emitSignal("quenletManagementModuleChanged");
}

void Module::destroyQuenletManagementModule() {
  destroyPopup(submodules_.quenletManagementModule);
  view_->emitSignal("quenletManagementModuleChanged");
}

dispatch::QVariant Module::getQuenletManagementModule() {
  return popupVariant(submodules_.quenletManagementModule);
}

// Unlike the popups, the field is used without a test, so the search module has to exist before
// QML asks for it.
dispatch::QVariant Module::getAppSearchModule() {
  return submodules_.appSearchModule->getModuleAsVariant();
}

// The personal chat section sits in the same container as the community sections, under the user's
// own public key instead of a community id.
dispatch::QVariant Module::getChatSectionModuleAsVariant() {
  // Empty until the chats have loaded and the personal section exists.
  auto* section = chatSectionModules_.find(global::userProfileInstance()->pubKey);
  return section ? section->getModuleAsVariant() : dispatch::QVariant();
}

// An id without a section module is logged and answered with an empty variant, so QML has to check
// the result before using it.
dispatch::QVariant Module::getCommunitySectionModule(std::string_view communityId) {
  if (auto* section = chatSectionModules_.find(communityId)) return section->getModuleAsVariant();
  LOG_WARN(topics::appController, "main-module, unexisting community key", "communityId",
           communityId);
  return dispatch::QVariant();
}

}  // namespace modules::main
