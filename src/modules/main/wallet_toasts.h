#pragma once

// The handlers the main module's load subscribes for wallet happenings: each turns the event's
// record into one toast signal of the main view; and the keychain requests, which the view
// passes on to QML.

#include "backend/args.h"

namespace modules::main {

class Module;

namespace wallet_toasts {

void onAccountSaved(Module& m, const backend::ArgsPtr& args);
void onAccountDeleted(Module& m, const backend::ArgsPtr& args);
void onKeypairNameChanged(Module& m, const backend::ArgsPtr& args);
void onNetworkEndPointUpdated(Module& m, const backend::ArgsPtr& args);
void onKeypairDeleted(Module& m, const backend::ArgsPtr& args);
void onImportedKeypairs(Module& m, const backend::ArgsPtr& args);
// Only a send that failed at once has a toast when it starts.
void onSendingTransactionsStarted(Module& m, const backend::ArgsPtr& args);
void onTransactionSentOrChanged(Module& m, const backend::ArgsPtr& args);
void onPairingFallbackCompleted(Module& m, const backend::ArgsPtr& args);
void onKeychainGetCredential(Module& m, const backend::ArgsPtr& args);
// Refused with a warning when the record names another profile than the logged-in one.
void onKeychainStoreCredential(Module& m, const backend::ArgsPtr& args);

}  // namespace wallet_toasts
}  // namespace modules::main
