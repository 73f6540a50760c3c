#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/args.h"
#include "backend/signals/node_signals.h"
#include "services/accounts/dto/account.h"
#include "services/devices/dto/installation.h"

// The status of one local pairing with another device and how the backend's pairing events
// move it on.
namespace services::devices {

using backend::signals::LocalPairingAccountData;
using backend::signals::LocalPairingAction;
using backend::signals::LocalPairingEventType;

enum class PairingType : std::uint8_t { AppSync = 0, KeypairSync = 1 };
enum class LocalPairingMode : std::uint8_t { Idle = 0, Sender = 1, Receiver = 2 };
enum class LocalPairingState : std::uint8_t { Idle = 0, Transferring = 1, Error = 2, Finished = 3 };

// One step of a pairing: from the backend's "localPairing" signal, or made when bootstrapping
// has finished (EventCompletedAndNodeReady).
struct LocalPairingEventArgs {
  LocalPairingEventType eventType = LocalPairingEventType::EventUnknown;
  LocalPairingAction action = LocalPairingAction::ActionUnknown;
  std::string error;
  std::shared_ptr<LocalPairingAccountData> accountData;
  std::shared_ptr<InstallationDto> installation;
  std::vector<std::string> transferredKeypairs;
};

// Made afresh for every pairing, and the argument of "localPairingStatusUpdate". The password
// and chat key received with a profile live only here: never logged or written, and wiped when
// the status is replaced or destroyed.
struct LocalPairingStatus : backend::Args {
  LocalPairingStatus(PairingType type, LocalPairingMode side)
      : pairingType(type), mode(side), installation(std::make_shared<InstallationDto>()) {}
  LocalPairingStatus(const LocalPairingStatus&) = delete;
  LocalPairingStatus& operator=(const LocalPairingStatus&) = delete;
  ~LocalPairingStatus() override { wipeSecrets(); }

  PairingType pairingType;
  LocalPairingMode mode;
  LocalPairingState state = LocalPairingState::Idle;
  accounts::AccountDto account;
  std::string password;
  std::string chatKey;
  std::shared_ptr<InstallationDto> installation;
  std::vector<std::string> transferredKeypairs;
  std::string error;

  // Applies one step: every step sets the error; an error step ends in Error; a finishing step
  // ends in Finished; any other moves an unfinished pairing to Transferring. Error and Finished
  // stay, but an error step after Finished still gives Error. In a key-pair sync, account and
  // installation steps change no field.
  void update(const LocalPairingEventArgs& event);
  void wipeSecrets() noexcept;
};

}  // namespace services::devices
