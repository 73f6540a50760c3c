#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "keys.h"
#include "password.h"
#include "text.h"

// One simulated reader with at most one card in it. Every action waits, as a
// card would, until PC/SC, a reader and a card are there; a cancel or a stop
// from another thread ends the wait. The card keeps its PIN and PUK only as
// salted hashes and its pairing keys only as digests; its key material lives
// in memory only. Every change of the status is signalled from the library's
// own thread.
namespace quenlet {

using standin::Json;

// A failure the action answers as a JSON-RPC error with this message.
struct CardError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An action this library does not carry out.
struct UnknownAction : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr int pinAttempts = 3;
inline constexpr int pukAttempts = 5;
// The card's PIN and PUK are short; their hashes only need to keep them out
// of memory in the clear, so a few iterations do.
inline constexpr int secretIterations = 1000;

// PINs are six digits, PUKs twelve.
inline bool isDigits(std::string_view text, std::size_t count) {
  if (text.size() != count) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

struct Card {
  std::string instanceUID;
  std::string version = "3.1";
  bool isQuenlet = true;
  // One entry per pairing slot: the digest of the pairing key kept there,
  // empty when the slot is free.
  std::vector<std::string> pairings;
  std::optional<standin::KeyMaterial> keys;
  standin::PasswordRecord pin;
  standin::PasswordRecord puk;
  int pinRemaining = pinAttempts;
  int pukRemaining = pukAttempts;
  std::string name;
  std::vector<std::string> walletPaths;
};

class Simulator {
 public:
  // Runs one action of the card library once a card is there; throws
  // CardError for what the library answers as an error.
  Json perform(std::string_view action, const Json& params);
  // Wakes the waiting actions with "cancelled"; a stop ends them with
  // "stopped" and closes the session.
  void cancel();
  void stop();

  // Test hooks. A refused card description or state answers false.
  bool insert(const Json& description);
  void remove();
  // Gives the inserted card with a key this PUK (kept as a hash); false without one or for a
  // PUK that is not twelve digits.
  bool setPuk(std::string_view puk);
  void setReader(bool present);
  void setPcsc(bool available);
  bool forceState(std::string_view state);
  // The status event object as the next status signal would carry it.
  Json status();
  // How many actions wait for a card right now.
  int waiting();
  // Back to a reader with PC/SC and no card; waiting actions end ("stopped").
  void reset();

 private:
  enum class Pairing { Unknown, Paired, Error, NoSlots };
  using Lock = std::unique_lock<std::mutex>;
  using Handler = Json (Simulator::*)(const Json& params);

  static Handler handlerOf(std::string_view action);

  std::string libraryStateLocked() const;
  Json statusLocked(std::string_view state) const;
  // Signals the status when it differs from the last one signalled; a
  // transient state (connecting, resetting, cancelled) is always signalled.
  void emitStatusLocked(std::string_view transientState = {});
  void emitChannel(std::string_view state);
  void waitForCardLocked(Lock& lock);
  // Pairs this computer with the card through the request's pairings file.
  void connectLocked(const Json& params);
  void forgetPairingLocked(const Json& params);

  // Checks of the actions, on the inserted card.
  void requireKeys() const;
  void checkKeyUid(const Json& params) const;
  void checkQuenletUid(const Json& params) const;
  void verifyPin(std::string_view pin);
  Json exportedKeys(bool everything, std::string_view xpubPath) const;
  Json writeKeys(const Json& params, bool reload);

  // The actions (actions.cpp).
  Json getMetadata(const Json& params);
  Json storeMetadata(const Json& params);
  Json factoryReset(const Json& params);
  Json load(const Json& params);
  Json recover(const Json& params);
  Json login(const Json& params);
  Json changePin(const Json& params);
  Json changePuk(const Json& params);
  Json unblock(const Json& params);
  Json exportExtendedPublicKey(const Json& params);
  Json exportPublicKey(const Json& params);
  Json sign(const Json& params);

  std::mutex mutex_;
  std::condition_variable changed_;
  bool pcsc_ = true;
  bool reader_ = true;
  std::optional<Card> card_;
  std::string forced_;
  bool authorized_ = false;
  Pairing pairing_ = Pairing::Unknown;
  std::uint64_t cancels_ = 0;
  std::uint64_t stops_ = 0;
  int waiting_ = 0;
  std::string lastStatus_;
};

Simulator& simulator();

// The texts of the card library's states.
const std::vector<std::string_view>& libraryStates();

}  // namespace quenlet
