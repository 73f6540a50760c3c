/*
 * Declares constant role tables, each joining an array of role names to a class name and the
 * number of its first role. A role's number comes from its position alone, so inserting, removing
 * or reordering names renumbers those behind them. The tables pass no readers, so that span stays
 * empty and `readers[i]` must not be used with them. The arrays have static storage, which keeps
 * the spans and the pointers in `allTables` valid for the whole run. `allTables` is filled by
 * hand: a table left out of it is skipped by whatever runs over that list.
 */
#pragma once

// Role tables of the program's list models: the names QML delegates use,
// numbered from the table's first role upward without gaps.

#include <string_view>

#include "dispatch/role_table.h"

namespace dispatch::roles {
// Chat input area, urls ("Model").
inline constexpr std::string_view chatInputAreaUrlsNames[] = {
    "url",
};
// With a single name, `first` and `last()` are both 257. The span takes its length from the array,
// so a name added there needs no change here.
inline constexpr RoleTable chatInputAreaUrls{"Model", 257, chatInputAreaUrlsNames};

// Buy and sell screen, on-ramp providers ("Model").
inline constexpr std::string_view buyAndSellScreenOnRampProvidersNames[] = {
    "id",
    "name",
    "description",
    "fees",
    "logoUrl",
    "hostname",
    "supportsSinglePurchase",
    "supportsRecurrentPurchase",
    "supportedAssets",
    "urlsNeedParameters",
};
// Ten names give 257 to 266: `number("supportedAssets")` finds index 8 and returns 257 + 8 = 265.
inline constexpr RoleTable buyAndSellScreenOnRampProviders{"Model", 257,
                                                           buyAndSellScreenOnRampProvidersNames};

// Following addresses screen ("Model").
inline constexpr std::string_view followingAddressesScreenNames[] = {
    "address", "ensName", "tags", "name", "avatar",
};
// Five names give 257 to 261. `address` comes first here and is 257, while the saved addresses
// table has it at 258, so numbers must not be carried between the two.
inline constexpr RoleTable followingAddressesScreen{"Model", 257, followingAddressesScreenNames};

// Saved addresses screen ("Model").
inline constexpr std::string_view savedAddressesScreenNames[] = {
    "name", "address", "mixedcaseAddress", "ens", "colorId", "isTest",
};
// Six names give 257 to 262. The lookup compares exact text, so `mixedcaseAddress` is found at 259
// but `mixedCaseAddress` gives -1.
inline constexpr RoleTable savedAddressesScreen{"Model", 257, savedAddressesScreenNames};

// Buy and sell screen, supported assets of an on-ramp provider ("Model").
inline constexpr std::string_view buyAndSellScreenSupportedAssetsOfAnOnRampProviderNames[] = {
    "key",
    "chainId",
    "address",
};
// Three names give 257 to 259. This is a table of its own beside the provider table, and its
// numbering starts again at 257, so a number means something only together with its table.
inline constexpr RoleTable buyAndSellScreenSupportedAssetsOfAnOnRampProvider{
    "Model", 257, buyAndSellScreenSupportedAssetsOfAnOnRampProviderNames};

// Wallet accounts screen, accounts ("Model").
inline constexpr std::string_view walletAccountsScreenAccountsNames[] = {
    "name",
    "address",
    "mixedcaseAddress",
    "path",
    "colorId",
    "walletType",
    "currencyBalance",
    "emoji",
    "keyUid",
    "createdAt",
    "position",
    "migratedToColdWallet",
    "assetsLoading",
    "isWallet",
    "hideFromTotalBalance",
    "canSend",
};
// Sixteen names give 257 to 272. The wallet settings table shares several of these names at other
// numbers: `position` is 267 here and 264 there, so each model must take numbers from its own
// table.
inline constexpr RoleTable walletAccountsScreenAccounts{"Model", 257,
                                                        walletAccountsScreenAccountsNames};

// Wallet all-collectibles screen, collectibles ("Model").
inline constexpr std::string_view walletAllCollectiblesScreenCollectiblesNames[] = {
    "uid",
    "chainId",
    "contractAddress",
    "tokenId",
    "name",
    "imageUrl",
    "mediaUrl",
    "mediaType",
    "backgroundColor",
    "collectionUid",
    "collectionName",
    "collectionSlug",
    "collectionImageUrl",
    "isLoading",
    "ownership",
    "communityId",
    "communityPrivilegesLevel",
    "tokenType",
    "soulbound",
};
// Nineteen names give 257 to 275. The first six match the activity collectibles filter in name and
// order, so `imageUrl` is 262 in both; an insertion among them in one table alone would end that
// match.
inline constexpr RoleTable walletAllCollectiblesScreenCollectibles{
    "Model", 257, walletAllCollectiblesScreenCollectiblesNames};

// Wallet all-tokens screen, flat token list ("TokensModel").
inline constexpr std::string_view walletAllTokensScreenFlatTokenListNames[] = {
    "key",     "groupKey", "crossChainId", "name",        "symbol",      "chainId",
    "address", "decimals", "image",        "customToken", "communityId", "type",
};
// Twelve names give 257 to 268, counted along each row of the array and then down: `address` opens
// the second row at index 6 and is therefore 263.
inline constexpr RoleTable walletAllTokensScreenFlatTokenList{
    "TokensModel", 257, walletAllTokensScreenFlatTokenListNames};

// Wallet all-tokens screen, token groups ("TokenGroupsModel").
inline constexpr std::string_view walletAllTokensScreenTokenGroupsNames[] = {
    "key",
    "name",
    "symbol",
    "decimals",
    "logoUri",
    "tokens",
    "communityId",
    "type",
    "websiteUrl",
    "description",
    "marketDetails",
    "detailsLoading",
    "marketDetailsLoading",
    "visible",
    "position",
};
// Fifteen names give 257 to 271. `detailsLoading` (268) and `marketDetailsLoading` (269) are
// separate roles, so a change that touches both has to report both numbers.
inline constexpr RoleTable walletAllTokensScreenTokenGroups{"TokenGroupsModel", 257,
                                                            walletAllTokensScreenTokenGroupsNames};

// Wallet all-tokens screen, token lists ("TokenListsModel").
inline constexpr std::string_view walletAllTokensScreenTokenListsNames[] = {
    "id", "name", "timestamp", "fetchedTimestamp", "source", "version", "logoUri", "tokens",
};
// Eight names give 257 to 264. `timestamp` is 259 and `fetchedTimestamp` 260; swapping the two
// strings would swap their numbers without any compile error.
inline constexpr RoleTable walletAllTokensScreenTokenLists{"TokenListsModel", 257,
                                                           walletAllTokensScreenTokenListsNames};

// Wallet assets screen, balances of one group ("BalancesModel").
inline constexpr std::string_view walletAssetsScreenBalancesOfOneGroupNames[] = {
    "account", "groupKey", "tokenKey", "chainId", "tokenAddress", "balance", "loading",
};
// Seven names give 257 to 263. `groupKey` (258) and `tokenKey` (259) are distinct roles, and
// neither answers to plain `key`, for which `number` returns -1.
inline constexpr RoleTable walletAssetsScreenBalancesOfOneGroup{
    "BalancesModel", 257, walletAssetsScreenBalancesOfOneGroupNames};

// Wallet assets screen, grouped account assets ("Model").
inline constexpr std::string_view walletAssetsScreenGroupedAccountAssetsNames[] = {
    "key",
    "balances",
};
// Two names give `key` 257 and `balances` 258. The balances table has its own numbers from 257 up,
// so 258 is `groupKey` there.
inline constexpr RoleTable walletAssetsScreenGroupedAccountAssets{
    "Model", 257, walletAssetsScreenGroupedAccountAssetsNames};

// Wallet networks screen, RPC providers ("RpcProvidersModel").
inline constexpr std::string_view walletNetworksScreenRpcProvidersNames[] = {
    "chainId",   "id",       "name",      "url",          "isRpsLimiterEnabled", "providerType",
    "isEnabled", "authType", "authLogin", "authPassword", "authToken",
};
// Eleven names give 257 to 267. Both `chainId` (257) and `id` (258) exist, and `number` matches
// whole names, so looking up `id` never stops at `chainId`.
inline constexpr RoleTable walletNetworksScreenRpcProviders{"RpcProvidersModel", 257,
                                                            walletNetworksScreenRpcProvidersNames};

// Wallet networks screen, networks ("Model").
inline constexpr std::string_view walletNetworksScreenNetworksNames[] = {
    "chainId",
    "layer",
    "chainName",
    "blockExplorerURL",
    "nativeCurrencyName",
    "nativeCurrencySymbol",
    "nativeCurrencyDecimals",
    "isTest",
    "isEnabled",
    "iconUrl",
    "chainColor",
    "shortName",
    "isActive",
    "isDeactivatable",
    "communitiesSupported",
};
// Fifteen names give 257 to 271. `isEnabled` (265) and `isActive` (269) are separate roles. The
// spelling `blockExplorerURL` with capitals is part of the name: `blockExplorerUrl` would not be
// found.
inline constexpr RoleTable walletNetworksScreenNetworks{"Model", 257,
                                                        walletNetworksScreenNetworksNames};

// Collectible details, ownership ("OwnershipModel").
inline constexpr std::string_view collectibleDetailsOwnershipNames[] = {
    "accountAddress",
    "balance",
    "txTimestamp",
};
// Three names give 257 to 259, so `last()` is 257 + 3 - 1 = 259. A loop over the roles has to
// include `last()` itself.
inline constexpr RoleTable collectibleDetailsOwnership{"OwnershipModel", 257,
                                                       collectibleDetailsOwnershipNames};

// Collectible details, traits ("TraitModel").
inline constexpr std::string_view collectibleDetailsTraitsNames[] = {
    "traitType",
    "value",
    "displayType",
    "maxValue",
};
// Four names give 257 to 260, with `value` at 258. In the app search location menu `value` is 257,
// one more case where the name alone does not fix the number.
inline constexpr RoleTable collectibleDetailsTraits{"TraitModel", 257,
                                                    collectibleDetailsTraitsNames};

// Wallet activity, collectibles filter ("CollectiblesModel").
inline constexpr std::string_view walletActivityCollectiblesFilterNames[] = {
    "uid", "chainId", "contractAddress", "tokenId", "name", "imageUrl",
};
// Six names give 257 to 262, the same names and numbers as the start of the all-collectibles
// table. Numbers from 263 up exist only in that longer table.
inline constexpr RoleTable walletActivityCollectiblesFilter{"CollectiblesModel", 257,
                                                            walletActivityCollectiblesFilterNames};

// Wallet activity, entries ("Model").
inline constexpr std::string_view walletActivityEntriesNames[] = {
    "activityEntry",
};
// The row is exposed through one role, 257, so a lookup of any other name in this table returns
// -1.
inline constexpr RoleTable walletActivityEntries{"Model", 257, walletActivityEntriesNames};

// Wallet activity, recipients filter ("RecipientsModel").
inline constexpr std::string_view walletActivityRecipientsFilterNames[] = {
    "address",
    "hasName",
};
// Two names give `address` 257 and `hasName` 258. A third name should go at the end if these two
// numbers are to stay as they are.
inline constexpr RoleTable walletActivityRecipientsFilter{"RecipientsModel", 257,
                                                          walletActivityRecipientsFilterNames};

// Router paths ("PathModel").
inline constexpr std::string_view routerPathsNames[] = {
    "index",
    "processorName",
    "fromChain",
    "fromChainEIP1559Compliant",
    "fromChainNoBaseFee",
    "fromChainNoPriorityFee",
    "toChain",
    "fromToken",
    "toToken",
    "amountIn",
    "amountInLocked",
    "amountOut",
    "suggestedNonEIP1559GasPrice",
    "suggestedNonEIP1559EstimatedTime",
    "suggestedMaxFeesPerGasLowLevel",
    "suggestedPriorityFeePerGasLowLevel",
    "suggestedEstimatedTimeLowLevel",
    "suggestedMaxFeesPerGasMediumLevel",
    "suggestedPriorityFeePerGasMediumLevel",
    "suggestedEstimatedTimeMediumLevel",
    "suggestedMaxFeesPerGasHighLevel",
    "suggestedPriorityFeePerGasHighLevel",
    "suggestedEstimatedTimeHighLevel",
    "suggestedMinPriorityFee",
    "suggestedMaxPriorityFee",
    "currentBaseFee",
    "suggestedTxNonce",
    "suggestedTxGasAmount",
    "suggestedApprovalTxNonce",
    "suggestedApprovalGasAmount",
    "txNonce",
    "txGasPrice",
    "txGasFeeMode",
    "txMaxFeesPerGas",
    "txBaseFee",
    "txPriorityFee",
    "txGasAmount",
    "txBonderFees",
    "txTokenFees",
    "txEstimatedTime",
    "txFee",
    "txL1Fee",
    "txTotalFee",
    "approvalRequired",
    "approvalAmountRequired",
    "approvalContractAddress",
    "approvalTxNonce",
    "approvalGasPrice",
    "approvalGasFeeMode",
    "approvalMaxFeesPerGas",
    "approvalBaseFee",
    "approvalPriorityFee",
    "approvalGasAmount",
    "approvalEstimatedTime",
    "approvalFee",
    "approvalL1Fee",
    "estimatedTime",
};
// Fifty-seven names give 257 to 313. The suggested fees come in threes per level (max fee,
// priority fee, time): low starts at 271, medium at 274, high at 277. The `tx` values run from 287
// to 299 and the approval ones from 300 to 312. `suggestedTxNonce` (283) and `txNonce` (287) are
// different roles, as are their approval counterparts at 285 and 303.
inline constexpr RoleTable routerPaths{"PathModel", 257, routerPathsNames};

// Send screen, network routes ("NetworkRouteModel").
inline constexpr std::string_view sendScreenNetworkRoutesNames[] = {
    "chainId",      "isRouteEnabled", "isRoutePreferred", "hasGas",
    "tokenBalance", "amountIn",       "amountOut",        "toNetworks",
};
// Eight names give 257 to 264, read row by row: `tokenBalance` starts the second row at 261.
// `amountIn` is 262 here but 266 in the router paths table.
inline constexpr RoleTable sendScreenNetworkRoutes{"NetworkRouteModel", 257,
                                                   sendScreenNetworkRoutesNames};

// Send screen, suggested routes ("SuggestedRouteModel").
inline constexpr std::string_view sendScreenSuggestedRoutesNames[] = {
    "route",
};
// Its only role is `route` at 257. `role("route")` is settled at compile time, so renaming the
// string breaks the build wherever the old name is still asked for that way.
inline constexpr RoleTable sendScreenSuggestedRoutes{"SuggestedRouteModel", 257,
                                                     sendScreenSuggestedRoutesNames};

// Add-account popup, derived addresses ("DerivedAddressModel").
inline constexpr std::string_view addAccountPopupDerivedAddressesNames[] = {
    "addressDetails",
};
// Its only role is `addressDetails` at 257. The fields behind it have no role numbers in this
// table, so they cannot be looked up here by name.
inline constexpr RoleTable addAccountPopupDerivedAddresses{"DerivedAddressModel", 257,
                                                           addAccountPopupDerivedAddressesNames};

// Browser bookmarks ("Model").
inline constexpr std::string_view browserBookmarksNames[] = {
    "name",
    "url",
    "imageUrl",
};
// Three names give 257 to 259. `name` comes before `url`, so `url` is 258, unlike the tables where
// it stands first at 257.
inline constexpr RoleTable browserBookmarks{"Model", 257, browserBookmarksNames};

// Browser dApps ("DappsModel").
inline constexpr std::string_view browserDAppsNames[] = {
    "name",
    "accounts",
};
// Two names give `name` 257 and `accounts` 258. The dApp accounts table below also begins with
// `name` at 257, so equal numbers do not mean the same table.
inline constexpr RoleTable browserDApps{"DappsModel", 257, browserDAppsNames};

// Browser dApps, accounts of a dApp ("AccountsModel").
inline constexpr std::string_view browserDAppsAccountsOfADAppNames[] = {
    "name",
    "address",
    "colorId",
    "emoji",
};
// Four names give 257 to 260. `colorId` is 259 and `emoji` 260, not the 261 and 264 of the wallet
// accounts table.
inline constexpr RoleTable browserDAppsAccountsOfADApp{"AccountsModel", 257,
                                                       browserDAppsAccountsOfADAppNames};

// Browser dApps, permissions ("PermissionsModel").
inline constexpr std::string_view browserDAppsPermissionsNames[] = {
    "name",
};
// Its only role is `name` at 257. The class name `PermissionsModel` is just a label in the table;
// neither `number` nor `role` looks at it.
inline constexpr RoleTable browserDAppsPermissions{"PermissionsModel", 257,
                                                   browserDAppsPermissionsNames};

// ENS usernames ("Model").
inline constexpr std::string_view ensUsernamesNames[] = {
    "ensUsername",
    "isPending",
    "chainId",
};
// Three names give 257 to 259. The first is `ensUsername`, not the `ensName` of the following
// addresses table or the `ens` of the saved addresses one.
inline constexpr RoleTable ensUsernames{"Model", 257, ensUsernamesNames};

// Mailservers ("Model").
inline constexpr std::string_view mailserversNames[] = {
    "name",
    "nodeAddress",
};
// Two names give `name` 257 and `nodeAddress` 258. A lookup of plain `address` gives -1, since
// partial matches do not count.
inline constexpr RoleTable mailservers{"Model", 257, mailserversNames};

// Notification exemptions ("Model").
inline constexpr std::string_view notificationExemptionsNames[] = {
    "itemId",         "name",          "image",           "color",
    "type",           "customized",    "muteAllMessages", "personalMentions",
    "globalMentions", "otherMessages", "joinedTimestamp",
};
// Eleven names give 257 to 267, four to a row: `type` opens the second row at 261 and
// `globalMentions` the third at 265.
inline constexpr RoleTable notificationExemptions{"Model", 257, notificationExemptionsNames};

// Paired devices ("Model").
inline constexpr std::string_view pairedDevicesNames[] = {
    "installationId", "identity",   "version",  "enabled",         "timestamp",
    "name",           "deviceType", "fcmToken", "isCurrentDevice",
};
// Nine names give 257 to 265. `name` opens the second row and is 262, so code that assumes it
// stands near 257 would read another role.
inline constexpr RoleTable pairedDevices{"Model", 257, pairedDevicesNames};

// Wallet settings, accounts ("Model").
inline constexpr std::string_view walletSettingsAccountsNames[] = {
    "name",    "address",    "path",
    "colorId", "walletType", "emoji",
    "keyUid",  "position",   "migratedToColdWallet",
};
// Nine names give 257 to 265, three to a row. With no `mixedcaseAddress` before it, `path` is 259
// here against 260 in the wallet accounts table, and the names after it differ too.
inline constexpr RoleTable walletSettingsAccounts{"Model", 257, walletSettingsAccountsNames};

// GIF picker column ("GifColumnModel").
inline constexpr std::string_view gifPickerColumnNames[] = {
    "url",
    "id",
    "title",
    "tinyUrl",
};
// Four names give 257 to 260. `url` (257) and `tinyUrl` (260) are at the two ends, so appending a
// name leaves both alone but moves `last()` to 261.
inline constexpr RoleTable gifPickerColumn{"GifColumnModel", 257, gifPickerColumnNames};

// Activity center notifications ("Model").
inline constexpr std::string_view activityCenterNotificationsNames[] = {
    "id",
    "chatId",
    "communityId",
    "membershipStatus",
    "sectionId",
    "name",
    "newsTitle",
    "newsDescription",
    "newsContent",
    "newsImageUrl",
    "newsLink",
    "newsLinkLabel",
    "notificationType",
    "message",
    "timestamp",
    "previousTimestamp",
    "read",
    "dismissed",
    "accepted",
    "author",
    "repliedMessage",
    "chatType",
    "tokenData",
    "installationId",
};
// Twenty-four names give 257 to 280. The six `news` roles are contiguous from 263 to 268, and
// `read`, `dismissed` and `accepted` are 273 to 275; a name put in front of them shifts the whole
// run.
inline constexpr RoleTable activityCenterNotifications{"Model", 257,
                                                       activityCenterNotificationsNames};

// App search location menu ("Model").
inline constexpr std::string_view appSearchLocationMenuNames[] = {
    "value", "title", "imageSource", "iconName", "iconColor", "subItems", "hasSubItems",
};
// Seven names give 257 to 263. `subItems` (262) and `hasSubItems` (263) are numbered separately,
// so a change to the sub items that alters both must be reported for both.
inline constexpr RoleTable appSearchLocationMenu{"Model", 257, appSearchLocationMenuNames};

// App search location menu, sub items ("SubModel").
inline constexpr std::string_view appSearchLocationMenuSubItemsNames[] = {
    "value",   "text",     "imageSource",          "iconName", "iconColor", "isUserIcon",
    "isImage", "position", "lastMessageTimestamp", "colorId",
};
// Ten names give 257 to 266. The label is `text` at 258 here, where the parent menu has `title`;
// `imageSource`, `iconName` and `iconColor` are 259 to 261 in both.
inline constexpr RoleTable appSearchLocationMenuSubItems{"SubModel", 257,
                                                         appSearchLocationMenuSubItemsNames};

// App search results ("Model").
inline constexpr std::string_view appSearchResultsNames[] = {
    "itemId",
    "content",
    "time",
    "titleId",
    "title",
    "sectionName",
    "image",
    "color",
    "badgePrimaryText",
    "badgeSecondaryText",
    "badgeImage",
    "badgeIconColor",
    "badgeIsLetterIdenticon",
    "isUserIcon",
    "colorId",
};
// Fifteen names give 257 to 271. The five `badge` roles fill 265 to 269. `titleId` (260) and
// `title` (261) are neighbours, so an off-by-one number would still hit a valid role.
inline constexpr RoleTable appSearchResults{"Model", 257, appSearchResultsNames};

// Sticker packs ("StickerPackList").
inline constexpr std::string_view stickerPacksNames[] = {
    "author",   "packId",    "name",      "price",  "preview",
    "stickers", "thumbnail", "installed", "bought", "pending",
};
// Ten names give 257 to 266. `stickers` starts the second row at 262, and `installed`, `bought`
// and `pending` are three separate roles, 264 to 266.
inline constexpr RoleTable stickerPacks{"StickerPackList", 257, stickerPacksNames};

// Stickers of a pack ("StickerList").
inline constexpr std::string_view stickersOfAPackNames[] = {
    "url",
    "hash",
    "packId",
};
// Three names give 257 to 259. `packId` is last here at 259 but second in the sticker packs table
// at 258, so the two are not interchangeable.
inline constexpr RoleTable stickersOfAPack{"StickerList", 257, stickersOfAPackNames};

// Every table above, for checks that run over all of them.
inline constexpr const RoleTable* allTables[] = {
    &chatInputAreaUrls,
    &buyAndSellScreenOnRampProviders,
    &followingAddressesScreen,
    &savedAddressesScreen,
    &buyAndSellScreenSupportedAssetsOfAnOnRampProvider,
    &walletAccountsScreenAccounts,
    &walletAllCollectiblesScreenCollectibles,
    &walletAllTokensScreenFlatTokenList,
    &walletAllTokensScreenTokenGroups,
    &walletAllTokensScreenTokenLists,
    &walletAssetsScreenBalancesOfOneGroup,
    &walletAssetsScreenGroupedAccountAssets,
    &walletNetworksScreenRpcProviders,
    &walletNetworksScreenNetworks,
    &collectibleDetailsOwnership,
    &collectibleDetailsTraits,
    &walletActivityCollectiblesFilter,
    &walletActivityEntries,
    &walletActivityRecipientsFilter,
    &routerPaths,
    &sendScreenNetworkRoutes,
    &sendScreenSuggestedRoutes,
    &addAccountPopupDerivedAddresses,
    &browserBookmarks,
    &browserDApps,
    &browserDAppsAccountsOfADApp,
    &browserDAppsPermissions,
    &ensUsernames,
    &mailservers,
    &notificationExemptions,
    &pairedDevices,
    &walletSettingsAccounts,
    &gifPickerColumn,
    &activityCenterNotifications,
    &appSearchLocationMenu,
    &appSearchLocationMenuSubItems,
    &appSearchResults,
    &stickerPacks,
    &stickersOfAPack,
};

}  // namespace dispatch::roles
