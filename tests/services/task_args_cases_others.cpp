// The task-argument types of mailservers to community_tokens, for the round trip of
// task_args_test.cpp.

#include "services/community_tokens/task_args.h"
#include "services/devices/task_args.h"
#include "services/ens/task_args.h"
#include "services/following_address/task_args.h"
#include "services/gif/task_args.h"
#include "services/mailservers/task_args.h"
#include "services/privacy/task_args.h"
#include "services/quenlet_v2/task_args.h"
#include "services/ramp/task_args.h"
#include "services/saved_address/task_args.h"
#include "services/stickers/task_args.h"
#include "services/transaction/task_args.h"
#include "task_args_check.h"

namespace services::task_args_check {

// Gathers the round-trip checks for the argument records of twelve services into one vector. The
// record types differ, but taskArgCase wraps each one's typed encoder and decoder in a
// std::function without parameters, so a caller can run the rows in one loop without knowing the
// types. Besides the filled record, a check tries the two sparse inputs "{}" and "null", and
// compares what "{}" gave with a default-constructed record. The row itself supplies only the type
// and its own keys; the values come from sampleValue.
std::vector<TaskArgCase> othersCases() {
  // The type must be spelled exactly as declared, since the function names are formed from it:
  // EnsUsernamDetailsTaskArg leads to ens::encodeEnsUsernamDetailsTaskArg. FetchAssetOwnersArg and
  // FetchCollectibleOwnersArg list the same three keys but each needs a row, because each has its
  // own encoder and decoder. The "{}" step means that a decoder may not insist on a key: for
  // ReevaluateRouterPathTaskArg it has to return a record equal to ReevaluateRouterPathTaskArg{},
  // although "uuid" and the other three keys are absent.
  return {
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
}

}  // namespace services::task_args_check
