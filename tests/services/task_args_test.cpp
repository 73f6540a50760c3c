// The JSON text of every task-argument type: written in its exact member order,
// read back into an equal record; and the cases the task procedures rely on.

#include "services/accounts/task_args.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/reader_errors.h"
#include "core/json/records/task_writers.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/timer_task.h"
#include "services/activity_center/task_args.h"
#include "services/chat/task_args.h"
#include "services/community/task_args.h"
#include "services/community_tokens/task_args.h"
#include "services/connector/task_args.h"
#include "services/contacts/task_args.h"
#include "services/currency/task_args.h"
#include "services/devices/task_args.h"
#include "services/ens/task_args.h"
#include "services/following_address/task_args.h"
#include "services/general/task_args.h"
#include "services/gif/task_args.h"
#include "services/mailservers/task_args.h"
#include "services/message/task_args.h"
#include "services/privacy/task_args.h"
#include "services/profile/task_args.h"
#include "services/quenlet_v2/task_args.h"
#include "services/ramp/task_args.h"
#include "services/saved_address/task_args.h"
#include "services/stickers/task_args.h"
#include "services/token/task_args.h"
#include "services/transaction/task_args.h"
#include "services/wallet_account/task_args.h"
#include "services/wallet_connect/task_args.h"
#include "support/json_round_trip.h"

namespace services {
namespace {

namespace json = core::json;
namespace tasks = core::tasks;

// Deep equality through the field tables: references by what they hold.
template <class T>
bool sameValue(const T& a, const T& b);

template <class T>
bool sameFields(const T& a, const T& b) {
  return std::apply(
      [&](const auto&... entry) { return (sameValue(a.*entry.member, b.*entry.member) && ...); },
      json::RecordInfo<T>::entries);
}

template <class T>
bool sameValue(const T& a, const T& b) {
  if constexpr (json::detail::IsSharedPtr<T>::value || json::detail::IsOptional<T>::value) {
    if (!a || !b) return !a && !b;
    return sameValue(*a, *b);
  } else if constexpr (json::detail::IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!sameValue<typename T::value_type>(a[i], b[i])) return false;
    }
    return true;
  } else if constexpr (json::Record<T>) {
    return sameFields(a, b);
  } else {
    return a == b;
  }
}

struct TaskArgCase {
  std::string name;
  std::function<void()> check;
};

// A record filled with a distinct value in every field (vptr and slot included)
// is written with "$type" first, then `ownKeys`, then "vptr" and "slot", without
// whitespace; its decoder reads it back field for field; "{}" and null decode.
template <class T>
TaskArgCase taskArgCase(std::string (*encode)(const T&),
                        std::shared_ptr<T> (*decode)(std::string_view),
                        std::vector<std::string> ownKeys) {
  const std::string name(json::recordName<T>());
  return {name, [=] {
            int seed = 0;
            T sample = test_support::sampleValue<T>(seed);
            sample.tptr = &tasks::timerTask;  // never written
            const std::string text = encode(sample);
            std::vector<std::string> expected{"$type"};
            expected.insert(expected.end(), ownKeys.begin(), ownKeys.end());
            expected.push_back("vptr");
            expected.push_back("slot");
            EXPECT_EQ(test_support::topLevelKeys(text), expected) << text;
            EXPECT_EQ(text.rfind("{\"$type\":\"" + name + "\",", 0), 0u) << text;
            EXPECT_EQ(text.find_first_of(" \n\t\r"), std::string::npos) << text;

            const std::shared_ptr<T> back = decode(text);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->tptr, nullptr);
            EXPECT_TRUE(sameFields(*back, sample)) << text;
            EXPECT_EQ(encode(*back), text);

            const std::shared_ptr<T> empty = decode("{}");
            ASSERT_TRUE(empty);
            EXPECT_TRUE(sameFields(*empty, T{}));
            EXPECT_EQ(decode("null"), nullptr);
            EXPECT_EQ(encode(T{}), encode(*empty));
          }};
}

#define TASK_ARG_CASE(ns, Type, ...) \
  taskArgCase<ns::Type>(&ns::encode##Type, &ns::decode##Type, {__VA_ARGS__})

TEST(TaskArgsTest, EveryTypeWritesItsMembersInOrderAndReadsBack) {
  const std::vector<TaskArgCase> cases = {
      // the pool's own
      taskArgCase<tasks::QObjectTaskArg>(&tasks::encodeQObjectTaskArg, &tasks::decodeQObjectTaskArg,
                                         {}),
      taskArgCase<tasks::TimerTaskArg>(&tasks::encodeTimerTaskArg, &tasks::decodeTimerTaskArg,
                                       {"timeoutInMilliseconds", "reason"}),
      // activity_center
      TASK_ARG_CASE(activity_center, AsyncActivityNotificationLoadTaskArg, "cursor", "limit",
                    "group", "readType"),
      // profile
      TASK_ARG_CASE(profile, SaveProfileShowcasePreferencesTaskArg, "preferences"),
      // contacts
      TASK_ARG_CASE(contacts, AsyncRequestContactInfoTaskArg, "pubkey"),
      TASK_ARG_CASE(contacts, LookupContactTaskArg, "value", "uuid", "chainId", "reason"),
      TASK_ARG_CASE(contacts, AsyncFetchContactsTaskArg, "pubkey"),
      TASK_ARG_CASE(contacts, FetchProfileShowcaseAccountsTaskArg, "address"),
      TASK_ARG_CASE(contacts, AsyncGetProfileShowcaseForContactTaskArg, "pubkey", "validate"),
      // chat
      TASK_ARG_CASE(chat, AsyncSendMessageTaskArg, "chatId", "processedMsg", "replyTo",
                    "contentType", "preferredUsername", "communityId", "standardLinkPreviews",
                    "mirvokLinkPreviews", "paymentRequests"),
      TASK_ARG_CASE(chat, AsyncSendImagesTaskArg, "chatId", "imagePathsJson", "msg", "replyTo",
                    "preferredUsername", "standardLinkPreviews", "mirvokLinkPreviews",
                    "paymentRequests"),
      TASK_ARG_CASE(chat, AsyncCheckChannelPermissionsTaskArg, "communityId", "chatId"),
      TASK_ARG_CASE(chat, AsyncCheckAllChannelsPermissionsTaskArg, "communityId", "addresses"),
      TASK_ARG_CASE(chat, AsyncGetActiveChatsTaskArg),
      // message
      TASK_ARG_CASE(message, AsyncFetchChatMessagesTaskArg, "chatId", "msgCursor", "limit"),
      TASK_ARG_CASE(message, AsyncGetFirstUnseenMessageIdForTaskArg, "chatId"),
      TASK_ARG_CASE(message, AsyncGetMessageByMessageIdTaskArg, "requestId", "messageId"),
      TASK_ARG_CASE(message, AsyncFetchReactionsForMessageTaskArg, "chatId", "messageId"),
      TASK_ARG_CASE(message, AsyncAddReactionTaskArg, "chatId", "messageId", "emoji"),
      TASK_ARG_CASE(message, AsyncRemoveReactionTaskArg, "reactionId", "chatId", "messageId",
                    "emoji"),
      TASK_ARG_CASE(message, AsyncMarkMessageAsUnreadTaskArg, "messageId", "chatId"),
      TASK_ARG_CASE(message, AsyncMarkAllMessagesReadTaskArg, "chatId"),
      TASK_ARG_CASE(message, AsyncMarkCertainMessagesReadTaskArg, "chatId", "messagesIds"),
      TASK_ARG_CASE(message, AsyncLoadCommunityMemberAllMessagesTaskArg, "communityId",
                    "memberPubKey"),
      TASK_ARG_CASE(message, AsyncGetTextURLsToUnfurlTaskArg, "text", "requestUuid"),
      TASK_ARG_CASE(message, AsyncUnfurlUrlsTaskArg, "urls", "requestUuid"),
      TASK_ARG_CASE(message, AsyncSearchMessagesInChatsAndCommunitiesTaskArg, "communityIds",
                    "chatIds", "searchTerm", "caseSensitive"),
      // community
      TASK_ARG_CASE(community, AsyncLoadCommunitiesDataTaskArg),
      TASK_ARG_CASE(community, AsyncLoadCuratedCommunitiesTaskArg),
      TASK_ARG_CASE(community, AsyncRequestCommunityInfoTaskArg, "communityId", "importing",
                    "tryDatabase"),
      TASK_ARG_CASE(community, AsyncCheckPermissionsToJoinTaskArg, "communityId", "addresses"),
      TASK_ARG_CASE(community, AsyncRequestToJoinCommunityTaskArg, "communityId", "ensName",
                    "addressesToShare", "signatures", "airdropAddress"),
      TASK_ARG_CASE(community, AsyncEditSharedAddressesTaskArg, "communityId", "addressesToShare",
                    "signatures", "airdropAddress"),
      TASK_ARG_CASE(community, AsyncAcceptRequestToJoinCommunityTaskArg, "communityId",
                    "requestId"),
      TASK_ARG_CASE(community, AsyncDeclineRequestToJoinCommunityTaskArg, "communityId",
                    "requestId"),
      TASK_ARG_CASE(community, AsyncCommunityMemberActionTaskArg, "communityId", "pubKey",
                    "deleteAllMessages"),
      TASK_ARG_CASE(community, AsyncGetRevealedAccountsArg, "communityId", "memberPubkey"),
      TASK_ARG_CASE(community, AsyncCollapseCategory, "communityId", "categoryId", "collapsed"),
      TASK_ARG_CASE(community, AsyncCollectCommunityMetricsTaskArg, "communityId", "metricsType",
                    "intervals"),
      // token
      TASK_ARG_CASE(token, FetchTokensDetailsTaskArg, "tokensKeys"),
      TASK_ARG_CASE(token, AsyncRefreshTokensTaskArg, "requestId"),
      TASK_ARG_CASE(token, GetTokenHistoricalDataTaskArg, "tokenKey", "currency", "range"),
      TASK_ARG_CASE(token, AsyncBuildGroupsForChainTaskArg, "chainId"),
      TASK_ARG_CASE(token, AsyncFetchAllTokenListsTaskArg),
      TASK_ARG_CASE(token, AsyncFetchAllTokenGroupsTaskArg),
      TASK_ARG_CASE(token, FetchTokensMarketValuesTaskArg, "tokensKeys", "currency"),
      TASK_ARG_CASE(token, FetchTokensPricesTaskArg, "tokensKeys", "currencies"),
      TASK_ARG_CASE(token, PrefetchParaswapSupportTaskArg, "chainId"),
      // currency
      TASK_ARG_CASE(currency, FetchAllCurrencyFormatsTaskArg),
      TASK_ARG_CASE(currency, AsyncGetCachedCurrencyFormatsTaskArg),
      // wallet_account
      TASK_ARG_CASE(wallet_account, FetchChainIdForUrlTaskArg, "url", "isMainUrl"),
      TASK_ARG_CASE(wallet_account, FetchDerivedAddressesTaskArg, "password", "derivedFrom",
                    "paths"),
      TASK_ARG_CASE(wallet_account, FetchENSNamesForAddressesTaskArg, "chainId", "addresses"),
      TASK_ARG_CASE(wallet_account, FetchDetailsForAddressTaskArg, "uniqueId", "address"),
      TASK_ARG_CASE(wallet_account, BuildTokensTaskArg, "accounts", "forceRefresh"),
      TASK_ARG_CASE(wallet_account, MigrateNonProfileKeypairToColdWalletTaskArg, "keyUid",
                    "password", "coldWallet"),
      TASK_ARG_CASE(wallet_account, MigrateNonProfileColdWalletKeypairToAppTaskArg, "keyUid",
                    "seedPhrase", "password"),
      // wallet_connect
      TASK_ARG_CASE(wallet_connect, AsyncSuggestedFeesArgs, "topic", "chainId"),
      TASK_ARG_CASE(wallet_connect, AsyncGetEstimatedTimeArgs, "topic", "chainId",
                    "maxFeePerGasHex"),
      TASK_ARG_CASE(wallet_connect, AsyncEstimateGasArgs, "topic", "chainId", "txJson"),
      // connector
      TASK_ARG_CASE(connector, PairWalletConnectTaskArg, "requestId", "uri"),
      TASK_ARG_CASE(connector, ApproveWCSessionTaskArg, "requestId", "proposalId", "account",
                    "dappUrl", "dappName", "dappIcon", "supportedChainsJson"),
      TASK_ARG_CASE(connector, RejectWCSessionTaskArg, "requestId", "proposalId"),
      TASK_ARG_CASE(connector, ApproveWCSessionRequestTaskArg, "requestId", "topic",
                    "sessionRequestId", "signature"),
      TASK_ARG_CASE(connector, RejectWCSessionRequestTaskArg, "requestId", "topic",
                    "sessionRequestId"),
      TASK_ARG_CASE(connector, DisconnectWCSessionTaskArg, "requestId", "topic"),
      TASK_ARG_CASE(connector, GetWCActiveSessionsTaskArg, "requestId", "validAtTimestamp"),
      TASK_ARG_CASE(connector, EmitWCSessionEventTaskArg, "requestId", "topic", "name", "dataJson",
                    "chainId"),
      TASK_ARG_CASE(connector, ConnectorCallRPCTaskArg, "requestId", "message"),
      // accounts
      TASK_ARG_CASE(accounts, FetchAddressesFromNotImportedMnemonicArg, "mnemonic", "paths"),
      TASK_ARG_CASE(accounts, ConvertRegularProfileKeypairToQuenletTaskArg, "accountDataJson",
                    "settingsJson", "quenletUid", "hashedCurrentPassword", "newPassword"),
      TASK_ARG_CASE(accounts, ConvertQuenletProfileKeypairToRegularTaskArg, "mnemonic",
                    "currentPassword", "hashedNewPassword"),
      // general
      TASK_ARG_CASE(general, AsyncStartMessengerTaskArg),
      TASK_ARG_CASE(general, AsyncImportLocalBackupFileTaskArg, "filePath"),
      // mailservers
      TASK_ARG_CASE(mailservers, FillGapsTaskArg, "chatId", "messageIds"),
      // devices
      TASK_ARG_CASE(devices, AsyncInputConnectionStringArg, "connectionString", "configJSON"),
      TASK_ARG_CASE(devices, AsyncLoadDevicesTaskArg),
      // privacy
      TASK_ARG_CASE(privacy, ChangeDatabasePasswordTaskArg, "accountId", "currentPassword",
                    "newPassword"),
      // quenlet_v2
      TASK_ARG_CASE(quenlet_v2, AsyncRequestArg, "requestId", "action", "params"),
      // stickers
      TASK_ARG_CASE(stickers, AsyncGetRecentStickersTaskArg),
      TASK_ARG_CASE(stickers, AsyncGetInstalledStickerPacksTaskArg),
      TASK_ARG_CASE(stickers, AsyncSendStickerTaskArg, "chatId", "replyTo", "stickerHash",
                    "stickerPackId", "preferredUsername"),
      TASK_ARG_CASE(stickers, InstallStickerPackTaskArg, "packId", "chainId"),
      TASK_ARG_CASE(stickers, ObtainMarketStickerPacksTaskArg, "chainId"),
      // gif
      TASK_ARG_CASE(gif, AsyncGetRecentGifsTaskArg),
      TASK_ARG_CASE(gif, AsyncGetFavoriteGifsTaskArg),
      TASK_ARG_CASE(gif, AsyncTenorQueryArg, "apiKeySet", "apiKey", "query", "event", "errorEvent",
                    "queryId"),
      // ens
      TASK_ARG_CASE(ens, GetEnsRegisteredAddressTaskArg, "chainId"),
      TASK_ARG_CASE(ens, EnsUsernamDetailsTaskArg, "ensUsername", "isMirvok", "chainId"),
      TASK_ARG_CASE(ens, CheckEnsAvailabilityTaskArg, "ensUsername", "chainId", "isMirvok",
                    "myPublicKey", "myAddresses"),
      // saved_address
      TASK_ARG_CASE(saved_address, SavedAddressTaskArg, "name", "address", "colorId", "ens",
                    "isTestAddress", "chainId"),
      // following_address
      TASK_ARG_CASE(following_address, FetchFollowingAddressesTaskArg, "userAddress", "search",
                    "limit", "offset"),
      // ramp
      TASK_ARG_CASE(ramp, GetCryptoRampUrlTaskArg, "uuid", "providerID", "parameters"),
      // transaction
      TASK_ARG_CASE(transaction, ReevaluateRouterPathTaskArg, "uuid", "pathName", "chainId",
                    "isApprovalTx"),
      TASK_ARG_CASE(transaction, FetchDecodedTxDataTaskArg, "txHash", "data"),
      // community_tokens
      TASK_ARG_CASE(community_tokens, FetchAssetOwnersArg, "chainId", "contractAddress",
                    "communityId"),
      TASK_ARG_CASE(community_tokens, FetchCollectibleOwnersArg, "chainId", "contractAddress",
                    "communityId"),
      TASK_ARG_CASE(community_tokens, GetCommunityTokensDetailsArg, "communityId"),
      TASK_ARG_CASE(community_tokens, GetOwnerTokenOwnerAddressArgs, "chainId", "contractAddress"),
      TASK_ARG_CASE(community_tokens, GetAllCommunityTokensArg),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

}  // namespace
}  // namespace services
