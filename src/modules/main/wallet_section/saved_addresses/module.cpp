/*
 * Runs the saved addresses screen: requests go to the service, and its answers come back through
 * the controller as savedAddressUpdated and savedAddressDeleted. Each answer for the current
 * network mode reloads the whole list and then reports to the view. Creates are remembered in
 * pendingCreates_ until answered, so that the report can tell an added address from an updated
 * one.
 */
#include "modules/main/wallet_section/saved_addresses/module.h"

#include <algorithm>
#include <vector>

#include "core/json/json_node.h"
#include "global/text_helpers.h"
#include "services/saved_address/service.h"

namespace modules::main::wallet_section::saved_addresses {

namespace {

// No entry of that address and mode: the zero address never counts as one.
bool isEmptyItem(const SavedAddressItem& item) {
  // The item returned for a failed lookup has all texts empty and so passes this test.
  return (item.address.empty() || item.address == kZeroAddress) && item.ens.empty();
}

}  // namespace

Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate), controller_(static_cast<ModuleInterface&>(*this), services) {}

// The list is filled before the events are subscribed and the view is loaded, so the view starts
// with its entries.
void Module::load() {
  publish("walletSectionSavedAddresses");
  loadSavedAddresses();
  controller_.init();
  loadView();
}

// The subscriptions go first, so that no event reaches a view that is being released.
void Module::release() {
  controller_.release();
  LeafScreenModule::release();
}

// Without a service the list becomes empty; null entries are skipped.
void Module::loadSavedAddresses() {
  std::vector<SavedAddressItem> items;
  if (const auto* service = controller_.savedAddressService())
    for (const auto& entry : service->getSavedAddresses()) {
      if (!entry) continue;
      items.push_back({entry->name, entry->address, entry->mixedcaseAddress, entry->ens,
                       entry->colorId, entry->isTest});
    }
  auto& model = view_->model();
  model.setItems(items);
  // Emitted for every item, changed or not, and only after the list is replaced, so a handler that
  // looks an address up finds the new data.
  for (const auto& item : items) model.emitItemChanged(item.address);
}

void Module::createOrUpdateSavedAddress(const std::string& name, const std::string& address,
                                        const std::string& ens, const std::string& colorId) {
  auto* service = controller_.savedAddressService();
  if (!service) return;
  // Whether this create adds the address is known now: by its answer, the list may already hold
  // the entries of other creates under way.
  const bool isTest = controller_.testNetworksEnabled();
  // Two creates for a new address before any answer: the first is noted as new, the second as not,
  // although the list holds the address in neither case. The zero address is left out of this, so
  // each create for it counts as new.
  const bool earlierCreate =
      address != kZeroAddress &&
      std::any_of(pendingCreates_.begin(), pendingCreates_.end(), [&](const PendingCreate& c) {
        return c.isTest == isTest && global::equalsIgnoringAsciiCase(c.address, address);
      });
  // Noted before the service is called, so that an answer finds it however soon it comes.
  pendingCreates_.push_back(
      {name, address, isTest,
       !earlierCreate && isEmptyItem(view_->model().getItemByAddress(address, isTest))});
  service->createOrUpdateSavedAddress(name, address, ens, colorId);
}

// Finds the oldest create with the same mode, address and name, or failing that the oldest with
// the same mode and address. With "Bob" and "Amy" pending for one address, an answer for "Amy"
// takes the second and one for "Carl" the first. Each create is used up by one answer; none means
// the update did not come from a create noted here.
std::optional<bool> Module::takePendingCreate(const std::string& name, const std::string& address,
                                              bool isTest) {
  const auto of = [&](bool sameName) {
    return std::find_if(
        pendingCreates_.begin(), pendingCreates_.end(), [&](const PendingCreate& c) {
          return c.isTest == isTest && global::equalsIgnoringAsciiCase(c.address, address) &&
                 (!sameName || c.name == name);
        });
  };
  auto found = of(true);
  if (found == pendingCreates_.end()) found = of(false);
  if (found == pendingCreates_.end()) return std::nullopt;
  // Read before the erase, which invalidates the iterator.
  const bool isNew = found->isNew;
  pendingCreates_.erase(found);
  return isNew;
}

// The list is not touched here; it is reloaded when the service reports the deletion.
void Module::deleteSavedAddress(const std::string& address) {
  if (auto* service = controller_.savedAddressService()) service->deleteSavedAddress(address);
}

void Module::savedAddressUpdated(const std::string& name, const std::string& address,
                                 bool isTestAddress, const std::string& errorMsg) {
  // Taken before the mode check: otherwise an answer for the other mode would leave its create
  // behind, to be matched by a later answer.
  const auto create = takePendingCreate(name, address, isTestAddress);
  if (isTestAddress != controller_.testNetworksEnabled()) return;
  // Looked up before the reload, while the list still shows the earlier state. It decides only
  // when no pending create was found: an address missing here then counts as added.
  const SavedAddressItem previous = view_->model().getItemByAddress(address, isTestAddress);
  loadSavedAddresses();
  // Whether this answer added the address: a refused create added nothing.
  const bool added = errorMsg.empty() && (create ? *create : isEmptyItem(previous));
  view_->emitSavedAddressAddedOrUpdated(added, name, address, errorMsg);
}

void Module::savedAddressDeleted(const std::string& address, bool isTestAddress,
                                 const std::string& errorMsg) {
  if (isTestAddress != controller_.testNetworksEnabled()) return;
  // The answer carries no name, and after the reload the deleted entry is gone, so its name is
  // fetched first.
  const SavedAddressItem previous = view_->model().getItemByAddress(address, isTestAddress);
  loadSavedAddresses();
  view_->emitSavedAddressDeleted(previous.name, address, errorMsg);
}

// The match is exact, including case, and limited to the current mode, so a name used only in the
// other mode is free.
bool Module::savedAddressNameExists(const std::string& name) {
  const bool mode = controller_.testNetworksEnabled();
  for (const auto& item : view_->model().items())
    if (item.name == name && item.isTest == mode) return true;
  return false;
}

std::string Module::getSavedAddressAsJson(const std::string& address) {
  const auto* service = controller_.savedAddressService();
  const auto entry = service ? service->getSavedAddress(address, false) : nullptr;
  if (!entry) return "";
  const core::json::JsonNode json = {{"name", entry->name},
                                     {"address", entry->address},
                                     {"ens", entry->ens},
                                     {"colorId", entry->colorId},
                                     {"isTest", entry->isTest}};
  // An indent of -1 gives compact text on one line. The replace handler swaps invalid UTF-8 for
  // the replacement character where the default would throw.
  return json.dump(-1, ' ', false, core::json::JsonNode::error_handler_t::replace);
}

// Without a service there is no room for another address.
std::int64_t Module::remainingCapacityForSavedAddresses() {
  auto* service = controller_.savedAddressService();
  return service ? service->remainingCapacityForSavedAddresses() : 0;
}

}  // namespace modules::main::wallet_section::saved_addresses
