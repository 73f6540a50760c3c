/*
 * Holds what the backend reported about a chain and its RPC providers as read-only values: the
 * constructors take the decoded records, and the getters expose the fields without any setters. A
 * NetworkItem keeps shared pointers to its provider items, and the service puts the same pointers
 * in its flat provider list, so both views show one object. Code that keeps an item across a fetch
 * goes on reading the old values and has to look the chain up again to see new ones.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/records/wallet.h"
#include "dispatch/qobject_base.h"

// The network service's objects for one chain and for one of its RPC providers: snapshots of
// the backend's records, made at every fetch and never changed; the next fetch replaces them.
// UI thread.
namespace services::network {

using core::json::records::NetworkDto;
using core::json::records::RpcProviderAuthType;
using core::json::records::RpcProviderDto;
using core::json::records::RpcProviderType;

class RpcProviderItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit RpcProviderItem(const RpcProviderDto& provider);

  std::int64_t id() const { return id_; }
  std::int64_t chainId() const { return chainId_; }
  const std::string& name() const { return name_; }
  const std::string& url() const { return url_; }
  bool isRpsLimiterEnabled() const { return isRpsLimiterEnabled_; }
  RpcProviderType providerType() const { return providerType_; }
  bool isEnabled() const { return isEnabled_; }
  RpcProviderAuthType authType() const { return authType_; }
  const std::string& authLogin() const { return authLogin_; }
  const std::string& authPassword() const { return authPassword_; }
  const std::string& authToken() const { return authToken_; }

 private:
  // The numbers, flags and enums here have no default initialisers, so a field added to them is
  // indeterminate unless the constructor sets it.
  std::int64_t id_;
  std::int64_t chainId_;
  std::string name_;
  std::string url_;
  bool isRpsLimiterEnabled_;
  RpcProviderType providerType_;
  bool isEnabled_;
  RpcProviderAuthType authType_;
  std::string authLogin_;
  std::string authPassword_;
  std::string authToken_;
};

using RpcProviderItemPtr = std::shared_ptr<RpcProviderItem>;

class NetworkItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  NetworkItem(const NetworkDto& network, std::vector<RpcProviderItemPtr> rpcProviders);

  // Its provider items go with it.
  void release() override;

  // Lookups go by this number; the service returns the first item that carries it.
  std::int64_t chainId() const { return chainId_; }
  std::int64_t layer() const { return layer_; }
  const std::string& chainName() const { return chainName_; }
  const std::string& iconUrl() const { return iconUrl_; }
  const std::string& shortName() const { return shortName_; }
  const std::string& chainColor() const { return chainColor_; }
  // A reference into the item: hold the NetworkItemPtr while walking it, above all across a fetch,
  // which drops the service's own pointer.
  const std::vector<RpcProviderItemPtr>& rpcProviders() const { return rpcProviders_; }
  const std::string& blockExplorerURL() const { return blockExplorerURL_; }
  const std::string& nativeCurrencyName() const { return nativeCurrencyName_; }
  const std::string& nativeCurrencySymbol() const { return nativeCurrencySymbol_; }
  std::int64_t nativeCurrencyDecimals() const { return nativeCurrencyDecimals_; }
  // Compared with the test mode of the settings: a chain is current only while the two are equal.
  bool isTest() const { return isTest_; }
  bool isEnabled() const { return isEnabled_; }
  std::int64_t relatedChainId() const { return relatedChainId_; }
  // Decides whether a chain counts as current; isEnabled only narrows that list further. A chain
  // that is enabled but inactive is therefore absent from getEnabledChainIds.
  bool isActive() const { return isActive_; }
  bool isDeactivatable() const { return isDeactivatable_; }
  bool eip1559Enabled() const { return eip1559Enabled_; }
  bool noBaseFee() const { return noBaseFee_; }
  bool noPriorityFee() const { return noPriorityFee_; }
  bool communitiesSupported() const { return communitiesSupported_; }

 private:
  std::int64_t chainId_;
  std::int64_t layer_;
  std::string chainName_;
  std::string iconUrl_;
  std::string shortName_;
  std::string chainColor_;
  std::vector<RpcProviderItemPtr> rpcProviders_;
  std::string blockExplorerURL_;
  std::string nativeCurrencyName_;
  std::string nativeCurrencySymbol_;
  std::int64_t nativeCurrencyDecimals_;
  bool isTest_;
  bool isEnabled_;
  std::int64_t relatedChainId_;
  bool isActive_;
  bool isDeactivatable_;
  bool eip1559Enabled_;
  bool noBaseFee_;
  bool noPriorityFee_;
  bool communitiesSupported_;
};

using NetworkItemPtr = std::shared_ptr<NetworkItem>;

RpcProviderItemPtr newRpcProviderItem(const RpcProviderDto& provider);
// The item and one provider item per provider record, in order.
NetworkItemPtr newNetworkItem(const NetworkDto& network);

}  // namespace services::network
