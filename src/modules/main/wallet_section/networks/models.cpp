/*
 * Answers QML's reads for the networks and the RPC providers. In both models data finds the row,
 * then uses the role's distance from the first role of its table to pick a field of the item. The
 * case numbers therefore have to follow the order of the role tables.
 */
#include "modules/main/wallet_section/networks/models.h"

#include "core/json/string_enum.h"
#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::wallet_section::networks {

namespace {

using dispatch::QVariant;

}  // namespace

const dispatch::ClassInfo& Model::staticClassInfo() {
  // Built once, on the first call, and shared by every instance of the model.
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Model>("Model")
                                              .roles(dispatch::roles::walletNetworksScreenNetworks)
                                              .build();
  return info;
}

std::optional<QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  // A negative row means there is nothing to read. It must be turned away before the cast below,
  // which would make a huge index of it.
  if (row < 0) return std::nullopt;
  const auto& item = *networks()[static_cast<std::size_t>(row)];
  // A role nine above the first gives offset 9, the icon URL. The default takes offset 14, the one
  // after the last case, so a new role needs its own case or it would return communitiesSupported.
  switch (role - dispatch::roles::walletNetworksScreenNetworks.first) {
    case 0:
      return QVariant(item.chainId());
    case 1:
      return QVariant(item.layer());
    case 2:
      return QVariant(item.chainName());
    case 3:
      return QVariant(item.blockExplorerURL());
    case 4:
      return QVariant(item.nativeCurrencyName());
    case 5:
      return QVariant(item.nativeCurrencySymbol());
    case 6:
      return QVariant(item.nativeCurrencyDecimals());
    case 7:
      return QVariant(item.isTest());
    case 8:
      return QVariant(item.isEnabled());
    case 9:
      return QVariant(item.iconUrl());
    case 10:
      return QVariant(item.chainColor());
    case 11:
      return QVariant(item.shortName());
    case 12:
      return QVariant(item.isActive());
    case 13:
      return QVariant(item.isDeactivatable());
    default:
      return QVariant(item.communitiesSupported());
  }
}

std::vector<services::network::NetworkItemPtr> Model::getCurrentNetworks(
    bool areTestNetworksEnabled) const {
  std::vector<services::network::NetworkItemPtr> out;
  // Both conditions must hold: with false, an active main network is kept and an active test
  // network is not. Whether a network is enabled plays no part. The result holds the list's own
  // item pointers, in the same order.
  for (const auto& item : networks())
    if (item->isTest() == areTestNetworksEnabled && item->isActive()) out.push_back(item);
  return out;
}

// Nothing stands between the two calls because no rows are stored here. Call it after the
// service's list has changed, since QML reads that list again.
void Model::reset() {
  beginResetModel();
  endResetModel();
}

const dispatch::ClassInfo& RpcProvidersModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<RpcProvidersModel>("RpcProvidersModel")
          .roles(dispatch::roles::walletNetworksScreenRpcProviders)
          .build();
  return info;
}

std::optional<QVariant> RpcProvidersModel::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& item = *delegate_.getRpcProvidersList()[static_cast<std::size_t>(row)];
  // The credentials are for the UI's provider form; they are never logged.
  switch (role - dispatch::roles::walletNetworksScreenRpcProviders.first) {
    // Offsets work as in Model: 3 gives the URL, and the default is offset 10, the token. The
    // provider and authentication types go out as text, not as enum numbers.
    case 0:
      return QVariant(item.chainId());
    case 1:
      return QVariant(item.id());
    case 2:
      return QVariant(item.name());
    case 3:
      return QVariant(item.url());
    case 4:
      return QVariant(item.isRpsLimiterEnabled());
    case 5:
      return QVariant(core::json::enumText(item.providerType()));
    case 6:
      return QVariant(item.isEnabled());
    case 7:
      return QVariant(core::json::enumText(item.authType()));
    case 8:
      return QVariant(item.authLogin());
    case 9:
      return QVariant(item.authPassword());
    default:
      return QVariant(item.authToken());
  }
}

void RpcProvidersModel::reset() {
  beginResetModel();
  endResetModel();
}

}  // namespace modules::main::wallet_section::networks
