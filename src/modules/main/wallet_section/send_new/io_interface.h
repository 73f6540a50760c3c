/*
 * Sets the contract between the router send screen and its module. Calls from the view ask for
 * routes, fees and signatures, and calls from event handlers bring back routes, signing requests
 * and outcomes. The defaults do nothing but fail, so a module overrides just the operations it
 * supports, and a forgotten one shows up when it is first called, not at compile time.
 */
#pragma once

#include <cstdint>
#include <string>

#include "backend/router/router_records.h"
#include "backend/transactions.h"
#include "dispatch/module_interface.h"
#include "modules/main/wallet_section/send/route_request.h"

namespace services::transaction {
// A forward declaration is enough, as the type is only passed by reference here.
struct SuggestedRoutesArgs;
}

namespace modules::main::wallet_section::send_new {

// What the router send screen's view and event handlers ask of its module. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // Order: request id, send type, chain, sender, receiver, amount in, token key, amount out,
  // receiving token key, slippage. Amounts and keys alternate and are all strings, so the compiler
  // does not catch a swapped pair.
  virtual void suggestedRoutes(const std::string&, backend::SendType, std::int64_t,
                               const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&, const std::string&, double,
                               const send::ExtraParams&) {
    dispatch::noImplementation();
  }
  virtual void resetData() { dispatch::noImplementation(); }
  virtual void authenticateAndTransfer(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void suggestedRoutesReady(const services::transaction::SuggestedRoutesArgs&) {
    dispatch::noImplementation();
  }
  virtual void setFeeMode(int, const std::string&, const std::string&, std::int64_t, bool,
                          const std::string&) {
    dispatch::noImplementation();
  }
  // Starts with nonce and gas amount, then gas price, maximum fee and priority fee as text, then
  // the same path details that setFeeMode takes after its mode.
  virtual void setCustomTxDetails(std::int64_t, std::int64_t, const std::string&,
                                  const std::string&, const std::string&, const std::string&,
                                  const std::string&, std::int64_t, bool, const std::string&) {
    dispatch::noImplementation();
  }
  // There is no return statement, so this default relies on noImplementation not returning.
  virtual int getEstimatedTime(std::int64_t, const std::string&, const std::string&,
                               const std::string&) {
    dispatch::noImplementation();
  }
  virtual void transactionWasSent(const std::string&, std::int64_t, bool, const std::string&,
                                  const std::string&) {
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
};

}  // namespace modules::main::wallet_section::send_new
