#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/main/wallet_section/send/network_route_item.h"
#include "modules/shared/counted_list_model.h"

namespace modules::main::wallet_section::send {

class SuggestedRouteItem;

// The chains a send, bridge or swap may leave from or arrive on ("NetworkRouteModel"). The
// send module fills the rows and applies route answers to them; QML picks a chain through
// `setRouteEnabledChain`. Every change of a row is one dataChanged naming that row. UI thread.
class NetworkRouteModel : public shared::CountedListModel<NetworkRouteItem> {
  MIRVOK_QOBJECT

 public:
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

  void updateTokenBalanceForChain(
      std::int64_t chainId, const std::shared_ptr<services::currency::CurrencyAmount>& balance);
  void disableRouteUnpreferredChains();
  void enableRouteUnpreferredChains();
  // 0 when no row is enabled.
  std::int64_t getFirstRouteEnabledChainId() const;
  // Chain ids in decimal separated by ":"; an empty text stands for the layer-1 chains.
  void updateRoutePreferredChains(std::string_view chainIds);
  void resetPathData();
  // The route amounts go; the user's choices stay.
  void resetPathAmounts();
  // The path's source row takes its amount, its target chain and `hasGas`.
  void updateFromNetworks(const SuggestedRouteItem& path, bool hasGas);
  // The path's target row adds the path's amount to what arrives there; raises the decimal
  // parser's error for text that is not a number.
  void updateToNetworks(const SuggestedRouteItem& path);
  // Only the chain `chainId` stays enabled (none, for a chain of no row).
  void setRouteEnabledChain(std::int64_t chainId);

 private:
  void changed(std::size_t row, std::initializer_list<int> roles);
  void setUnpreferredRoutesEnabled(bool enabled);
};

// The chain ids joined with ":" ("" for none).
std::string joinedChainIds(const std::vector<std::int64_t>& chainIds);

}  // namespace modules::main::wallet_section::send
