#pragma once

// Task arguments of the saved-address service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::saved_address {

// Never written by itself: the fetch task reads a SavedAddressTaskArg text through this table.
struct SavedAddressesTaskArg : core::tasks::QObjectTaskArg {
  std::int64_t chainId = 0;
};

constexpr auto describeRecord(core::json::RecordTag<SavedAddressesTaskArg>) {
  using core::json::field;
  using R = SavedAddressesTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("SavedAddressesTaskArg:ObjectType",
                                                            field("chainId", &R::chainId));
}
inline std::shared_ptr<SavedAddressesTaskArg> decodeSavedAddressesTaskArg(std::string_view text) {
  return core::tasks::decodeTaskArgText<SavedAddressesTaskArg>(text);
}

// Written with its own fields, then the base's "chainId".
struct SavedAddressTaskArg : SavedAddressesTaskArg {
  std::string name;
  std::string address;
  std::string colorId;
  std::string ens;
  bool isTestAddress = false;
};

constexpr auto describeRecord(core::json::RecordTag<SavedAddressTaskArg>) {
  using core::json::field;
  using R = SavedAddressTaskArg;
  return core::json::record<R, SavedAddressesTaskArg>(
      "SavedAddressTaskArg:ObjectType", field("name", &R::name), field("address", &R::address),
      field("colorId", &R::colorId), field("ens", &R::ens),
      field("isTestAddress", &R::isTestAddress));
}
MIRVOK_TASK_ARG_CODEC(SavedAddressTaskArg)

}  // namespace services::saved_address
