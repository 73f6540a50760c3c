/*
 * Fetches a user's followed addresses one page at a time and announces each answer on the event
 * bus. A fetch packs its arguments for a pool task, the task calls the backend and always puts an
 * error text beside the payload, and the slot unpacks that answer, stores the page and emits. The
 * table holds only the latest page for each user address, whatever its search or offset. The total
 * count takes another path: it is queried directly on the calling thread and kept as a single
 * number, not one per user.
 */
#include "services/following_address/service.h"

#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/following_address/task_args.h"

namespace services::following_address {

namespace topics = core::logging::topics;
using core::json::JsonNode;

// Lenient by design of its checks: a value that is no object gives an empty record, and tags that
// aren't strings are dropped, so one odd element doesn't cost the whole page.
FollowingAddressDto toFollowingAddressDto(const JsonNode& json) {
  FollowingAddressDto out;
  if (!json.is_object()) return out;
  out.address = core::json::optText(json, "address");
  out.ensName = core::json::optText(json, "ensName");
  out.avatar = core::json::optText(json, "avatar");
  if (const auto tags = json.find("tags"); tags != json.end() && tags->is_array())
    for (const auto& tag : *tags)
      if (tag.is_string()) out.tags.push_back(tag.get<std::string>());
  // Copied as raw JSON of whatever shape, so readers must check its type themselves.
  if (const auto records = json.find("records"); records != json.end()) out.records = *records;
  return out;
}

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Service>("Service")
          .slot("onFollowingAddressesFetched", &Service::onFollowingAddressesFetched, {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      networkService_(std::move(networkService)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(networkService));
}

void Service::fetchFollowingAddresses(std::string_view userAddress, std::string_view search,
                                      std::int64_t limit, std::int64_t offset) {
  // The total doesn't depend on a search, so only plain listings refresh it. The call blocks until
  // the backend replies, and it runs for every page and even without a pool.
  if (search.empty()) fetchFollowingStats(userAddress);
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<FetchFollowingAddressesTaskArg>(
      *this, &fetchFollowingAddressesTask, "onFollowingAddressesFetched");
  arg.userAddress = std::string(userAddress);
  arg.search = std::string(search);
  arg.limit = limit;
  arg.offset = offset;
  core::tasks::start(*threadpool_, std::move(arg));
}

void fetchFollowingAddressesTask(std::string_view argEncoded) {
  const auto arg = decodeFetchFollowingAddressesTaskArg(argEncoded);
  // Without decoded arguments there is nothing to address an answer to, so the slot isn't called
  // and no event follows.
  if (!arg) return;
  // The user address and search are filled in before the call, so a failed answer still says which
  // request it belongs to.
  JsonNode result = {{"followingAddresses", ""},
                     {"userAddress", arg->userAddress},
                     {"search", arg->search},
                     {"error", ""}};
  backend::guarded(
      [&] {
        const auto response = backend::callPrivateRPC(
            "wallet_getFollowingAddresses",
            JsonNode::array({arg->userAddress, arg->search, arg->limit, arg->offset}));
        // The whole reply is stored, not just its payload; the slot later looks for "result"
        // inside it.
        result["followingAddresses"] = backend::rpcResponseToJson(response);
      },
      [&](const std::string& text) {
        result["error"] = "Error fetching following addresses: " + text;
      });
  // Placed outside the guard so that success and failure both reach the slot.
  core::tasks::finish(*arg, result);
}

void Service::fetchFollowingStats(std::string_view userAddress) {
  // The RPC core raises RpcException for a reply that carries an error.
  backend::guarded(
      [&] {
        const auto response = backend::callPrivateRPC("wallet_getFollowingStats",
                                                      JsonNode::array({std::string(userAddress)}));
        // A reply whose result isn't an integer resets the count to 0, whereas a failed call skips
        // the assignment and leaves the previous count standing.
        totalFollowingCount_ =
            response.result.is_number_integer() ? core::json::intOf(response.result) : 0;
      },
      [](const std::string& kind, const std::string& text) {
        if (kind == "RpcException") {
          LOG_ERROR(topics::followingAddressService, "fetchFollowingStats: error", "error", text);
        } else {
          LOG_ERROR(topics::followingAddressService, "fetchFollowingStats: exception", "msg", text);
        }
      });
}

// Returns a copy of the last stored page and asks the backend for nothing; an address never
// fetched gives an empty list.
std::vector<FollowingAddressDto> Service::getFollowingAddresses(
    std::string_view userAddress) const {
  const auto found = followingAddressesTable_.find(std::string(userAddress));
  return found == followingAddressesTable_.end() ? std::vector<FollowingAddressDto>{}
                                                 : found->second;
}

void Service::onFollowingAddressesFetched(const std::string& response) {
  auto args = std::make_shared<FollowingAddressesArgs>();
  // Returning true means args may be emitted as they stand, including the early exits, which carry
  // the user address but no addresses. False means an exception cut the reading short.
  const bool handled = backend::guarded(
      [&] {
        const JsonNode answer = backend::readJsonValue(response);
        JsonNode following;
        std::string error;
        if (answer.is_object()) {
          if (const auto found = answer.find("followingAddresses"); found != answer.end())
            following = *found;
          args->userAddress = core::json::optText(answer, "userAddress");
          error = core::json::optText(answer, "error");
        }
        // Tested before the payload, because a failed task leaves followingAddresses as an empty
        // string, which would otherwise be logged as a missing result.
        if (!global::isBlank(error)) {
          LOG_ERROR(topics::followingAddressService,
                    "onFollowingAddressesFetched got error from backend", "errorString", error);
          return true;
        }
        if (following.is_null()) {
          LOG_WARN(topics::followingAddressService,
                   "onFollowingAddressesFetched: followingAddressesJson is nil or null");
          return true;
        }
        // Stays null unless the reply is an object with a non-null "result", so a payload that is
        // plain text ends in the warning below.
        JsonNode page;
        if (following.is_object())
          if (const auto found = following.find("result"); found != following.end()) page = *found;
        if (page.is_null()) {
          LOG_WARN(topics::followingAddressService,
                   "onFollowingAddressesFetched: followingResult is nil or null");
          return true;
        }
        if (page.is_array())
          for (const auto& element : page)
            args->addresses.push_back(toFollowingAddressDto(element));
        // Replaces the user's earlier page instead of appending. An empty array is stored too,
        // while the early exits above leave the old page in place. The list is copied because args
        // is still needed for the event.
        followingAddressesTable_[args->userAddress] = args->addresses;
        return true;
      },
      [](const std::string& text) {
        LOG_ERROR(topics::followingAddressService, "onFollowingAddressesFetched exception", "msg",
                  text);
        return false;
      });
  // Parsing may have failed after some members were set, so a fresh record keeps a partial page
  // from being sent.
  if (!handled) args = std::make_shared<FollowingAddressesArgs>();
  // Emitted on every path, so a listener waiting for the fetch hears of failures as well, as an
  // event with no addresses.
  backend::emit(*events_, followingAddressesUpdated, std::move(args));
}

}  // namespace services::following_address
