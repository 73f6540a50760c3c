// The task-argument types of community, token and currency, for the round trip of
// task_args_test.cpp.

#include "services/community/task_args.h"
#include "services/currency/task_args.h"
#include "services/token/task_args.h"
#include "task_args_check.h"

namespace services::task_args_check {

// Builds the list of round-trip checks for the argument records of three services. Each row ties a
// type to its encoder, its decoder and the keys expected in its text; calling this function runs
// none of the checks. The work starts when a caller invokes a row's check, which fills a sample
// record, encodes it, decodes the text and hands the findings to checkRoundTrip. A row holds its
// own copy of its name and keys, so the returned vector stands on its own.
std::vector<TaskArgCase> communityCases() {
  // The macro pastes the type name onto encode and decode, so AsyncCollapseCategory needs
  // community::encodeAsyncCollapseCategory and its decode twin, or the row does not compile. The
  // strings get no such help from the compiler: they are plain data, passed to checkRoundTrip at
  // run time. A row without strings passes an empty list, which claims that the record writes
  // nothing besides "$type", "vptr" and "slot".
  return {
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
  };
}

}  // namespace services::task_args_check
