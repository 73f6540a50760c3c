/*
 * Gives QML the chain lists, the network mode and the enabled chain ids, and turns a click on a
 * chain into a request to the delegate. toggleNetwork and enableNetwork store nothing here: they
 * end in setNetworksState, and the mode and ids shown move only when refresh runs. refresh has to
 * store the mode first, because the ids are gathered from the networks of that mode.
 */
#include "modules/main/wallet_section/networks/view.h"

#include <algorithm>

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::networks {

namespace {

using Networks = std::vector<services::network::NetworkItemPtr>;

// Keeps the order of the list; an id that is not in the list leaves all ids in the result.
std::vector<std::int64_t> chainIdsExcept(const Networks& networks, std::int64_t chainId) {
  std::vector<std::int64_t> out;
  for (const auto& item : networks)
    if (item->chainId() != chainId) out.push_back(item->chainId());
  return out;
}

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using M = ModuleInterface;
  // Built once, on the first call, and shared by all instances. The signal names registered here
  // are the texts that refresh and emitChainIdFetchedForUrl emit by name, so both places must
  // change together.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<View> builder("View");
    builder.signal("areTestNetworksEnabledChanged")
        .signal("flatNetworksChanged")
        .signal("rpcProvidersChanged")
        .signal("enabledChainIdsChanged")
        .signal<std::string, std::int64_t, bool, bool>("chainIdFetchedForUrl",
                                                       {"url", "chainId", "success", "isMainUrl"})
        .slot("getAreTestNetworksEnabled", &View::getAreTestNetworksEnabled)
        .forward("toggleTestNetworksEnabled", &M::toggleTestNetworksEnabled)
        .slot("getFlatNetworks", &View::getFlatNetworks)
        .slot("getRpcProviders", &View::getRpcProviders)
        .slot("getEnabledChainIds", &View::getEnabledChainIds)
        .slot("toggleNetwork", &View::toggleNetwork, {"chainId"})
        .slot("enableNetwork", &View::enableNetwork, {"chainId"})
        .slot("getBlockExplorerTxURL", &View::getBlockExplorerTxURL, {"chainId"})
        .forward("setNetworkActive", &M::setNetworkActive, {"chainId", "active"})
        .forward("updateNetworkEndPointValues", &M::updateNetworkEndPointValues,
                 {"chainId", "newMainRpcInput", "newFailoverRpcUrl"})
        .forward("fetchChainIdForUrl", &M::fetchChainIdForUrl, {"url", "isMainUrl"});
    // Each getter name is derived from its property name: "flatNetworks" becomes
    // "getflatNetworks", then "getFlatNetworks". The result must equal one of the slot names
    // registered above.
    for (const char* name :
         {"areTestNetworksEnabled", "flatNetworks", "rpcProviders", "enabledChainIds"}) {
      std::string property(name);
      std::string read = "get" + property;
      // Index 3 is the first letter after "get"; the arithmetic holds only for a property that
      // starts with a small letter from a to z.
      read[3] = static_cast<char>(read[3] - 'a' + 'A');
      builder.property({property, MetaType::QVariant, read, "", property + "Changed"});
    }
    return builder.build();
  }();
  return info;
}

// The variants are built from the models, so the models must stay declared before them in the
// class: members are initialised in declaration order.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      flatNetworks_(dispatch::make<Model>(delegate.getNetworksDataSource())),
      rpcProvidersModel_(dispatch::make<RpcProvidersModel>(delegate.getNetworksDataSource())),
      flatNetworksVariant_(*flatNetworks_),
      rpcProvidersVariant_(*rpcProvidersModel_) {}

// The variants are replaced by default ones, so a later getter no longer hands out a variant built
// on a released model. The model pointers stay set, which keeps flatNetworks() and
// rpcProvidersModel() dereferenceable.
void View::release() {
  flatNetworks_->release();
  rpcProvidersModel_->release();
  flatNetworksVariant_ = dispatch::QVariant();
  rpcProvidersVariant_ = dispatch::QVariant();
  ScreenView::release();
}

// With chains 1, 10 and 42161 all enabled, a click on 10 sends {1, 42161} with false, leaving only
// 10 on. A click on 1 then sends {1} with true. With 1 and 10 on, a click on 10 sends {10} with
// false. With only 1 on, a click on 1 sends {10, 42161} with true, so all are on again.
void View::toggleNetwork(std::int64_t chainId) {
  const Networks current = flatNetworks_->getCurrentNetworks(areTestNetworksEnabled_);
  const auto enabled = [](const auto& item) { return item->isEnabled(); };
  // all_of is true for an empty range, so the case of no networks is settled before that test.
  if (current.empty()) return delegate_.setNetworksState({}, false);
  if (std::all_of(current.begin(), current.end(), enabled))
    return delegate_.setNetworksState(chainIdsExcept(current, chainId), false);
  // The clicked chain is looked up in networks(), not in the networks of the current mode; an
  // unknown id ends in a request with no ids.
  const auto& all = flatNetworks_->networks();
  const auto found = std::find_if(all.begin(), all.end(),
                                  [&](const auto& item) { return item->chainId() == chainId; });
  if (found == all.end()) return delegate_.setNetworksState({}, false);
  if (!(*found)->isEnabled()) return delegate_.setNetworksState({chainId}, true);
  // Reached only for an enabled chain while some chain of the mode is off. It separates switching
  // off one of several from clicking the sole enabled one.
  const bool otherEnabled = std::any_of(current.begin(), current.end(), [&](const auto& item) {
    return item->chainId() != chainId && item->isEnabled();
  });
  if (otherEnabled) return delegate_.setNetworksState({chainId}, false);
  delegate_.setNetworksState(chainIdsExcept(current, chainId), true);
}

// Unlike toggleNetwork this does not look at the present state, so a repeated call sends the same
// request.
void View::enableNetwork(std::int64_t chainId) {
  delegate_.setNetworksState({chainId}, true);
}

// The result ends in "/tx" without a slash, so a caller that appends a hash has to add one.
std::string View::getBlockExplorerTxURL(std::int64_t chainId) const {
  for (const auto& item : flatNetworks_->networks())
    if (item->chainId() == chainId) return item->blockExplorerURL() + "/tx";
  return "";
}

// The mode's signal goes out before the lists are reset, so a handler that reads the enabled ids
// at that moment still gets the previous ones. The other three signals follow once everything is
// rebuilt.
void View::refresh(bool areTestNetworksEnabled) {
  areTestNetworksEnabled_ = areTestNetworksEnabled;
  emitSignal("areTestNetworksEnabledChanged");
  flatNetworks_->reset();
  rpcProvidersModel_->reset();
  std::string ids;
  for (const auto& item : flatNetworks_->getCurrentNetworks(areTestNetworksEnabled_)) {
    if (!item->isEnabled()) continue;
    // The separator goes before each id but the first: with 1 and 10 enabled and 42161 off the
    // text is "1:10", and with none enabled it is empty.
    if (!ids.empty()) ids += ':';
    ids += std::to_string(item->chainId());
  }
  enabledChainIds_ = std::move(ids);
  emitSignal("flatNetworksChanged");
  emitSignal("rpcProvidersChanged");
  emitSignal("enabledChainIdsChanged");
}

void View::emitChainIdFetchedForUrl(const std::string& url, std::int64_t chainId, bool success,
                                    bool isMainUrl) {
  emitSignal("chainIdFetchedForUrl", url, chainId, success, isMainUrl);
}

}  // namespace modules::main::wallet_section::networks
