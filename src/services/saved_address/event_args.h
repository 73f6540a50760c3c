#pragma once

#include <string>

#include "backend/args.h"
#include "backend/event.h"

namespace services::saved_address {

// The argument of "savedAddressUpdated" and "savedAddressDeleted" (`name` empty for a deletion).
struct SavedAddressArgs : backend::Args {
  std::string name;
  std::string address;
  bool isTestAddress = false;
  std::string errorMsg;
};

inline constexpr backend::Event<"savedAddressesUpdated"> savedAddressesUpdated;
inline constexpr backend::Event<"savedAddressUpdated", SavedAddressArgs> savedAddressUpdated;
inline constexpr backend::Event<"savedAddressDeleted", SavedAddressArgs> savedAddressDeleted;

}  // namespace services::saved_address
