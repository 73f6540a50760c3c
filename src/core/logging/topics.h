/*
 * Gives the program a fixed set of named log topics, each tying a text name to the address of one
 * slot in a shared, mutable settings table. Everything here is laid out at compile time, so a
 * statement can use a topic before any start-up code has run. The array `all` repeats the
 * constants in slot order, and registerLogTopics walks it to enter each name and slot address in
 * the registry map. A pair reached by name through registeredLogTopic is therefore the same object
 * that the topic constant points to.
 */
#pragma once

#include <array>
#include <cstddef>

#include "core/logging/sink_filter.h"

namespace core::logging {

// Sizes both the settings table and `all`, so the two cannot differ in length. Valid slots run
// from 0 to 69, and listing more topics in `all` than this count does not compile. A new topic
// needs this raised by one, a constant with the next slot, and an entry at the end of `all`.
inline constexpr size_t topicCount = 70;

// Every topic's settings pair, in registration order.
inline constinit std::array<TopicPair, topicCount> topicSettingsTable{};

// The program's log topics. A statement names one as `topics::chatService`.
namespace topics {
// The address of a slot is a constant expression because the table has static storage, so the
// topic can be constexpr while the pair behind it stays writable. Slot numbers are written by
// hand: two topics given the same number would compile and share one pair, so a change to one
// would show in both.
inline constexpr Topic rpcAccounts{"rpc-accounts", &topicSettingsTable[0]};
inline constexpr Topic signalsManager{"signals-manager", &topicSettingsTable[1]};
inline constexpr Topic settingsService{"settings-service", &topicSettingsTable[2]};
// The registry looks names up by exact match, so this entry does not act as a prefix: finding
// `rpc` says nothing about `rpc-accounts`, `rpc-general`, `rpc-privacy` or `rpc-node-config`,
// which have slots of their own.
inline constexpr Topic rpc{"rpc", &topicSettingsTable[3]};
inline constexpr Topic contactsService{"contacts-service", &topicSettingsTable[4]};
inline constexpr Topic chatService{"chat-service", &topicSettingsTable[5]};
inline constexpr Topic taskThreadpool{"task-threadpool", &topicSettingsTable[6]};
inline constexpr Topic tokenService{"token-service", &topicSettingsTable[7]};
inline constexpr Topic accountsService{"accounts-service", &topicSettingsTable[8]};
inline constexpr Topic walletAccountService{"wallet-account-service", &topicSettingsTable[9]};
inline constexpr Topic messagesService{"messages-service", &topicSettingsTable[10]};
inline constexpr Topic activityCenterService{"activity-center-service", &topicSettingsTable[11]};
inline constexpr Topic generalAppService{"general-app-service", &topicSettingsTable[12]};
// The upper-case V is part of the key. Lookup compares the string as it stands, so
// `quenletv2-service` would yield null.
inline constexpr Topic quenletV2Service{"quenletV2-service", &topicSettingsTable[13]};
inline constexpr Topic communityService{"community-service", &topicSettingsTable[14]};
inline constexpr Topic transactionService{"transaction-service", &topicSettingsTable[15]};
inline constexpr Topic privacyService{"privacy-service", &topicSettingsTable[16]};
inline constexpr Topic profileService{"profile-service", &topicSettingsTable[17]};
inline constexpr Topic stickersService{"stickers-service", &topicSettingsTable[18]};
inline constexpr Topic savedAddressService{"saved-address-service", &topicSettingsTable[19]};
// Singular `address` here, plural in `following-addresses-module` at slot 36. The two are separate
// topics, and a lookup that mixes the spellings returns null instead of the nearest name.
inline constexpr Topic followingAddressService{"following-address-service",
                                               &topicSettingsTable[20]};
inline constexpr Topic devicesService{"devices-service", &topicSettingsTable[21]};
inline constexpr Topic gifService{"gif-service", &topicSettingsTable[22]};
inline constexpr Topic ensService{"ens-service", &topicSettingsTable[23]};
inline constexpr Topic communityTokensService{"community-tokens-service", &topicSettingsTable[24]};
inline constexpr Topic notificationsManager{"notifications-manager", &topicSettingsTable[25]};
inline constexpr Topic messagesModule{"messages-module", &topicSettingsTable[26]};
inline constexpr Topic sharedUrlsAppService{"shared-urls-app-service", &topicSettingsTable[27]};
inline constexpr Topic mailserversService{"mailservers-service", &topicSettingsTable[28]};
// Separate from `mailservers-service` in slot 28. Names must stay distinct, because registration
// replaces an existing entry of the same name: with one duplicate, registering `all` would leave
// 69 entries for 70 topics, and the earlier topic's pair could no longer be found by name.
inline constexpr Topic mailserver{"mailserver", &topicSettingsTable[29]};
inline constexpr Topic chatSectionModule{"chat-section-module", &topicSettingsTable[30]};
inline constexpr Topic networkService{"network-service", &topicSettingsTable[31]};
inline constexpr Topic walletConnectService{"wallet-connect-service", &topicSettingsTable[32]};
inline constexpr Topic walletConnectController{"wallet-connect-controller",
                                               &topicSettingsTable[33]};
inline constexpr Topic connectorService{"connector-service", &topicSettingsTable[34]};
inline constexpr Topic collectibleService{"collectible-service", &topicSettingsTable[35]};
inline constexpr Topic followingAddressesModule{"following-addresses-module",
                                                &topicSettingsTable[36]};
inline constexpr Topic rampService{"ramp-service", &topicSettingsTable[37]};
inline constexpr Topic walletSendModule{"wallet-send-module", &topicSettingsTable[38]};
// Slot 39, though `rpc` sits in slot 3: the number records a position in the order and groups
// nothing, so related names may be far apart.
inline constexpr Topic rpcGeneral{"rpc-general", &topicSettingsTable[39]};
// Statements use the identifier and the registry uses the string. Renaming the identifier leaves
// lookups by name as they were, while changing the string breaks a lookup that still asks for the
// old one.
inline constexpr Topic addAccountModuleStateFactory{"add-account-module-state-factory",
                                                    &topicSettingsTable[40]};
inline constexpr Topic keypairImportModuleStateFactory{"keypair-import-module-state-factory",
                                                       &topicSettingsTable[41]};
inline constexpr Topic walletSectionModule{"wallet-section-module", &topicSettingsTable[42]};
inline constexpr Topic sharedKeypairs{"shared-keypairs", &topicSettingsTable[43]};
inline constexpr Topic walletAddAccountController{"wallet-add-account-controller",
                                                  &topicSettingsTable[44]};
inline constexpr Topic bookmarksService{"bookmarks-service", &topicSettingsTable[45]};
inline constexpr Topic dappPermissionsService{"dapp-permissions-service", &topicSettingsTable[46]};
inline constexpr Topic profileSectionProfileModule{"profile-section-profile-module",
                                                   &topicSettingsTable[47]};
inline constexpr Topic profileSectionContactsModule{"profile-section-contacts-module",
                                                    &topicSettingsTable[48]};
inline constexpr Topic rpcPrivacy{"rpc-privacy", &topicSettingsTable[49]};
inline constexpr Topic aboutService{"about-service", &topicSettingsTable[50]};
inline constexpr Topic profileSectionAdvancedModuleController{
    "profile-section-advanced-module-controller", &topicSettingsTable[51]};
// Has its own pair beside the controller in slot 51, so settings made for one leave the other
// alone. The same split holds for the two `profile-section-ens-usernames` topics in slots 54 and
// 55.
inline constexpr Topic profileSectionAdvancedModule{"profile-section-advanced-module",
                                                    &topicSettingsTable[52]};
inline constexpr Topic nodeConfigService{"node-config-service", &topicSettingsTable[53]};
inline constexpr Topic profileSectionEnsUsernamesModuleController{
    "profile-section-ens-usernames-module-controller", &topicSettingsTable[54]};
inline constexpr Topic profileSectionEnsUsernamesModule{"profile-section-ens-usernames-module",
                                                        &topicSettingsTable[55]};
inline constexpr Topic nodeService{"node-service", &topicSettingsTable[56]};
inline constexpr Topic profileSectionWalletModule{"profile-section-wallet-module",
                                                  &topicSettingsTable[57]};
inline constexpr Topic appSearchModuleController{"app-search-module-controller",
                                                 &topicSettingsTable[58]};
inline constexpr Topic networkConnectionService{"network-connection-service",
                                                &topicSettingsTable[59]};
inline constexpr Topic marketService{"market-service", &topicSettingsTable[60]};
inline constexpr Topic appController{"app-controller", &topicSettingsTable[61]};
inline constexpr Topic quenletManagementModuleController{"quenlet-management-module-controller",
                                                         &topicSettingsTable[62]};
inline constexpr Topic onboardingController{"onboarding-controller", &topicSettingsTable[63]};
inline constexpr Topic rpcNodeConfig{"rpc-node-config", &topicSettingsTable[64]};
inline constexpr Topic mainModuleController{"main-module-controller", &topicSettingsTable[65]};
inline constexpr Topic signingModule{"signing-module", &topicSettingsTable[66]};
inline constexpr Topic qt{"qt", &topicSettingsTable[67]};
inline constexpr Topic connectorController{"connector-controller", &topicSettingsTable[68]};
// The last slot, topicCount - 1. Appending after it keeps the numbers above unchanged; inserting a
// topic in the middle would mean renumbering each later constant to keep slot order and the order
// of `all` equal.
inline constexpr Topic mirvokApp{"mirvok-app", &topicSettingsTable[69]};

// All topics in registration order.
inline constexpr std::array<Topic, topicCount> all = {
    rpcAccounts,
    signalsManager,
    settingsService,
    rpc,
    contactsService,
    chatService,
    taskThreadpool,
    tokenService,
    accountsService,
    walletAccountService,
    messagesService,
    activityCenterService,
    generalAppService,
    quenletV2Service,
    communityService,
    transactionService,
    privacyService,
    profileService,
    stickersService,
    savedAddressService,
    followingAddressService,
    devicesService,
    gifService,
    ensService,
    communityTokensService,
    notificationsManager,
    messagesModule,
    sharedUrlsAppService,
    mailserversService,
    mailserver,
    chatSectionModule,
    networkService,
    walletConnectService,
    walletConnectController,
    connectorService,
    collectibleService,
    followingAddressesModule,
    rampService,
    walletSendModule,
    rpcGeneral,
    addAccountModuleStateFactory,
    keypairImportModuleStateFactory,
    walletSectionModule,
    sharedKeypairs,
    walletAddAccountController,
    bookmarksService,
    dappPermissionsService,
    profileSectionProfileModule,
    profileSectionContactsModule,
    rpcPrivacy,
    aboutService,
    profileSectionAdvancedModuleController,
    profileSectionAdvancedModule,
    nodeConfigService,
    profileSectionEnsUsernamesModuleController,
    profileSectionEnsUsernamesModule,
    nodeService,
    profileSectionWalletModule,
    appSearchModuleController,
    networkConnectionService,
    marketService,
    appController,
    quenletManagementModuleController,
    onboardingController,
    rpcNodeConfig,
    mainModuleController,
    signingModule,
    qt,
    connectorController,
    mirvokApp,
};

}  // namespace topics
}  // namespace core::logging
