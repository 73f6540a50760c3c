#pragma once

#include <optional>
#include <string>

#include "text.h"

// The profile's transactions in flight, kept in transactions/<key uid>.json (the latest 1,000),
// so that a restart keeps them. Each one is reported when the chain has it: the wallet's
// "pending-transaction-status-changed", then it leaves the list. A community send is applied to
// the chain first, 30 ms after it was sent (a deployment once its record is stored, however
// late); a send, bridge or swap leaves its activity entry. At a login the profile's pending
// transactions go on their way again. A test may hold the reports
// (standin_holdTransactionStatuses); a held transaction stays pending.
namespace standin {

struct PendingSend {
  std::string hash;
  Json transaction;    // as "wallet_getPendingTransactions" lists it
  std::string status;  // the "wallet" signal that reports it
  Json activity;       // the activity entry it leaves, or null
  Json community;      // the route request of a community send, or null
  std::string from;
  std::optional<std::string> failure;  // a community send that fails, with its error text
};

// Keeps the send as the profile's and starts its way to the chain.
void sendPending(const std::string& keyUid, const PendingSend& send);
// The pending transactions of the profile, oldest first.
Json pendingTransactionsOf(const std::string& keyUid);
// Holds the reports (true), or lets the held ones go (false).
void holdPendingReports(bool hold);
// The logged-in profile stored the record of a deployment: its transaction, waiting for it,
// goes on.
void deploymentStored(const std::string& hash);
// The profile's pending transactions go on their way (a login).
void resumePendingTransactions(const std::string& keyUid);
// Forgets what is held in memory (the stored transactions stay, as across a restart).
void resetPendingTransactions();

}  // namespace standin
