// The token collections the backend delivers in bulk: the refresh of the tokens of interest, all
// tokens and preferences (overtaken results dropped by request id), the groups of one chain or of
// every network, and the token lists.
#include <optional>
#include <utility>

#include "backend/guarded.h"
#include "core/json/field_table.h"
#include "core/json/records/tokens.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/token/async_tasks.h"
#include "services/token/service.h"
#include "services/token/task_args.h"

namespace services::token {

namespace topics = core::logging::topics;
using backend::guarded;
using core::json::DecodeSetting;
using core::json::records::BuildGroupsForChainResponse;
using core::json::records::FetchAllTokenGroupsResponse;
using core::json::records::FetchAllTokenListsResponse;
using core::json::records::RefreshTokensResponse;
using dispatch::taskArgFor;

namespace {

// The groups of a task's tokens, sorted by name.
std::vector<TokenGroupItemPtr> sortedGroupsOf(std::vector<TokenDto> tokens) {
  // The table is local, so the groups of interest are not touched. Callers put the returned list
  // in place of the one they hold.
  TokenGroupTable table;
  addTokensToGroups(createTokenItems(std::move(tokens)), table);
  std::vector<TokenGroupItemPtr> groups = table.groups();
  sortByName(groups);
  return groups;
}

template <class Response>
Response decodeResult(const std::string& response) {
  // Each slot calls this inside guarded, so an exception from decoding ends as a log entry and not
  // in the slot's caller.
  return core::json::decode<Response>(response, DecodeSetting::lenient);
}

}  // namespace

// Each call raises the counter, which makes the answers of refreshes still under way out of date.
// With the counter at 4, two quick calls send 5 and 6, and the answer to 5 is dropped whichever of
// the two arrives first.
void Service::refreshTokens() {
  auto arg = taskArgFor<AsyncRefreshTokensTaskArg>(*this, &asyncRefreshTokensTask,
                                                   "onAsyncRefreshTokensDone");
  arg.requestId = ++refreshTokensRequestId_;
  core::tasks::start(*threadpool_, arg);
}

void Service::onAsyncRefreshTokensDone(const std::string& response) {
  guarded(
      [&] {
        auto result = decodeResult<RefreshTokensResponse>(response);
        // This comes before the id check, so the error of an overtaken refresh is logged too. In
        // both cases the tokens held stay as they are.
        if (!result.error.empty()) {
          LOG_ERROR(topics::tokenService, "async refresh tokens failed", "errDescription",
                    result.error);
          return;
        }
        if (result.requestId != refreshTokensRequestId_) {
          LOG_DEBUG(topics::tokenService, "ignoring stale async refresh tokens response",
                    "requestId", result.requestId, "latestRequestId", refreshTokensRequestId_);
          return;
        }
        applyTokensRefresh(std::move(result.tokensOfInterest), std::move(result.allTokens),
                           result.tokenPreferences);
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::tokenService, "error processing async refresh tokens", "msg", text);
      });
}

// Builds the new collections in locals and moves them into the members only when all are ready, so
// an exception while building leaves the old collections whole. The preferences table is the
// exception: it is updated in place on the way. The events go out last, when listeners can read
// the new state.
void Service::applyTokensRefresh(std::vector<TokenDto> tokensOfInterest,
                                 std::vector<TokenDto> allTokens, const JsonNode& rawPreferences) {
  const std::vector<TokenItemPtr> interest = createTokenItems(std::move(tokensOfInterest));
  // An empty answer does not wipe groups already held. When none are held yet, this is false and
  // the empty tables are stored as they are.
  const bool keepInterest = interest.empty() && !groupsOfInterestByKey_.empty();
  TableByText<TokenItemPtr> interestByKey;
  TokenGroupTable interestGroups;
  if (keepInterest) {
    LOG_DEBUG(topics::tokenService,
              "ignoring empty tokens-of-interest refresh; keeping existing token groups cache");
  } else {
    interestByKey.reserve(interest.size());
    // When two items share a key, the later one stays in this table, while the grouping below is
    // given the whole list.
    for (const auto& item : interest) interestByKey.insert_or_assign(item->key, item);
    interestGroups.reserve(interest.size());
    addTokensToGroups(interest, interestGroups);
  }

  // Anything but an array leaves the text at "[]", while the table by key keeps its entries. The
  // text is taken from the whole array before storing starts, so it is complete even if storing
  // stops at a bad element.
  std::string preferencesJson = "[]";
  if (rawPreferences.is_array()) {
    preferencesJson = core::json::compactText(rawPreferences);
    // An element that is not a record keeps those before it and does not stop the refresh.
    guarded([&] { storePreferences(rawPreferences); },
            [](const std::string&, const std::string& text) {
              LOG_ERROR(topics::tokenService, "error processing async refresh tokens", "msg", text);
            });
  }

  // The same rule as for the tokens of interest. It has to be worked out before allTokens is moved
  // from below.
  const bool replaceAll = !allTokens.empty() || allTokensByGroupKey_.empty();
  TableByText<std::vector<TokenItemPtr>> allByGroup;
  if (replaceAll) {
    // The token count is an upper bound for the number of groups, since each token falls into
    // exactly one.
    allByGroup.reserve(allTokens.size());
    for (auto& item : createTokenItems(std::move(allTokens))) {
      auto& list = allByGroup[item->groupKey];
      list.push_back(std::move(item));
    }
  } else {
    LOG_DEBUG(topics::tokenService,
              "ignoring empty all-tokens refresh; keeping existing all tokens cache");
  }

  if (!keepInterest) {
    tokensOfInterestByKey_ = std::move(interestByKey);
    groupsOfInterestByKey_ = std::move(interestGroups);
    // This list is derived from the table above, so the two have to change together, as they also
    // do in addToGroupsOfInterest.
    groupsOfInterest_ = groupsOfInterestByKey_.groups();
  }
  tokenPreferencesJson_ = std::move(preferencesJson);
  if (replaceAll) allTokensByGroupKey_ = std::move(allByGroup);

  // Values and prices are only scheduled here and follow through the debouncer, while the details
  // are fetched at once. This happens even when the old tokens were kept.
  armMarketDataRebuild();
  // Set before the task is posted, because tokensDetailsRetrieved clears it, and before the
  // events, so that listeners see the details as loading.
  tokensDetailsLoading_ = true;
  fetchTokensDetails();
  backend::emit(*events_, tokensListUpdated);
  backend::emit(*events_, tokenPreferencesUpdated);
}

// Adds to the groups held without replacing them. The next refresh that brings tokens of interest
// builds its table afresh, so tokens added here stay only if that answer contains them.
void Service::addToGroupsOfInterest(const std::vector<TokenItemPtr>& tokens) {
  addTokensToGroups(tokens, groupsOfInterestByKey_);
  groupsOfInterest_ = groupsOfInterestByKey_.groups();
}

void Service::buildGroupsForChain(std::int64_t chainId) {
  if (chainId <= 0) {
    LOG_WARN(topics::tokenService, "invalid chainId", "chainId", chainId);
    return;
  }
  groupsForChainLoading_ = true;
  // Remembers the latest chain asked for. After requests for chain 1 and then chain 10, the answer
  // for 1 is ignored and leaves the loading flag set; the answer for 10 clears it.
  groupsForChainRequested_ = chainId;
  auto arg = taskArgFor<AsyncBuildGroupsForChainTaskArg>(*this, &asyncBuildGroupsForChainTask,
                                                         "onAsyncBuildGroupsForChainDone");
  arg.chainId = chainId;
  core::tasks::start(*threadpool_, arg);
}

void Service::onAsyncBuildGroupsForChainDone(const std::string& response) {
  std::optional<BuildGroupsForChainResponse> result;
  // The failure text is carried out of guarded because the chain has to be compared before
  // anything is logged or any state changes.
  const std::string failure = guarded(
      [&] {
        result = decodeResult<BuildGroupsForChainResponse>(response);
        return std::string();
      },
      [](const std::string&, const std::string& text) { return text; });
  // The chain asked for since then is the one the screen waits for.
  if (result && result->chainId != groupsForChainRequested_) {
    LOG_DEBUG(topics::tokenService, "ignoring groups of a chain no longer asked for", "chainId",
              result->chainId, "latestChainId", groupsForChainRequested_);
    return;
  }
  // An answer that could not be decoded also gets here: it has no chain id to compare, so it ends
  // the current wait.
  groupsForChainLoading_ = false;
  if (!failure.empty()) {
    LOG_ERROR(topics::tokenService, "error processing async build groups for chain", "msg",
              failure);
  } else if (!result->error.empty()) {
    LOG_ERROR(topics::tokenService, "async build groups for chain failed", "errDescription",
              result->error);
  } else {
    groupsForChain_ = sortedGroupsOf(std::move(result->tokens));
  }
  // Sent after a failure too, with the earlier groups still in place, so that the screen stops
  // waiting.
  backend::emit(*events_, groupsForChainLoaded);
}

void Service::fetchAllTokenGroups() {
  allTokenGroupsLoading_ = true;
  core::tasks::start(*threadpool_,
                     taskArgFor<AsyncFetchAllTokenGroupsTaskArg>(
                         *this, &asyncFetchAllTokenGroupsTask, "onAsyncFetchAllTokenGroupsDone"));
}

void Service::onAsyncFetchAllTokenGroupsDone(const std::string& response) {
  // Cleared ahead of the decoding, so no failure below can leave the flag set.
  allTokenGroupsLoading_ = false;
  guarded(
      [&] {
        auto result = decodeResult<FetchAllTokenGroupsResponse>(response);
        if (!result.error.empty()) {
          LOG_ERROR(topics::tokenService, "async fetch all token groups failed", "errDescription",
                    result.error);
          return;
        }
        allTokenGroupsForActiveNetworks_ = sortedGroupsOf(std::move(result.tokens));
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::tokenService, "error processing async fetch all token groups", "msg",
                  text);
      });
  // Sent whether or not new groups were stored; on a failure the earlier ones are still there to
  // read.
  backend::emit(*events_, allTokenGroupsLoaded);
}

void Service::fetchAllTokenLists() {
  tokenListsLoading_ = true;
  core::tasks::start(*threadpool_,
                     taskArgFor<AsyncFetchAllTokenListsTaskArg>(*this, &asyncFetchAllTokenListsTask,
                                                                "onAsyncFetchAllTokenListsDone"));
}

void Service::onAsyncFetchAllTokenListsDone(const std::string& response) {
  tokenListsLoading_ = false;
  bool loaded = false;
  guarded(
      [&] {
        const auto result = decodeResult<FetchAllTokenListsResponse>(response);
        if (!result.error.empty()) {
          LOG_ERROR(topics::tokenService, "async fetch all token lists failed", "errDescription",
                    result.error);
          return;
        }
        // Filled on the side, so an exception part-way leaves allTokenLists_ unchanged.
        std::vector<WalletTokenListItemPtr> lists;
        lists.reserve(result.allTokenLists.size());
        // Null entries are skipped, so the result can be shorter than the space reserved.
        for (const auto& list : result.allTokenLists)
          if (list) lists.push_back(createWalletTokenListItem(*list));
        allTokenLists_ = std::move(lists);
        loaded = true;
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::tokenService, "error processing async fetch all token lists", "msg",
                  text);
      });
  // Unlike the two group slots, this one stays silent on a failure: only the cleared loading flag
  // shows that the fetch has ended.
  if (loaded) backend::emit(*events_, tokenListsLoaded);
}

}  // namespace services::token
