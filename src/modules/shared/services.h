#pragma once

// The services screens are built over, handed down as one bundle: the application controller
// fills it, the main module passes it to its children and each chat section, and the popups
// onboarding makes too take it. A module or controller keeps only the services it uses. Shared
// references: the application controller owns the services. A service that is not built yet
// stays absent (null), and whatever would use it does without.

#include <memory>

#include "backend/event_emitter.h"

namespace services {
namespace accounts {
class Service;
}
namespace chat {
class Service;
}
namespace community {
class Service;
}
namespace message {
class Service;
}
namespace token {
class Service;
}
namespace collectible {
class Service;
}
namespace currency {
class Service;
}
namespace ramp {
class Service;
}
namespace transaction {
class Service;
}
namespace wallet_account {
class Service;
}
namespace bookmarks {
class Service;
}
namespace profile {
class Service;
}
namespace settings {
class Service;
}
namespace contacts {
class Service;
}
namespace about {
class Service;
}
namespace dapp_permissions {
class Service;
}
namespace privacy {
class Service;
}
namespace stickers {
class Service;
}
namespace activity_center {
class Service;
}
namespace saved_address {
class Service;
}
namespace browser_preferences {
class Service;
}
namespace following_address {
class Service;
}
namespace node_configuration {
class Service;
}
namespace devices {
class Service;
}
namespace mailservers {
class Service;
}
namespace node {
class Service;
}
namespace gif {
class Service;
}
namespace ens {
class Service;
}
namespace community_tokens {
class Service;
}
namespace network {
class Service;
}
namespace general {
class Service;
}
namespace quenlet_v2 {
class Service;
}
namespace network_connection {
class Service;
}
namespace shared_urls {
class Service;
}
namespace market {
class Service;
}
}  // namespace services

namespace modules::shared {

struct Services {
  std::shared_ptr<backend::EventEmitter> events;
  std::shared_ptr<services::accounts::Service> accountsService;
  std::shared_ptr<services::chat::Service> chatService;
  std::shared_ptr<services::community::Service> communityService;
  std::shared_ptr<services::message::Service> messageService;
  std::shared_ptr<services::token::Service> tokenService;
  std::shared_ptr<services::collectible::Service> collectibleService;
  std::shared_ptr<services::currency::Service> currencyService;
  std::shared_ptr<services::ramp::Service> rampService;
  std::shared_ptr<services::transaction::Service> transactionService;
  std::shared_ptr<services::wallet_account::Service> walletAccountService;
  std::shared_ptr<services::bookmarks::Service> bookmarkService;
  std::shared_ptr<services::profile::Service> profileService;
  std::shared_ptr<services::settings::Service> settingsService;
  std::shared_ptr<services::contacts::Service> contactsService;
  std::shared_ptr<services::about::Service> aboutService;
  std::shared_ptr<services::dapp_permissions::Service> dappPermissionsService;
  std::shared_ptr<services::privacy::Service> privacyService;
  std::shared_ptr<services::stickers::Service> stickersService;
  std::shared_ptr<services::activity_center::Service> activityCenterService;
  std::shared_ptr<services::saved_address::Service> savedAddressService;
  std::shared_ptr<services::browser_preferences::Service> browserPreferencesService;
  std::shared_ptr<services::following_address::Service> followingAddressService;
  std::shared_ptr<services::node_configuration::Service> nodeConfigurationService;
  std::shared_ptr<services::devices::Service> devicesService;
  std::shared_ptr<services::mailservers::Service> mailserversService;
  std::shared_ptr<services::node::Service> nodeService;
  std::shared_ptr<services::gif::Service> gifService;
  std::shared_ptr<services::ens::Service> ensService;
  std::shared_ptr<services::community_tokens::Service> communityTokensService;
  std::shared_ptr<services::network::Service> networkService;
  std::shared_ptr<services::general::Service> generalService;
  std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2;
  std::shared_ptr<services::network_connection::Service> networkConnectionService;
  std::shared_ptr<services::shared_urls::Service> sharedUrlsService;
  std::shared_ptr<services::market::Service> marketService;
};

// One bundle held by many: the screens made in their hundreds (a chat's content, its composer
// and message list) share their section's instead of each copying every reference.
using SharedServices = std::shared_ptr<const Services>;

}  // namespace modules::shared
