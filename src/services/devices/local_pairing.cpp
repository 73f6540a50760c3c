/*
 * Moves the status of one local pairing forward, one event at a time. An event first sets the
 * error text, then copies the data it brings into the status, and last decides the state from the
 * side, the pairing type and the action. The received password and chat key are wiped before they
 * are replaced.
 */
#include "services/devices/local_pairing.h"

#include "core/wipe.h"

namespace services::devices {

namespace {

bool isErrorStep(LocalPairingEventType type) {
  return type == LocalPairingEventType::EventConnectionError ||
         type == LocalPairingEventType::EventTransferError ||
         type == LocalPairingEventType::EventProcessError;
}

// A sender is done once it processed everything, a receiver once its node is ready; an app sync
// only with the installation.
bool finishes(const LocalPairingStatus& status, const LocalPairingEventArgs& event) {
  const bool sideDone = (status.mode == LocalPairingMode::Sender &&
                         event.eventType == LocalPairingEventType::EventProcessSuccess) ||
                        (status.mode == LocalPairingMode::Receiver &&
                         event.eventType == LocalPairingEventType::EventCompletedAndNodeReady);
  // For example, a receiver in an app sync that gets EventCompletedAndNodeReady with another
  // action stays in Transferring; in a key-pair sync the same event finishes it.
  return sideDone && (status.pairingType == PairingType::KeypairSync ||
                      event.action == LocalPairingAction::ActionPairingInstallation);
}

}  // namespace

void LocalPairingStatus::update(const LocalPairingEventArgs& event) {
  error = event.error;
  // Returns before any data is copied, so what earlier steps received stays in place.
  if (isErrorStep(event.eventType)) {
    state = LocalPairingState::Error;
    return;
  }
  const bool appSync = pairingType == PairingType::AppSync;
  switch (event.eventType) {
    case LocalPairingEventType::EventReceivedAccount:
      if (appSync) {
        // An event without account data counts as an empty account, which clears what was held.
        const LocalPairingAccountData received =
            event.accountData ? *event.accountData : LocalPairingAccountData{};
        account = received.account;
        // Wiped first because a plain assignment may leave the old secret's bytes in memory.
        core::wipeText(password);
        core::wipeText(chatKey);
        password = received.password;
        chatKey = received.chatKey;
      }
      break;
    case LocalPairingEventType::EventReceivedInstallation:
    case LocalPairingEventType::EventCompletedAndNodeReady:
      // Falls back to an empty record so that the pointer is never null for readers of the status.
      if (appSync)
        installation =
            event.installation ? event.installation : std::make_shared<InstallationDto>();
      break;
    case LocalPairingEventType::EventReceivedKeystoreFiles:
      transferredKeypairs = event.transferredKeypairs;
      break;
    default:
      break;
  }
  // Checked only after the switch: a step arriving after an error still fills its fields but
  // cannot bring the pairing back.
  if (state == LocalPairingState::Error) return;
  if (finishes(*this, event)) {
    state = LocalPairingState::Finished;
  } else if (state != LocalPairingState::Finished) {
    // Finished is left alone here, so a late ordinary step does not reopen a completed pairing.
    state = LocalPairingState::Transferring;
  }
}

void LocalPairingStatus::wipeSecrets() noexcept {
  core::wipeText(password);
  core::wipeText(chatKey);
}

}  // namespace services::devices
