#pragma once

// What every card flow of the module shares: which flow runs, one account as the flows exchange
// it, and the readers of the texts QML hands to the flows. UI thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/records/card_flows.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"

namespace modules::quenlet_management {

// Ordinals are what QML sees.
enum class FlowType : int {
  ImportingKeyPair = 0,
  MigratingNonProfileKeypairToQuenlet = 1,
  MigratingProfileKeypairToQuenlet = 2,
  AddingKeyPairFromQuenlet = 3,
  StoppingQuenletForKeyPair = 4,
  StoppingQuenletForProfileKeyPair = 5,
  ChangingQuenletPIN = 6,
  ChangingQuenletPUK = 7,
  RenamingQuenlet = 8,
  UnblockingQuenlet = 9,
  UnblockingQuenletWithRecoveryPhrase = 10,
  AsyncLogin = 11,
};

struct FlowTypeRow {
  FlowType flow;
  std::string_view name;
  std::string_view errorSignal;
};

// One row per flow, in ordinal order.
inline constexpr std::array<FlowTypeRow, 12> flowTypes = {{
    {FlowType::ImportingKeyPair, "ImportingKeyPair", "quenletImportKeyPairError"},
    {FlowType::MigratingNonProfileKeypairToQuenlet, "MigratingNonProfileKeypairToQuenlet",
     "quenletMoveKeyPairError"},
    {FlowType::MigratingProfileKeypairToQuenlet, "MigratingProfileKeypairToQuenlet",
     "quenletMoveProfileKeyPairError"},
    {FlowType::AddingKeyPairFromQuenlet, "AddingKeyPairFromQuenlet", "quenletAddKeyPairError"},
    {FlowType::StoppingQuenletForKeyPair, "StoppingQuenletForKeyPair",
     "stopUsingQuenletForKeyPairError"},
    {FlowType::StoppingQuenletForProfileKeyPair, "StoppingQuenletForProfileKeyPair",
     "stopUsingQuenletForProfileKeyPairError"},
    {FlowType::ChangingQuenletPIN, "ChangingQuenletPIN", "quenletChangePinError"},
    {FlowType::ChangingQuenletPUK, "ChangingQuenletPUK", "quenletChangePukError"},
    {FlowType::RenamingQuenlet, "RenamingQuenlet", "quenletRenameError"},
    {FlowType::UnblockingQuenlet, "UnblockingQuenlet", "quenletUnblockError"},
    {FlowType::UnblockingQuenletWithRecoveryPhrase, "UnblockingQuenletWithRecoveryPhrase",
     "quenletUnblockError"},
    {FlowType::AsyncLogin, "AsyncLogin", "quenletAsyncLoginError"},
}};

inline const FlowTypeRow& flowTypeRow(FlowType flow) {
  return flowTypes[static_cast<std::size_t>(flow)];
}

// One account of a key pair as the card flows exchange it; `path` is the full derivation path.
using AccountData = core::json::records::AccountData;

// Accounts JSON: an array of objects whose members are among the six above. A member outside
// them fails the whole text (raises); a missing one leaves its field empty.
std::vector<AccountData> readAccountsJson(std::string_view json);

// The paths of a metadata wallet list, in order, appended to `paths`; an error text (empty on
// success). A value that is not an array, and elements without a text "path", add nothing.
std::string parseMetadataAccountPaths(std::string_view json, std::vector<std::string>& paths);

// The card's wallet list as the view shows it: [{"path","address","publicKey"}, ...], compact.
std::string walletAccountsJson(const services::quenlet_v2::QuenletMetadata& metadata);

}  // namespace modules::quenlet_management
