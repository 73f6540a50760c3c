#pragma once

// The buy and sell screen's models: the on-ramp providers ("Model") and, per provider, the
// assets it supports ("Model" too), each made when its provider's row is built and replaced
// with it. UI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/shared/counted_list_model.h"
#include "services/ramp/service.h"

namespace modules::main::wallet_section::buy_sell_crypto {

// One supported asset; its key is the decimal chain id directly followed by the address.
struct RampAssetItem {
  std::string key;
  std::int64_t chainId = 0;
  std::string address;
};

RampAssetItem rampAssetItemOf(const core::json::records::TokenDto& token);

class AssetsModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  void setItems(std::vector<RampAssetItem> items);
  const std::vector<RampAssetItem>& items() const { return items_; }

 private:
  std::vector<RampAssetItem> items_;
};

struct RampProviderItem {
  std::string id;
  std::string name;
  std::string description;
  std::string fees;
  std::string logoUrl;
  std::string hostname;
  bool supportsSinglePurchase = false;
  bool supportsRecurrentPurchase = false;
  std::shared_ptr<AssetsModel> supportedAssets;
  bool urlsNeedParameters = false;
};

// The provider's row with a new supported-assets model of its tokens, in order.
RampProviderItem rampProviderItemOf(const services::ramp::CryptoRampDto& provider);

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  // The asset models go with it.
  void release() override;

  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // One reset; the rows it replaces take their asset models with them.
  void setItems(std::vector<RampProviderItem> items);
  const std::vector<RampProviderItem>& items() const { return items_; }

 private:
  std::vector<RampProviderItem> items_;
};

}  // namespace modules::main::wallet_section::buy_sell_crypto
