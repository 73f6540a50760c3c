// The details of a community's tokens and the holder of an owner token: both asked on a pool
// worker, both answered as events.
#include <memory>
#include <string>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/community_tokens/async_tasks.h"
#include "services/community_tokens/service.h"
#include "services/community_tokens/task_args.h"
#include "services/community_tokens/token_lists.h"
#include "services/wallet_account/service.h"

namespace services::community_tokens {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::required;

// Without a thread pool the request is dropped and no event follows. The answer comes back to the
// method named in the string, so renaming onCommunityTokensDetailsLoaded means changing it here
// too.
void Service::getCommunityTokensDetailsAsync(std::string_view communityId) {
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<GetCommunityTokensDetailsArg>(
      *this, &getCommunityTokensDetailsTaskArg, "onCommunityTokensDetailsLoaded");
  arg.communityId = std::string(communityId);
  core::tasks::start(*threadpool_, std::move(arg));
}

// Emits an event only on success. A failure is logged and nothing else, so listeners must not
// count on an answer to each request.
void Service::onCommunityTokensDetailsLoaded(const std::string& response) {
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        // Checked before the results are read, so a reported error is logged with its own text and
        // not as a missing member.
        if (const std::string error = errorOf(parsed); !error.empty())
          throw core::ValueError(error);
        auto args = std::make_shared<CommunityTokensDetailsArgs>();
        args->communityTokens =
            tokensOf(required(required(parsed, "communityTokensResponse"), "result"));
        args->communityTokenJsonItems = required(parsed, "communityTokenJsonItems");
        // Optional, unlike the two members above: an answer without a community id is still
        // delivered.
        args->communityId = core::json::optText(parsed, "communityId");
        backend::emit(*events_, communityTokenDetailsLoaded, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityTokensService, "Error getting community tokens details",
                  "message", text);
      });
}

void Service::getOwnerTokenOwnerAddressAsync(std::int64_t chainId,
                                             std::string_view contractAddress) {
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<GetOwnerTokenOwnerAddressArgs>(
      *this, &getOwnerTokenOwnerAddressTask, "onGetOwnerTokenOwner");
  arg.chainId = chainId;
  // The task runs later on a worker, so it needs its own copy of the text behind the view.
  arg.contractAddress = std::string(contractAddress);
  core::tasks::start(*threadpool_, std::move(arg));
}

// Sends its event in every case, with as many fields filled as could be read before something
// failed.
void Service::onGetOwnerTokenOwner(const std::string& response) {
  auto args = std::make_shared<OwnerTokenOwnerAddressArgs>();
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        // Chain and contract are read ahead of the error check, so the event names the contract
        // even when the lookup failed.
        args->chainId = core::json::optInt(parsed, "chainId");
        args->contractAddress = core::json::optText(parsed, "contractAddress");
        if (const std::string error = errorOf(parsed); !error.empty()) {
          LOG_ERROR(topics::communityTokensService, "can't get owner token owner address",
                    "errorMsg", error);
          // Leaves only the lambda. The event below is still sent, with the address not filled in.
          return;
        }
        args->address = core::json::optText(parsed, "address");
        // A missing wallet service and an address that is not among the user's accounts both give
        // a null account. The owner's address is then still reported, just without a name.
        const auto account =
            services_.walletAccountService
                ? services_.walletAccountService->getAccountByAddress(args->address)
                : nullptr;
        if (account)
          args->addressName = account->name;
        else
          LOG_ERROR(topics::communityTokensService, "getAccountByAddress result is nil");
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityTokensService, "can't get owner token owner address", "message",
                  text);
      });
  backend::emit(*events_, ownerTokenOwnerAddress, args);
}

}  // namespace services::community_tokens
