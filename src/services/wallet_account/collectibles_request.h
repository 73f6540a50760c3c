#pragma once

// What the collectibles screens ask the backend for and what it reports back about ownership.
// The values of the enumerations are the backend's.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/collectibles/collectible_records.h"

namespace services::wallet_account {

using backend::collectibles::CollectibleUniqueID;

enum class FilterCommunityType : std::uint8_t { All = 0, OnlyNonCommunity = 1, OnlyCommunity = 2 };

struct CollectibleFilter {
  std::vector<CollectibleUniqueID> collectibleIds;
  std::vector<std::string> communityIds;
  std::vector<std::uint8_t> communityPrivilegesLevels;
  FilterCommunityType filterCommunity = FilterCommunityType::All;
};

// No member has the value 0.
enum class OwnershipState : std::uint8_t {
  OwnershipStateIdle = 1,
  OwnershipStateDelayed = 2,
  OwnershipStateUpdating = 3,
  OwnershipStateError = 4,
  OwnershipStateNotAvailable = 5,
};

struct OwnershipStatus {
  OwnershipState state = OwnershipState::OwnershipStateIdle;
  std::int64_t timestamp = 0;
};

// Account address -> chain id -> status.
using OwnershipStatusTable =
    std::unordered_map<std::string, std::unordered_map<std::int64_t, OwnershipStatus>>;

enum class FetchType : std::uint8_t {
  NeverFetch = 0,
  AlwaysFetch = 1,
  FetchIfNotCached = 2,
  FetchIfCacheOld = 3,
};

struct FetchCriteria {
  FetchType fetchType = FetchType::NeverFetch;
  std::int64_t maxCacheAgeSeconds = 0;
};

struct CollectiblesOwnershipUpdate {
  std::vector<CollectibleUniqueID> added;
  std::vector<CollectibleUniqueID> updated;
  std::vector<CollectibleUniqueID> removed;
};

enum class ErrorCode : std::uint8_t {
  ErrorCodeSuccess = 1,
  ErrorCodeTaskCanceled = 2,
  ErrorCodeFailed = 3,
};

}  // namespace services::wallet_account
