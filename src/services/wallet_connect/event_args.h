#pragma once

#include <cstdint>
#include <string>

#include "backend/args.h"
#include "backend/event.h"
#include "core/json/json_node.h"

namespace services::wallet_connect {

// The answers of the three estimates, each with the caller's topic and chain.
struct EstimatedTimeArgs : backend::Args {
  std::string topic;
  std::int64_t chainId = 0;
  std::int64_t estimatedTime = 0;  // 0 when the estimate failed
};

struct SuggestedFeesArgs : backend::Args {
  std::string topic;
  std::int64_t chainId = 0;
  core::json::JsonNode suggestedFees;  // an empty object when the call failed
};

struct EstimatedGasArgs : backend::Args {
  std::string topic;
  std::int64_t chainId = 0;
  std::string estimatedGas;  // empty when the estimate failed
};

// Each event is named after the slot that emits it.
inline constexpr backend::Event<"estimatedTimeResponse", EstimatedTimeArgs> estimatedTimeEvent;
inline constexpr backend::Event<"suggestedFeesResponse", SuggestedFeesArgs> suggestedFeesEvent;
inline constexpr backend::Event<"estimatedGasResponse", EstimatedGasArgs> estimatedGasEvent;

}  // namespace services::wallet_connect
