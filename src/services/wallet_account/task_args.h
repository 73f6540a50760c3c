/*
 * Defines the plain structs that carry a wallet account task's input, each followed by a
 * describeRecord overload that ties JSON keys to members through member pointers. The overload is
 * picked by the struct's RecordTag, and it also names the parent record whose fields are joined
 * on. The codec macro then follows for the structs that are posted as tasks. A new member
 * therefore needs two edits: the declaration and a field entry in the table.
 */
#pragma once

// Task arguments of the wallet account service. Passwords and recovery phrases
// travel in the text; it is never logged.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::wallet_account {

struct FetchChainIdForUrlTaskArg : core::tasks::QObjectTaskArg {
  std::string url;
  // Has an initializer because a bool member without one would hold an indeterminate value in a
  // default-initialized argument.
  bool isMainUrl = false;
};

constexpr auto describeRecord(core::json::RecordTag<FetchChainIdForUrlTaskArg>) {
  using core::json::field;
  using R = FetchChainIdForUrlTaskArg;
  // The record name and the keys are string literals, so renaming the struct or a member in C++
  // leaves the written text as it was; changing a literal changes the text.
  return core::json::record<R, core::tasks::QObjectTaskArg>("FetchChainIdForUrlTaskArg:ObjectType",
                                                            field("url", &R::url),
                                                            field("isMainUrl", &R::isMainUrl));
}
MIRVOK_TASK_ARG_CODEC(FetchChainIdForUrlTaskArg)

// Never posted by itself: the base of FetchDerivedAddressesTaskArg.
struct DerivationPathsTaskArg : core::tasks::QObjectTaskArg {
  // Declared here and not in the derived struct, so its key comes from this struct's table.
  std::vector<std::string> paths;
};

// Has no codec macro after it, yet it is in use: the derived record names this struct as its
// parent and takes "paths" from here. A change to this key changes the text of
// FetchDerivedAddressesTaskArg.
constexpr auto describeRecord(core::json::RecordTag<DerivationPathsTaskArg>) {
  using core::json::field;
  using R = DerivationPathsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("DerivationPathsTaskArg:ObjectType",
                                                            field("paths", &R::paths));
}

// Written as "password", "derivedFrom", then the base's "paths"; its table holds "paths" first.
struct FetchDerivedAddressesTaskArg : DerivationPathsTaskArg {
  std::string password;
  std::string derivedFrom;
};

constexpr auto describeRecord(core::json::RecordTag<FetchDerivedAddressesTaskArg>) {
  using core::json::field;
  using R = FetchDerivedAddressesTaskArg;
  // The parent given here is DerivationPathsTaskArg, not QObjectTaskArg as in the other tables.
  // That link brings in "paths", which is why only the two members declared in this struct are
  // listed.
  return core::json::record<R, DerivationPathsTaskArg>("FetchDerivedAddressesTaskArg:ObjectType",
                                                       field("password", &R::password),
                                                       field("derivedFrom", &R::derivedFrom));
}
MIRVOK_TASK_ARG_CODEC(FetchDerivedAddressesTaskArg)

struct FetchENSNamesForAddressesTaskArg : core::tasks::QObjectTaskArg {
  // Signed 64-bit, the same type the chain ids of the WalletConnect events have; 0 until it is
  // set.
  std::int64_t chainId = 0;
  std::vector<std::string> addresses;
};

constexpr auto describeRecord(core::json::RecordTag<FetchENSNamesForAddressesTaskArg>) {
  using core::json::field;
  using R = FetchENSNamesForAddressesTaskArg;
  // One chain id goes with the whole address list, so names on two chains take two tasks.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchENSNamesForAddressesTaskArg:ObjectType", field("chainId", &R::chainId),
      field("addresses", &R::addresses));
}
MIRVOK_TASK_ARG_CODEC(FetchENSNamesForAddressesTaskArg)

struct FetchDetailsForAddressTaskArg : core::tasks::QObjectTaskArg {
  std::string uniqueId;
  std::string address;
};

constexpr auto describeRecord(core::json::RecordTag<FetchDetailsForAddressTaskArg>) {
  using core::json::field;
  using R = FetchDetailsForAddressTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchDetailsForAddressTaskArg:ObjectType", field("uniqueId", &R::uniqueId),
      field("address", &R::address));
}
MIRVOK_TASK_ARG_CODEC(FetchDetailsForAddressTaskArg)

struct BuildTokensTaskArg : core::tasks::QObjectTaskArg {
  std::vector<std::string> accounts;
  // False unless the poster sets it, so a refresh is forced only on request.
  bool forceRefresh = false;
};

constexpr auto describeRecord(core::json::RecordTag<BuildTokensTaskArg>) {
  using core::json::field;
  using R = BuildTokensTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "BuildTokensTaskArg:ObjectType", field("accounts", &R::accounts),
      field("forceRefresh", &R::forceRefresh));
}
MIRVOK_TASK_ARG_CODEC(BuildTokensTaskArg)

struct MigrateNonProfileKeypairToColdWalletTaskArg : core::tasks::QObjectTaskArg {
  std::string keyUid;
  std::string password;
  // Text, not a flag: the argument says which cold wallet is meant, where the opposite migration
  // below has no such member.
  std::string coldWallet;
};

constexpr auto describeRecord(core::json::RecordTag<MigrateNonProfileKeypairToColdWalletTaskArg>) {
  using core::json::field;
  using R = MigrateNonProfileKeypairToColdWalletTaskArg;
  // Three fields for three members; one left out here would still compile but would not be part of
  // the described record.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "MigrateNonProfileKeypairToColdWalletTaskArg:ObjectType", field("keyUid", &R::keyUid),
      field("password", &R::password), field("coldWallet", &R::coldWallet));
}
MIRVOK_TASK_ARG_CODEC(MigrateNonProfileKeypairToColdWalletTaskArg)

struct MigrateNonProfileColdWalletKeypairToAppTaskArg : core::tasks::QObjectTaskArg {
  std::string keyUid;
  // The whole phrase is one string, not a list of words. It takes the place that coldWallet has in
  // the opposite migration, next to the same keyUid and password.
  std::string seedPhrase;
  std::string password;
};

constexpr auto describeRecord(
    core::json::RecordTag<MigrateNonProfileColdWalletKeypairToAppTaskArg>) {
  using core::json::field;
  using R = MigrateNonProfileColdWalletKeypairToAppTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "MigrateNonProfileColdWalletKeypairToAppTaskArg:ObjectType", field("keyUid", &R::keyUid),
      field("seedPhrase", &R::seedPhrase), field("password", &R::password));
}
MIRVOK_TASK_ARG_CODEC(MigrateNonProfileColdWalletKeypairToAppTaskArg)

}  // namespace services::wallet_account
