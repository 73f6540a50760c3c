/*
 * Binds the community tokens view to QML: a table of signals, slots and one property, plus the few
 * methods that do more than pass a call on. Requests from QML go to the module, either straight
 * from the table or through a view method that drops arguments the module does not take. Results
 * come back as signals, emitted by name on this view. The only state kept here is the owner token
 * details text, which QML reads through the property and rereads when its signal fires.
 */
#include "modules/main/communities/tokens/view.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::communities::tokens {

// The names in this table are the contract with QML and with the code that calls `emitSignal`,
// which finds a signal by its string. Renaming one here means changing the emitting code and the
// QML handlers too, and the compiler will not point out a forgotten one.
const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using S = std::string;
  using I = std::int64_t;  // chain ids and token types as wide as the program holds them
  using dispatch::QVariant;
  // Built on the first call and shared by later ones. A `forward` entry binds a QML slot to a
  // method of the module's interface, while a `slot` entry binds it to a method of this view.
  // `signingRequested` lists its arguments in the order in which the module emits them: key uid,
  // hash, path, address. The empty string in the property definition stands where a write slot
  // would be named, so `ownerTokenDetails` is read-only to QML.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal<S, S, S, S>("signingRequested", {"keyUid", "txHash", "path", "address"})
          .signal<S>("transactionError", {"error"})
          .signal<S, S, I, S>("ownerTokenReceived",
                              {"communityId", "communityName", "chainId", "contractAddress"})
          .signal<S, S, S, S, S, S, I, S, bool, I, S, S>(
              "communityTokenReceived",
              {"name", "symbol", "image", "communityId", "communityName", "balance", "chainId",
               "txHash", "isFirst", "tokenType", "accountName", "accountAddress"})
          .signal<S, S>("ownershipNodeLost", {"communityId", "communityName"})
          .signal("ownerTokenDetailsChanged")
          .signal<S, QVariant, QVariant, S, S, S>("suggestedRoutesReady",
                                                  {"uuid", "nativeCryptoCurrency", "fiatCurrency",
                                                   "costPerPath", "errCode", "errDescription"})
          .forward("authenticateAndTransfer", &M::authenticateAndTransfer)
          .forward("onSigningResult", &M::onSigningResult, {"signature"})
          .forward(
              "computeDeployCollectiblesFee", &M::computeDeployCollectiblesFee,
              {"uuid", "communityId", "fromAddress", "name", "symbol", "description", "supply",
               "infiniteSupply", "transferable", "selfDestruct", "chainId", "imageCropInfoJson"})
          .forward("computeDeployAssetsFee", &M::computeDeployAssetsFee,
                   {"uuid", "communityId", "fromAddress", "name", "symbol", "description", "supply",
                    "infiniteSupply", "chainId", "imageCropInfoJson"})
          .slot(
              "computeDeployTokenOwnerFee", &V::computeDeployTokenOwnerFee,
              {"uuid", "communityId", "fromAddress", "ownerName", "ownerSymbol", "ownerDescription",
               "masterName", "masterSymbol", "masterDescription", "chainId", "imageCropInfoJson"})
          .forward("removeCommunityToken", &M::removeCommunityToken,
                   {"communityId", "chainId", "address"})
          .forward("refreshCommunityToken", &M::refreshCommunityToken, {"chainId", "address"})
          .slot("computeAirdropFee", &V::computeAirdropFee,
                {"uuid", "communityId", "tokensJsonString", "walletsJsonString", "addressFrom"})
          .forward("computeSetSignerFee", &M::computeSetSignerFee,
                   {"uuid", "communityId", "chainId", "contractAddress", "addressFrom"})
          .forward("computeSelfDestructFee", &M::computeSelfDestructFee,
                   {"uuid", "collectiblesToBurnJsonString", "contractUniqueKey", "addressFrom"})
          .forward("computeBurnFee", &M::computeBurnFee,
                   {"uuid", "contractUniqueKey", "amount", "addressFrom"})
          .forward("declineOwnership", &M::declineOwnership, {"communityId"})
          .forward("asyncGetOwnerTokenDetails", &M::asyncGetOwnerTokenDetails, {"communityId"})
          .slot("getOwnerTokenDetails", &V::getOwnerTokenDetails)
          .forward("stopUpdatesForSuggestedRoute", &M::stopUpdatesForSuggestedRoute)
          .property(dispatch::PropertyDefinition{"ownerTokenDetails", dispatch::MetaType::QString,
                                                 "getOwnerTokenDetails", "",
                                                 "ownerTokenDetailsChanged"})
          .build();
  return info;
}

void View::computeAirdropFee(std::string_view uuid, std::string_view /*communityId*/,
                             std::string_view tokensJsonString, std::string_view walletsJsonString,
                             std::string_view addressFrom) {
  // Four of the five arguments go on. The slot still takes all five, because QML passes its
  // arguments by position.
  delegate().computeAirdropFee(uuid, tokensJsonString, walletsJsonString, addressFrom);
}

void View::computeDeployTokenOwnerFee(std::string_view uuid, std::string_view communityId,
                                      std::string_view fromAddress, std::string_view /*ownerName*/,
                                      std::string_view /*ownerSymbol*/,
                                      std::string_view ownerDescription,
                                      std::string_view /*masterName*/,
                                      std::string_view /*masterSymbol*/,
                                      std::string_view masterDescription, std::int64_t chainId,
                                      std::string_view imageCropInfoJson) {
  // Seven of the eleven arguments go on. The texts are all of one type, so the compiler would not
  // notice the owner and master descriptions being swapped.
  delegate().computeDeployTokenOwnerFee(uuid, communityId, fromAddress, ownerDescription,
                                        masterDescription, chainId, imageCropInfoJson);
}

void View::setOwnerTokenDetails(std::string details) {
  // The text is stored before the signal goes out, because QML answers the signal by reading the
  // property again and would otherwise get the previous details.
  ownerTokenDetails_ = std::move(details);
  emitSignal("ownerTokenDetailsChanged");
}

}  // namespace modules::main::communities::tokens
