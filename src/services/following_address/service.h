#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::network {
class Service;
}

namespace services::following_address {

// One address a wallet address follows, with what the backend knows of it.
struct FollowingAddressDto {
  std::string address;
  std::vector<std::string> tags;
  std::string ensName;
  std::string avatar;
  core::json::JsonNode records = core::json::JsonNode::object();
};

// Reads one followed address leniently: mistyped members stay empty, "records" is kept as it
// came (an empty object when absent).
FollowingAddressDto toFollowingAddressDto(const core::json::JsonNode& json);

struct FollowingAddressesArgs : backend::Args {
  std::string userAddress;
  std::vector<FollowingAddressDto> addresses;
};

// The addresses a wallet address follows: the last page received per user address and the
// last total count, fetched from the backend (the page on the pool, the count synchronously).
// A QObject ("Service") whose one slot receives the page; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService);

  // With an empty search the count is refreshed first; "followingAddressesUpdated" follows.
  void fetchFollowingAddresses(std::string_view userAddress, std::string_view search,
                               std::int64_t limit, std::int64_t offset);
  void fetchFollowingStats(std::string_view userAddress);
  std::vector<FollowingAddressDto> getFollowingAddresses(std::string_view userAddress) const;
  std::int64_t getTotalFollowingCount() const { return totalFollowingCount_; }

  void onFollowingAddressesFetched(const std::string& response);

 private:
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::unordered_map<std::string, std::vector<FollowingAddressDto>> followingAddressesTable_;
  std::shared_ptr<network::Service> networkService_;
  std::int64_t totalFollowingCount_ = 0;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService);

// The task: {"followingAddresses": the whole reply, "userAddress", "search", "error"}.
void fetchFollowingAddressesTask(std::string_view argEncoded);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"followingAddressesUpdated", FollowingAddressesArgs>
    followingAddressesUpdated;

}  // namespace services::following_address
