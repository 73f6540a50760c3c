#pragma once

// The ENS usernames service's events and their argument records.

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/args.h"
#include "backend/event.h"

namespace services::ens {

// `ensUsername` and `isMirvok` name what was checked, so that an answer is not taken for
// another name's.
struct EnsAvailabilityArgs : backend::Args {
  std::string availabilityStatus;
  std::string ownerAddress;
  std::string ensUsername;
  bool isMirvok = false;
};

// The status of a name refused before any lookup (see contacts::isAcceptableEnsName).
inline constexpr std::string_view kInvalidEnsName = "invalid";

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
