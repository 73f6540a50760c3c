/*
 * Presents the screen to QML: a class description names the signals, slots and properties, and the
 * slots either answer from the view's own state or go straight on to the module. The module calls
 * load with the explorer links and later emits most of the signals through this object. The
 * registered address is held here and announced only when it changes.
 */
#include "modules/main/profile_section/ens_usernames/view.h"

#include "dispatch/class_builder.h"
#include "services/token/token.h"

namespace modules::main::profile_section::ens_usernames {

namespace {

// The ENS registry contract on Ethereum's main chain.
constexpr const char* kEnsRegistry = "0x00000000000C2E074eC69A0dFb2997BA6C7d2e1e";

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  // Built on the first call and shared by all views afterwards. The names are what QML binds to,
  // and each signal's argument types and order must agree with the emitSignal calls in the module.
  // Entries made with forward call the module interface directly; fetchDetailsForEnsUsername is a
  // slot of the view because it has a signal to emit first.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          // Never emitted: the model stays the same object.
          .signal("modelChanged")
          .signal<std::string, std::string>("usernameAvailabilityChecked",
                                            {"availabilityStatus", "ownerAddress"})
          .signal<bool>("loading", {"isLoading"})
          .signal<std::int64_t, std::string, std::string, std::string, bool, std::int64_t>(
              "detailsObtained",
              {"chainId", "ensName", "address", "pubkey", "isMirvok", "expirationTime"})
          .signal<std::string, std::int64_t, std::string, std::string, std::string>(
              "transactionWasSent", {"trxType", "chainId", "txHash", "username", "error"})
          .signal<bool, std::string, std::string, std::string>(
              "transactionCompleted", {"success", "txHash", "username", "trxType"})
          .signal("ensRegisteredAddressChanged")
          .slot("getModel", &V::getModel)
          .slot("getEnsRegistry", &V::getEnsRegistry)
          .forward("checkEnsUsernameAvailability", &M::checkEnsUsernameAvailability,
                   {"desiredEnsUsername", "mirvokDomain"})
          .forward("numOfPendingEnsUsernames", &M::numOfPendingEnsUsernames)
          .slot("fetchDetailsForEnsUsername", &V::fetchDetailsForEnsUsername,
                {"chainId", "ensUsername"})
          .slot("getEtherscanTxLink", &V::getEtherscanTxLink)
          .slot("getEtherscanAddressLink", &V::getEtherscanAddressLink)
          .forward("removeEnsUsername", &M::removeEnsUsername, {"chainId", "ensUsername"})
          .forward("connectOwnedUsername", &M::connectOwnedUsername, {"ensUsername", "isMirvok"})
          .slot("getEnsRegisteredAddress", &V::getEnsRegisteredAddress)
          .forward("getWalletDefaultAddress", &M::getWalletDefaultAddress)
          .forward("getCurrentCurrency", &M::getCurrentCurrency)
          .forward("getFiatValue", &M::getFiatValue, {"cryptoBalance", "tokenKey"})
          .forward("getCryptoValue", &M::getCryptoValue, {"fiatAmount", "tokenKey"})
          .slot("getMirvokTokenKeyForChainId", &V::getMirvokTokenKeyForChainId, {"chainId"})
          .forward("setPrefferedEnsUsername", &M::setPrefferedEnsUsername, {"ensUsername"})
          .forward("ensnameResolverAddress", &M::ensnameResolverAddress, {"ensUsername"})
          .property({"model", MetaType::QVariant, "getModel", "", "modelChanged"})
          .property({"ensRegisteredAddress", MetaType::QString, "getEnsRegisteredAddress", "",
                     "ensRegisteredAddressChanged"})
          .build();
  return info;
}

View::View(ModuleInterface& delegate) : ScreenView(delegate) {}

void View::release() {
  model_.release();
  ScreenView::release();
}

std::string View::getEnsRegistry() const {
  return kEnsRegistry;
}

void View::fetchDetailsForEnsUsername(std::int64_t chainId, const std::string& ensUsername) {
  // Raised before the request, so that the module's matching false, sent with the details, cannot
  // come first and leave the screen loading.
  emitSignal("loading", true);
  delegate_.fetchDetailsForEnsUsername(chainId, ensUsername);
}

std::string View::getMirvokTokenKeyForChainId(std::int64_t chainId) const {
  const auto token = services::token::createAppTokenItem(chainId);
  // A chain without an application token gives an empty key, for which the module's getFiatValue
  // and getCryptoValue answer "0.00".
  return token ? token->groupKey : std::string();
}

void View::load(std::string etherscanTxLink, std::string etherscanAddressLink) {
  // Both links are stored before the base class loads, so QML that reads them while loading finds
  // them set.
  etherscanTxLink_ = std::move(etherscanTxLink);
  etherscanAddressLink_ = std::move(etherscanAddressLink);
  ScreenView::load();
}

void View::setEnsRegisteredAddress(const std::string& address) {
  // Fetching the same address again emits nothing, which spares the bindings a needless update.
  if (address == ensRegisteredAddress_) return;
  ensRegisteredAddress_ = address;
  // Emitted after the new value is stored, because bindings read the property again on this
  // signal.
  emitSignal("ensRegisteredAddressChanged");
}

}  // namespace modules::main::profile_section::ens_usernames
