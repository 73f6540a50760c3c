// The network service's items and their QML faces: each property read-only, without a notify
// signal, read by the slot that gives its field. A provider's credentials are the user's own,
// shown on the networks screen; they are never logged.
#include "services/network/network_item.h"

#include <string>
#include <type_traits>
#include <utility>

#include "core/json/string_enum.h"
#include "dispatch/class_builder.h"

namespace services::network {

// No initialiser reads another member, so the result does not depend on the order in which the
// class declares them.
RpcProviderItem::RpcProviderItem(const RpcProviderDto& provider)
    : id_(provider.id),
      chainId_(provider.chainId),
      name_(provider.name),
      url_(provider.url),
      isRpsLimiterEnabled_(provider.isRpsLimiterEnabled),
      providerType_(provider.providerType),
      isEnabled_(provider.isEnabled),
      authType_(provider.authType),
      authLogin_(provider.authLogin),
      authPassword_(provider.authPassword),
      authToken_(provider.authToken) {}

// The provider items arrive ready-made and are moved in; network.rpcProviders is not read here.
// newNetworkItem builds the two from the same record, so use it to keep them in step.
NetworkItem::NetworkItem(const NetworkDto& network, std::vector<RpcProviderItemPtr> rpcProviders)
    : chainId_(network.chainId),
      layer_(network.layer),
      chainName_(network.chainName),
      iconUrl_(network.iconUrl),
      shortName_(network.shortName),
      chainColor_(network.chainColor),
      rpcProviders_(std::move(rpcProviders)),
      blockExplorerURL_(network.blockExplorerUrl),
      nativeCurrencyName_(network.nativeCurrencyName),
      nativeCurrencySymbol_(network.nativeCurrencySymbol),
      nativeCurrencyDecimals_(network.nativeCurrencyDecimals),
      isTest_(network.isTest),
      isEnabled_(network.isEnabled),
      relatedChainId_(network.relatedChainID),
      isActive_(network.isActive),
      isDeactivatable_(network.isDeactivatable),
      eip1559Enabled_(network.eip1559Enabled),
      noBaseFee_(network.noBaseFee),
      noPriorityFee_(network.noPriorityFee),
      communitiesSupported_(network.communitiesSupported) {}

// Releases the providers along with the network, and before the network's own base, while the list
// is still intact. A provider taken from a network must not be expected to outlast it.
void NetworkItem::release() {
  for (const auto& provider : rpcProviders_) provider->release();
  QObjectBase::release();
}

// Items are created through dispatch::make, here and in newNetworkItem, rather than constructed
// directly.
RpcProviderItemPtr newRpcProviderItem(const RpcProviderDto& provider) {
  return dispatch::make<RpcProviderItem>(provider);
}

// Builds one item per provider, in the record's order; a network without providers gets an empty
// list.
NetworkItemPtr newNetworkItem(const NetworkDto& network) {
  std::vector<RpcProviderItemPtr> providers;
  providers.reserve(network.rpcProviders.size());
  for (const auto& provider : network.rpcProviders)
    providers.push_back(newRpcProviderItem(provider));
  return dispatch::make<NetworkItem>(network, std::move(providers));
}

namespace {

// Declares a slot and the read-only property it reads, in the order given.
template <class T>
class ReadOnlyFace {
 public:
  explicit ReadOnlyFace(std::string className) : builder_(std::move(className)) {}

  // Registers the slot at once but holds the property back for build(). The property's type is
  // worked out from what the getter returns, so the two cannot drift apart; a getter may be a
  // member function or a lambda taking the item.
  template <class G>
  ReadOnlyFace& field(std::string property, std::string slot, G getter) {
    using Result = std::invoke_result_t<G, const T&>;
    builder_.slot(slot, getter);
    // The slot's name is used twice, so it is copied, while the property's name is no longer
    // needed and is moved.
    properties_.push_back({std::move(property), dispatch::metaTypeOf<Result>(), slot, "", ""});
    return *this;
  }
  // For a property whose slot has the same name; the number of arguments picks the overload.
  template <class G>
  ReadOnlyFace& field(const std::string& name, G getter) {
    return field(name, name, getter);
  }

  // Adds the properties once all slots are declared, so each one refers to a slot the builder
  // already has. The stored properties are moved out, so call this once per face.
  dispatch::ClassInfo build() {
    for (auto& property : properties_) builder_.property(std::move(property));
    return builder_.build();
  }

 private:
  dispatch::ClassBuilder<T> builder_;
  std::vector<dispatch::PropertyDefinition> properties_;
};

}  // namespace

// The provider type and the authentication type are enums, so their getters are lambdas that turn
// them into text. Their slots have names of their own: the property "providerType" is read by the
// slot "getProviderType".
const dispatch::ClassInfo& RpcProviderItem::staticClassInfo() {
  using R = RpcProviderItem;
  // Built on the first call and shared by all later ones; the language makes this initialisation
  // run once even if threads race, and the returned reference stays valid until the program ends.
  static const dispatch::ClassInfo info =
      ReadOnlyFace<R>("RpcProviderItem")
          .field("id", &R::id)
          .field("chainId", &R::chainId)
          .field("name", &R::name)
          .field("url", &R::url)
          .field("isRpsLimiterEnabled", &R::isRpsLimiterEnabled)
          .field("providerType", "getProviderType",
                 [](const R& self) { return core::json::enumText(self.providerType()); })
          .field("isEnabled", &R::isEnabled)
          .field("authType", "getAuthType",
                 [](const R& self) { return core::json::enumText(self.authType()); })
          .field("authLogin", &R::authLogin)
          .field("authPassword", &R::authPassword)
          .field("authToken", &R::authToken)
          .build();
  return info;
}

// Exposes only part of what the item holds. The provider list, isDeactivatable, eip1559Enabled,
// noBaseFee and noPriorityFee are not declared here, so QML cannot read them as properties; a new
// one needs its own field line.
const dispatch::ClassInfo& NetworkItem::staticClassInfo() {
  using N = NetworkItem;
  static const dispatch::ClassInfo info =
      ReadOnlyFace<N>("NetworkItem")
          .field("chainId", &N::chainId)
          .field("layer", &N::layer)
          .field("chainName", &N::chainName)
          .field("iconUrl", &N::iconUrl)
          .field("shortName", &N::shortName)
          .field("chainColor", &N::chainColor)
          .field("blockExplorerURL", &N::blockExplorerURL)
          .field("nativeCurrencySymbol", &N::nativeCurrencySymbol)
          .field("nativeCurrencyName", &N::nativeCurrencyName)
          .field("nativeCurrencyDecimals", &N::nativeCurrencyDecimals)
          .field("isTest", &N::isTest)
          .field("isEnabled", &N::isEnabled)
          .field("relatedChainId", &N::relatedChainId)
          .field("isActive", &N::isActive)
          .field("communitiesSupported", &N::communitiesSupported)
          .build();
  return info;
}

}  // namespace services::network
