/*
 * Exposes the provider list, the fetching flag and address answers to QML. Requests from QML go to
 * the delegate, and the results come back through the setters and the providerUrlReady signal. The
 * model object stays the same from construction to release; only its rows are replaced.
 */
#include "modules/main/wallet_section/buy_sell_crypto/view.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::buy_sell_crypto {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("modelChanged")
          .signal("isFetchingChanged")
          .signal<std::string, std::string>("providerUrlReady", {"uuid", "url"})
          .slot("getModel", &View::getModel)
          .slot("getIsFetching", &View::getIsFetching)
          .forward("fetchProviders", &ModuleInterface::fetchProviders)
          .slot("fetchProviderUrl", &View::fetchProviderUrl,
                {"uuid", "providerID", "isRecurrent", "destinationAccountAddress", "chainID",
                 "symbol"})
          .property({"model", MetaType::QVariant, "getModel", "", "modelChanged"})
          .property({"isFetching", MetaType::Bool, "getIsFetching", "", "isFetchingChanged"})
          .build();
  return info;
}

// model_ has to be initialised before modelVariant_, which wraps the object it points to.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate), model_(dispatch::make<Model>()), modelVariant_(*model_) {}

void View::release() {
  model_->release();
  // Keeps getModel from handing out the released model.
  modelVariant_ = dispatch::QVariant();
  ScreenView::release();
}

void View::fetchProviderUrl(const std::string& uuid, const std::string& providerID,
                            bool isRecurrent, const std::string& destinationAccountAddress,
                            std::int64_t chainID, const std::string& symbol) {
  // Fields left unset stay at the DTO's defaults. With chain id 0, an empty address and the symbol
  // "ETH", just isRecurrent and the symbol are filled in.
  services::ramp::CryptoRampParametersDto parameters;
  parameters.isRecurrent = isRecurrent;
  if (!destinationAccountAddress.empty()) parameters.destinationAddress = destinationAccountAddress;
  if (chainID > 0) parameters.chainID = chainID;
  if (!symbol.empty()) parameters.symbol = symbol;
  delegate_.fetchProviderUrl(uuid, providerID, parameters);
}

void View::setIsFetching(bool value) {
  // Repeating the current value, as when two fetches overlap, emits nothing.
  if (isFetching_ == value) return;
  isFetching_ = value;
  emitSignal("isFetchingChanged");
}

void View::setItems(std::vector<RampProviderItem> items) {
  // The model resets itself first, so a handler of modelChanged already reads the new rows.
  model_->setItems(std::move(items));
  emitSignal("modelChanged");
}

}  // namespace modules::main::wallet_section::buy_sell_crypto
