/*
 * Sets out the operations through which the send screen's parts reach its module, each with a
 * default body that fails when called. A send runs through them in order: suggestedRoutes asks,
 * suggestedRoutesReady takes the answer, authenticateAndTransfer starts the transfer,
 * prepareSignaturesForTransactions and onSigningResult sign it, and transactionWasSent and
 * transactionSendingComplete report on it. The defaults that return a value have no return
 * statement, so they depend on noImplementation never returning.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/router/router_records.h"
#include "backend/transactions.h"
#include "dispatch/module_interface.h"
#include "modules/main/wallet_section/send/route_request.h"
#include "services/currency/currency_amount.h"

namespace modules::main::wallet_section::send {

// What the send screen's view, event handlers and the wallet section ask of its module. An
// operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual std::shared_ptr<services::currency::CurrencyAmount> getTokenBalanceForChainId(
      std::int64_t) {
    dispatch::noImplementation();
  }
  // Several neighbouring parameters share a type, so the compiler will not notice swapped
  // arguments; the order is request id, kind, sender, recipient, token, owner flag, amount in,
  // target token, amount out, source chain, target chain, slippage and extras.
  virtual void suggestedRoutes(const std::string&, backend::SendType, const std::string&,
                               const std::string&, const std::string&, bool, const std::string&,
                               const std::string&, const std::string&, std::int64_t, std::int64_t,
                               double, const ExtraParams&) {
    dispatch::noImplementation();
  }
  virtual void resetData() { dispatch::noImplementation(); }
  virtual void suggestedRoutesReady(const std::string&, const backend::SuggestedRoutesDto&,
                                    const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void authenticateAndTransfer(const std::string&) { dispatch::noImplementation(); }
  // The flag tells an approval from the transfer itself; hash and error text follow it, in that
  // order.
  virtual void transactionWasSent(const std::string&, std::int64_t, bool, const std::string&,
                                  const std::string&) {
    dispatch::noImplementation();
  }
  // The section's filter: its addresses, chains and whether it changed since last pushed.
  virtual void filterChanged(const std::vector<std::string>&, const std::vector<std::int64_t>&,
                             bool) {
    dispatch::noImplementation();
  }
  virtual std::string splitAndFormatAddressPrefix(const std::string&, bool) {
    dispatch::noImplementation();
  }
  virtual void prepareSignaturesForTransactions(
      const backend::router::RouterTransactionsForSigning&) {
    dispatch::noImplementation();
  }
  virtual void onSigningResult(const std::string&) { dispatch::noImplementation(); }
  virtual void transactionSendingComplete(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual std::int64_t getNetworkChainId(const std::string&) { dispatch::noImplementation(); }
  virtual void reevaluateSwap(const std::string&, std::int64_t, bool) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::wallet_section::send
