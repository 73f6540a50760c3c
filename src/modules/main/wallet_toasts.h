#pragma once

// The handlers the main module's load subscribes for wallet happenings: each turns the event's
// record into one toast signal of the main view; and the keychain requests, which the view
// passes on to QML.

#include "backend/args.h"
#include "services/network/event_args.h"
#include "services/transaction/event_args.h"
#include "services/wallet_account/event_args.h"

namespace modules::main {

class Module;

namespace wallet_toasts {

void onAccountSaved(Module& m, const services::wallet_account::AccountArgs& a);
void onAccountDeleted(Module& m, const services::wallet_account::AccountArgs& a);
void onKeypairNameChanged(Module& m, const services::wallet_account::KeypairArgs& a);
void onNetworkEndPointUpdated(Module& m, const services::network::NetworkEndpointUpdatedArgs& a);
void onKeypairDeleted(Module& m, const services::wallet_account::KeypairArgs& a);
void onImportedKeypairs(Module& m, const services::wallet_account::KeypairsArgs& a);
// Only a send that failed at once has a toast when it starts.
void onSendingTransactionsStarted(Module& m, const services::transaction::TransactionArgs& a);
void onTransactionSentOrChanged(Module& m, const services::transaction::TransactionArgs& a);
void onPairingFallbackCompleted(Module& m, const backend::Args& args);
void onKeychainGetCredential(Module& m, const backend::Args& args);
// Refused with a warning when the record names another profile than the logged-in one.
void onKeychainStoreCredential(Module& m, const services::wallet_account::PasswordProvidedArgs& a);

}  // namespace wallet_toasts
}  // namespace modules::main
