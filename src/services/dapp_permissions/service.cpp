/*
 * Keeps the permissions each dApp holds per wallet address, read from the backend once and then
 * served from memory. The records lie in a vector, with an index from name plus address to
 * position; put and erase keep the two in step. Grants, revocations and disconnects go to the
 * backend first and change the held records only after that call succeeded, so a failed call
 * leaves its record as it was.
 */
#include "services/dapp_permissions/service.h"

#include <utility>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/kept_list.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"

namespace services::dapp_permissions {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

constexpr std::string_view kNotRead = "the stored permissions could not be read";

// The default argument is evaluated where logFailure is called, and passing it on makes the log
// name that place instead of this helper.
void logFailure(std::string_view procName, const std::string& kind, const std::string& text,
                const core::logging::CallSite& where = core::logging::CallSite::current()) {
  backend::logSlotFailure(topics::dappPermissionsService, procName, kind, text, "errDescription",
                          where);
}

// Saves the record's permissions, in the set's order.
void save(const DappDto& dapp) {
  auto request = std::make_shared<backend::DappPermissionsDto>();
  request->dapp = dapp.name;
  request->address = dapp.address;
  for (DappPermission permission : dapp.permissions)
    request->permissions.emplace_back(permissionText(permission));
  backend::addDappPermissions(request);
}

void deleteRecord(std::string_view dapp, std::string_view address) {
  // The parameters are positional: the dApp's name first, then the address.
  JsonNode params = JsonNode::array();
  params.push_back(std::string(dapp));
  params.push_back(std::string(address));
  backend::callPrivateRPC("permissions_deleteDappPermissionsByNameAndAddress", params);
}

// A name or address that is missing or not a string stays empty; storeFetched later drops records
// without an address. Since permissions form a set, several unrecognised texts end up as a single
// Unknown.
DappDto readDapp(const JsonNode& element) {
  DappDto dapp;
  if (const JsonNode* name = core::json::member(element, "dapp"); name && name->is_string())
    dapp.name = name->get<std::string>();
  if (const JsonNode* address = core::json::member(element, "address");
      address && address->is_string())
    dapp.address = address->get<std::string>();
  const JsonNode& permissions = core::json::required(element, "permissions");
  if (permissions.is_array())
    for (const auto& text : permissions)
      dapp.permissions.insert(toPermission(core::json::textOf(text)));
  return dapp;
}

}  // namespace

// The address goes in exactly as given, so two letter cases of one address give two keys;
// storedForms bridges that difference.
std::string dappKey(std::string_view dapp, std::string_view address) {
  std::string key(dapp);
  key += address;
  return key;
}

// A result that is not an array gives an empty list. An element that is not an object is logged
// and left out, so it does not cost the others.
std::vector<DappDto> readDappList(const JsonNode& result) {
  std::vector<DappDto> list;
  if (!result.is_array()) return list;
  const core::json::ListSite site{topics::dappPermissionsService, "permissions_getDappPermissions",
                                  "result"};
  for (const auto& element : result) {
    if (element.is_object())
      list.push_back(readDapp(element));
    else
      core::json::logElementLeftOut(site, "", core::ValueError("object expected"));
  }
  return list;
}

std::shared_ptr<Service> newService() {
  return std::make_shared<Service>();
}

// The pointer leads into dapps_ and may dangle after the next put or erase, so callers that change
// records copy what it points to first.
const DappDto* Service::find(std::string_view key) const {
  const auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &dapps_[it->second];
}

void Service::put(DappDto dapp) {
  // The key is built before the record is moved from.
  std::string key = dappKey(dapp.name, dapp.address);
  if (const auto it = index_.find(key); it != index_.end()) {
    dapps_[it->second] = std::move(dapp);
    return;
  }
  // The size before push_back is the position the new record will get.
  index_.emplace(std::move(key), dapps_.size());
  dapps_.push_back(std::move(dapp));
}

// Removing a record shifts those behind it, so their index entries must follow: with positions 0,
// 1 and 2, erasing 1 turns 2 into 1.
void Service::erase(std::string_view key) {
  const auto it = index_.find(std::string(key));
  if (it == index_.end()) return;
  const std::size_t position = it->second;
  index_.erase(it);
  dapps_.erase(dapps_.begin() + static_cast<std::ptrdiff_t>(position));
  for (auto& [_, at] : index_)
    if (at > position) --at;
}

// Asks the backend only until one read has succeeded. A failure is logged and leaves the flag
// unset, so the next call tries again.
bool Service::fetchPermissions() {
  if (!permissionsFetched_) {
    backend::guardedLog(topics::dappPermissionsService, "error fetching permissions: ", [&] {
      const auto response = backend::callPrivateRPC("permissions_getDappPermissions");
      storeFetched(readDappList(response.result));
    });
  }
  return permissionsFetched_;
}

std::vector<DappDto> Service::getDapps() {
  fetchPermissions();
  return dapps_;
}

void Service::storeFetched(std::vector<DappDto> records) {
  // Two records with the same name and address become one, the later replacing the earlier in its
  // place.
  for (auto& dapp : records)
    if (!dapp.address.empty()) put(std::move(dapp));
  // Set for an empty list too, so having no dApps does not cause a new request each time.
  permissionsFetched_ = true;
}

// Matches the name exactly and the address without regard to ASCII case: "0xab" finds both "0xAb"
// and "0xAB". It returns copies of the addresses, so callers can erase records while going through
// them.
std::vector<std::string> Service::storedForms(std::string_view dapp,
                                              std::string_view address) const {
  std::vector<std::string> forms;
  if (dapp.empty() || address.empty()) return forms;
  for (const auto& record : dapps_)
    if (record.name == dapp && global::equalsIgnoringAsciiCase(record.address, address))
      forms.push_back(record.address);
  return forms;
}

// Answers from the held records without fetching. The exact key is tried first, then each stored
// form of the address; find cannot return null for those, as they were just taken from the
// records.
bool Service::hasPermission(std::string_view dapp, std::string_view address,
                            DappPermission permission) const {
  if (dapp.empty() || address.empty()) return false;
  if (const DappDto* record = find(dappKey(dapp, address));
      record && record->permissions.contains(permission))
    return true;
  for (const auto& form : storedForms(dapp, address))
    if (find(dappKey(dapp, form))->permissions.contains(permission)) return true;
  return false;
}

DappOutcome Service::addPermission(std::string_view dapp, std::string_view address,
                                   DappPermission permission) {
  if (dapp.empty() || address.empty()) {
    // A permission for no dApp or no address would be granted to whatever matches it later.
    const std::string refusal = "a permission needs a dApp and an address";
    LOG_ERROR(topics::dappPermissionsService, "error: ", "errDescription", refusal);
    return DappOutcome{std::nullopt, refusal};
  }
  // A save writes the record's whole set: over records never read it would drop the others.
  if (!fetchPermissions()) return DappOutcome{std::nullopt, std::string(kNotRead)};
  // The address in another letter case is the same address: the record held (the one of this
  // very form first) takes the grant, its address as stored.
  const DappDto* known = find(dappKey(dapp, address));
  if (known == nullptr)
    if (const auto forms = storedForms(dapp, address); !forms.empty())
      known = find(dappKey(dapp, forms.front()));
  // Works on a copy, so the held record keeps its old set if the save fails.
  DappDto record = known ? *known : DappDto{std::string(dapp), std::string(address), {}};
  record.permissions.insert(permission);
  return backend::guarded(
      [&] {
        save(record);
        put(record);
        return DappOutcome{record, {}};
      },
      [&](const std::string& kind, const std::string& text) {
        logFailure("addPermission", kind, text);
        return DappOutcome{std::nullopt, text};
      });
}

// Returns false when the dApp has no record for the address, but true when records exist and none
// held the permission. If a later form fails, the changes already made to earlier ones stay.
bool Service::revokePermission(std::string_view dapp, std::string_view address,
                               DappPermission permission) {
  if (!fetchPermissions()) return false;
  const auto forms = storedForms(dapp, address);
  if (forms.empty()) return false;
  // Every stored form of the address loses it; each record changes once the backend took it.
  return backend::guarded(
      [&] {
        for (const auto& form : forms) {
          const std::string key = dappKey(dapp, form);
          DappDto record = *find(key);
          if (record.permissions.erase(permission) == 0) continue;
          // A record left without permissions is deleted rather than saved empty.
          if (record.permissions.empty()) {
            deleteRecord(dapp, form);
            erase(key);
          } else {
            save(record);
            put(std::move(record));
          }
        }
        return true;
      },
      [&](const std::string& kind, const std::string& text) {
        logFailure("revokePermission", kind, text);
        return false;
      });
}

// Collects the addresses first, because erase shifts dapps_ and would upset a loop over it. A dApp
// without records also gives true.
bool Service::disconnect(std::string_view dapp) {
  if (!fetchPermissions()) return false;
  std::vector<std::string> addresses;
  for (const auto& record : dapps_)
    if (record.name == dapp) addresses.push_back(record.address);
  return backend::guarded(
      [&] {
        for (const auto& address : addresses) {
          deleteRecord(dapp, address);
          erase(dappKey(dapp, address));
        }
        return true;
      },
      [&](const std::string& kind, const std::string& text) {
        logFailure("disconnect", kind, text);
        return false;
      });
}

// Takes all stored letter cases of one address away from the dApp. Unlike disconnect it returns
// false when no held record matches.
bool Service::disconnectAddress(std::string_view dapp, std::string_view address) {
  const auto forms = storedForms(dapp, address);
  if (forms.empty()) return false;
  return backend::guarded(
      [&] {
        for (const auto& form : forms) {
          deleteRecord(dapp, form);
          erase(dappKey(dapp, form));
        }
        return true;
      },
      [&](const std::string& kind, const std::string& text) {
        logFailure("disconnectAddress", kind, text);
        return false;
      });
}

}  // namespace services::dapp_permissions
