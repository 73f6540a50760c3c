/*
 * Defines what the contacts service hands to its background tasks as encoded text. Each struct
 * adds its own fields to the shared task argument base, a describeRecord overload pairs those
 * fields with their JSON names, and the macro after it supplies the codec for the type. A new
 * field therefore needs a line in the struct and one in its description.
 */
#pragma once

// Task arguments of the contacts service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::contacts {

// The base holds the procedure, the receiving object and the slot name, which taskArgFor fills in;
// the caller sets the key itself.
struct AsyncRequestContactInfoTaskArg : core::tasks::QObjectTaskArg {
  std::string pubkey;
};

// The tag parameter only selects the overload by type, so each argument type needs its own.
constexpr auto describeRecord(core::json::RecordTag<AsyncRequestContactInfoTaskArg>) {
  using core::json::field;
  using R = AsyncRequestContactInfoTaskArg;
  // Naming the base as the second template argument brings its fields into the record as well.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncRequestContactInfoTaskArg:ObjectType", field("pubkey", &R::pubkey));
}
MIRVOK_TASK_ARG_CODEC(AsyncRequestContactInfoTaskArg)

struct LookupContactTaskArg : core::tasks::QObjectTaskArg {
  std::string value;
  std::string uuid;
  std::int64_t chainId = 0;
  std::string reason;
};

constexpr auto describeRecord(core::json::RecordTag<LookupContactTaskArg>) {
  using core::json::field;
  using R = LookupContactTaskArg;
  // Names and members are paired by hand: value, uuid and reason are all strings, so swapping two
  // of them would compile and misplace the data.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "LookupContactTaskArg:ObjectType", field("value", &R::value), field("uuid", &R::uuid),
      field("chainId", &R::chainId), field("reason", &R::reason));
}
MIRVOK_TASK_ARG_CODEC(LookupContactTaskArg)

struct AsyncFetchContactsTaskArg : core::tasks::QObjectTaskArg {
  std::string pubkey;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncFetchContactsTaskArg>) {
  using core::json::field;
  using R = AsyncFetchContactsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("AsyncFetchContactsTaskArg:ObjectType",
                                                            field("pubkey", &R::pubkey));
}
MIRVOK_TASK_ARG_CODEC(AsyncFetchContactsTaskArg)

struct FetchProfileShowcaseAccountsTaskArg : core::tasks::QObjectTaskArg {
  std::string address;
};

constexpr auto describeRecord(core::json::RecordTag<FetchProfileShowcaseAccountsTaskArg>) {
  using core::json::field;
  using R = FetchProfileShowcaseAccountsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchProfileShowcaseAccountsTaskArg:ObjectType", field("address", &R::address));
}
MIRVOK_TASK_ARG_CODEC(FetchProfileShowcaseAccountsTaskArg)

struct AsyncGetProfileShowcaseForContactTaskArg : core::tasks::QObjectTaskArg {
  std::string pubkey;
  // Stays false unless the caller sets it.
  bool validate = false;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetProfileShowcaseForContactTaskArg>) {
  using core::json::field;
  using R = AsyncGetProfileShowcaseForContactTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetProfileShowcaseForContactTaskArg:ObjectType", field("pubkey", &R::pubkey),
      field("validate", &R::validate));
}
MIRVOK_TASK_ARG_CODEC(AsyncGetProfileShowcaseForContactTaskArg)

}  // namespace services::contacts
