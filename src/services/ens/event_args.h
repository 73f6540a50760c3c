#pragma once

// The ENS usernames service's events and their argument records.

#include <cstdint>
#include <string>

#include "backend/args.h"
#include "backend/event.h"

namespace services::ens {

struct EnsAvailabilityArgs : backend::Args {
  std::string availabilityStatus;
  std::string ownerAddress;
};

struct EnsDetailsArgs : backend::Args {
  std::int64_t chainId = 0;
  std::string ensUsername;
  std::string address;
  std::string pubkey;
  bool isMirvok = false;
  std::int64_t expirationTime = 0;
};

struct EnsRegisteredAddressArgs : backend::Args {
  std::string registeredAddress;
  std::string error;
};

struct EnsTransactionSentArgs : backend::Args {
  std::string transactionType;
  std::int64_t chainId = 0;
  std::string ensUsername;
  std::string txHash;
  std::string error;
};

// `chainId` is the chain of the pending record the outcome belongs to.
struct EnsTransactionResultArgs : backend::Args {
  std::string txHash;
  std::string ensUsername;
  std::string transactionType;
  std::int64_t chainId = 0;
};

inline constexpr backend::Event<"ensUsernameAvailabilityChecked", EnsAvailabilityArgs>
    ensUsernameAvailabilityChecked;
inline constexpr backend::Event<"ensUsernameDetailsFetched", EnsDetailsArgs>
    ensUsernameDetailsFetched;
inline constexpr backend::Event<"ensRegisteredAddressFetched", EnsRegisteredAddressArgs>
    ensRegisteredAddressFetched;
inline constexpr backend::Event<"ensTransactionSent", EnsTransactionSentArgs> ensTransactionSent;
inline constexpr backend::Event<"ensTransactionConfirmed", EnsTransactionResultArgs>
    ensTransactionConfirmed;
inline constexpr backend::Event<"ensTransactionReverted", EnsTransactionResultArgs>
    ensTransactionReverted;

}  // namespace services::ens
