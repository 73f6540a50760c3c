/*
 * Describes the arguments of three account tasks as plain structs, each paired with a compile-time
 * table that ties JSON keys to its members. The table comes from a describeRecord overload, chosen
 * by the struct type in its RecordTag, and names QObjectTaskArg as the base record next to the
 * struct's own fields. A codec line for the struct stands after that table.
 */
#pragma once

// Task arguments of the accounts service. Recovery phrases and passwords travel in
// the text; it is never logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::accounts {

struct FetchAddressesFromNotImportedMnemonicArg : core::tasks::QObjectTaskArg {
  std::string mnemonic;
  std::vector<std::string> paths;
};

// The keys are string literals apart from the member names, so renaming a member leaves the text
// unchanged, while changing a literal changes the text.
constexpr auto describeRecord(core::json::RecordTag<FetchAddressesFromNotImportedMnemonicArg>) {
  using core::json::field;
  using R = FetchAddressesFromNotImportedMnemonicArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchAddressesFromNotImportedMnemonicArg:ObjectType", field("mnemonic", &R::mnemonic),
      field("paths", &R::paths));
}
MIRVOK_TASK_ARG_CODEC(FetchAddressesFromNotImportedMnemonicArg)

struct ConvertRegularProfileKeypairToQuenletTaskArg : core::tasks::QObjectTaskArg {
  // Held as a JSON tree, not a typed record, so this header fixes nothing about its shape. Both
  // optional trees name readJsonValueField in their table entries instead of relying on the
  // default.
  std::optional<core::json::JsonNode> accountDataJson;
  std::optional<core::json::JsonNode> settingsJson;
  std::string quenletUid;
  std::string hashedCurrentPassword;
  std::string newPassword;
};

constexpr auto describeRecord(core::json::RecordTag<ConvertRegularProfileKeypairToQuenletTaskArg>) {
  using core::json::field;
  using R = ConvertRegularProfileKeypairToQuenletTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "ConvertRegularProfileKeypairToQuenletTaskArg:ObjectType",
      field("accountDataJson", &R::accountDataJson, core::tasks::readJsonValueField),
      field("settingsJson", &R::settingsJson, core::tasks::readJsonValueField),
      field("quenletUid", &R::quenletUid),
      field("hashedCurrentPassword", &R::hashedCurrentPassword),
      field("newPassword", &R::newPassword));
}
MIRVOK_TASK_ARG_CODEC(ConvertRegularProfileKeypairToQuenletTaskArg)

struct ConvertQuenletProfileKeypairToRegularTaskArg : core::tasks::QObjectTaskArg {
  std::string mnemonic;
  // The two conversions carry opposite pairs: the one above has hashedCurrentPassword with
  // newPassword, this one currentPassword with hashedNewPassword.
  std::string currentPassword;
  std::string hashedNewPassword;
};

constexpr auto describeRecord(core::json::RecordTag<ConvertQuenletProfileKeypairToRegularTaskArg>) {
  using core::json::field;
  using R = ConvertQuenletProfileKeypairToRegularTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "ConvertQuenletProfileKeypairToRegularTaskArg:ObjectType", field("mnemonic", &R::mnemonic),
      field("currentPassword", &R::currentPassword),
      field("hashedNewPassword", &R::hashedNewPassword));
}
MIRVOK_TASK_ARG_CODEC(ConvertQuenletProfileKeypairToRegularTaskArg)

}  // namespace services::accounts
