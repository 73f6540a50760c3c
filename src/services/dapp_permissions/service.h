#pragma once

// The permissions the user granted to dApps, one record per dApp name and wallet address, as
// the backend stores them. Fetched on first use, then kept up to date by this service's own
// changes; a record changes here only once the backend took the change. A plain object on the
// UI thread without events; every backend call is direct and blocks it for its duration.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/json/json_node.h"
#include "services/dapp_permissions/dto/dapp.h"

namespace services::dapp_permissions {

// What a grant gives: the record stored, or the failure's text.
struct DappOutcome {
  std::optional<DappDto> dapp;
  std::string error;

  bool ok() const { return dapp.has_value(); }
};

// The key of a record: the name followed directly by the address.
std::string dappKey(std::string_view dapp, std::string_view address);

class Service {
 public:
  // Every record held, in the order they became known; the first call that succeeds fetches
  // them ("permissions_getDappPermissions"), a failed fetch is logged and tried again at the
  // next call.
  std::vector<DappDto> getDapps();
  // Answers from what is held; fetches nothing. The address matches in any letter case; no
  // dApp or no address holds nothing.
  bool hasPermission(std::string_view dapp, std::string_view address,
                     DappPermission permission) const;
  // Saves the record's permissions with this one added, also when it held it already; an
  // address in another letter case joins the record held, its address kept as stored. A
  // permission without a dApp or an address is refused (an error outcome, logged). The first
  // change of a run reads the stored records first (as do a revoke and a disconnect): a read
  // that fails is logged and nothing is sent (an error outcome; false for the other two).
  DappOutcome addPermission(std::string_view dapp, std::string_view address,
                            DappPermission permission);
  // Withdrawn from every record of the address in any letter case. True also when none holds
  // the permission (nothing sent); false for no record or a failed call. The last permission
  // deletes a record.
  bool revokePermission(std::string_view dapp, std::string_view address, DappPermission permission);
  // Deletes every record of the dApp, in order; a failed call ends the walk, and the records
  // deleted before it are gone here too.
  bool disconnect(std::string_view dapp);
  // Deletes the records of the address in every letter case stored.
  bool disconnectAddress(std::string_view dapp, std::string_view address);

  const DappDto* find(std::string_view key) const;
  // Takes the records of a fetch, in order (a later record of a key replaces the earlier one;
  // records without an address are dropped), and counts as fetched.
  void storeFetched(std::vector<DappDto> records);

 private:
  // Reads the stored records unless a read succeeded already; false when none has (logged).
  bool fetchPermissions();
  // The addresses of the dApp's records that equal `address` in any letter case, as stored.
  std::vector<std::string> storedForms(std::string_view dapp, std::string_view address) const;
  // Replaces the record of the same key in its place, or appends it.
  void put(DappDto dapp);
  void erase(std::string_view key);

  std::vector<DappDto> dapps_;
  std::unordered_map<std::string, std::size_t> index_;
  bool permissionsFetched_ = false;
};

std::shared_ptr<Service> newService();

// The records of a "permissions_getDappPermissions" result (not an array: none). An element
// without "permissions" fails the whole reading; one that is no object is left out with an
// ERROR.
std::vector<DappDto> readDappList(const core::json::JsonNode& result);

}  // namespace services::dapp_permissions
