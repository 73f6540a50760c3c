/*
 * Turns the ramp service's provider records into rows for QML, each with a nested model of the
 * assets it supports. Rows are built in full before they are given to the provider model, which
 * replaces its whole list in one reset. The provider model owns the nested models and releases
 * them when their rows are replaced or when it is released itself.
 */
#include "modules/main/wallet_section/buy_sell_crypto/models.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::wallet_section::buy_sell_crypto {

namespace {

using dispatch::QVariant;
namespace roles = dispatch::roles;

// Releases each nested model explicitly before dropping the rows, since clearing the vector alone
// would only drop the references to them.
void releaseAssets(std::vector<RampProviderItem>& items) {
  for (auto& item : items)
    if (item.supportedAssets) item.supportedAssets->release();
  items.clear();
}

}  // namespace

RampAssetItem rampAssetItemOf(const core::json::records::TokenDto& token) {
  // No separator is put in: chain id 10 and address "0xab" give the key "100xab".
  return {std::to_string(token.chainId) + token.address, token.chainId, token.address};
}

RampProviderItem rampProviderItemOf(const services::ramp::CryptoRampDto& provider) {
  // The values are matched to the fields by position, so their order must follow the declaration
  // of RampProviderItem.
  RampProviderItem item{provider.id,
                        provider.name,
                        provider.description,
                        provider.fees,
                        provider.logoUrl,
                        provider.hostname,
                        provider.supportsSinglePurchase,
                        provider.supportsRecurrentPurchase,
                        dispatch::make<AssetsModel>(),
                        provider.urlsNeedParameters};
  std::vector<RampAssetItem> assets;
  for (const auto& token : provider.supportedTokens) assets.push_back(rampAssetItemOf(token));
  // The nested model is filled before the row is returned, so QML never sees it half built.
  item.supportedAssets->setItems(std::move(assets));
  return item;
}

const dispatch::ClassInfo& AssetsModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<AssetsModel>("Model")
          .roles(roles::buyAndSellScreenSupportedAssetsOfAnOnRampProvider)
          .build();
  return info;
}

std::optional<QVariant> AssetsModel::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& item = items_[static_cast<std::size_t>(row)];
  // The offset from `first` picks the field: 0 is the key, 1 the chain id, and the remaining role
  // the address.
  switch (role - roles::buyAndSellScreenSupportedAssetsOfAnOnRampProvider.first) {
    case 0:
      return QVariant(item.key);
    case 1:
      return QVariant(item.chainId);
    default:
      return QVariant(item.address);
  }
}

void AssetsModel::setItems(std::vector<RampAssetItem> items) {
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model").roles(roles::buyAndSellScreenOnRampProviders).build();
  return info;
}

void Model::release() {
  // The nested models are released while the rows still point to them, before the base class is
  // torn down.
  releaseAssets(items_);
  QAbstractListModelBase::release();
}

std::optional<QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& item = items_[static_cast<std::size_t>(row)];
  switch (role - roles::buyAndSellScreenOnRampProviders.first) {
    case 0:
      return QVariant(item.id);
    case 1:
      return QVariant(item.name);
    case 2:
      return QVariant(item.description);
    case 3:
      return QVariant(item.fees);
    case 4:
      return QVariant(item.logoUrl);
    case 5:
      return QVariant(item.hostname);
    case 6:
      return QVariant(item.supportsSinglePurchase);
    case 7:
      return QVariant(item.supportsRecurrentPurchase);
    case 8:
      // Dereferenced without a check, so a row must carry an asset model, as rampProviderItemOf
      // gives it.
      return QVariant(static_cast<const dispatch::QObjectBase&>(*item.supportedAssets));
    default:
      return QVariant(item.urlsNeedParameters);
  }
}

void Model::setItems(std::vector<RampProviderItem> items) {
  beginResetModel();
  // A swap instead of a move assignment keeps the old rows alive in `items` past endResetModel, so
  // their asset models can be released afterwards.
  std::swap(items_, items);
  endResetModel();
  // QML has let go of the old rows' asset models with the reset.
  releaseAssets(items);
}

}  // namespace modules::main::wallet_section::buy_sell_crypto
