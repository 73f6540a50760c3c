#pragma once

#include <string>

#include "backend/args.h"
#include "backend/event.h"

namespace services::saved_address {

// "savedAddressUpdated" and "savedAddressDeleted": the entry concerned and, when the operation
// failed, its error beside it.
struct SavedAddressArgs : backend::Args {
  std::string name;
  std::string address;
  bool isTestAddress = false;
  std::string errorMsg;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"savedAddressesUpdated"> savedAddressesUpdated;
inline constexpr backend::Event<"savedAddressUpdated", SavedAddressArgs> savedAddressUpdated;
inline constexpr backend::Event<"savedAddressDeleted", SavedAddressArgs> savedAddressDeleted;

}  // namespace services::saved_address
