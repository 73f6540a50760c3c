#pragma once

// The networks screen's two list models: every chain the network service knows ("Model", test
// and inactive ones included) and every chain's RPC providers ("RpcProvidersModel"). Neither
// keeps rows of its own: each row is read from the service's current list when QML asks, and a
// reset tells QML to read again. UI thread only.

#include <cstddef>
#include <optional>
#include <vector>

#include "dispatch/list_model_base.h"
#include "modules/main/wallet_section/networks/io_interface.h"

namespace modules::main::wallet_section::networks {

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  explicit Model(NetworksDataSource delegate) : delegate_(std::move(delegate)) {}

  std::size_t rowCount() const override { return delegate_.getFlatNetworksList().size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // The active networks of that mode, in list order.
  std::vector<services::network::NetworkItemPtr> getCurrentNetworks(
      bool areTestNetworksEnabled) const;
  const std::vector<services::network::NetworkItemPtr>& networks() const {
    return delegate_.getFlatNetworksList();
  }
  void reset();

 private:
  NetworksDataSource delegate_;
};

class RpcProvidersModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  explicit RpcProvidersModel(NetworksDataSource delegate) : delegate_(std::move(delegate)) {}

  std::size_t rowCount() const override { return delegate_.getRpcProvidersList().size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  void reset();

 private:
  NetworksDataSource delegate_;
};

}  // namespace modules::main::wallet_section::networks
