/*
 * Simulates one card in one reader, with the state shared by all callers behind a single mutex. An
 * action enters through perform(), which waits until a card is available, pairs with it through
 * the pairings file and runs the handler. The hooks that insert, remove or force a state change
 * the same fields, and those that may end a wait wake the waiting actions. The reported state is
 * computed from the fields whenever needed, and changes go to the worker as signals. Methods
 * ending in Locked expect the mutex to be held.
 */
#include "simulator.h"

#include <algorithm>
#include <exception>

#include "crypto.h"
#include "files.h"
#include "worker.h"

namespace quenlet {

namespace {

using standin::stringMember;

constexpr int maxPairingSlots = 16;

// True for empty text, so cardFrom() fills in a missing uid before it calls this.
bool isHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// A member of the wanted kind, else the fallback (nothing here throws on a wrong kind).
int intMember(const Json& object, const char* key, int fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool boolMember(const Json& object, const char* key, bool fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A card described by a test: its identity, its free pairing slots and, for a
// card with a key, the phrase it was loaded from with its PIN and PUK.
std::optional<Card> cardFrom(const Json& d) {
  if (!d.is_object()) return std::nullopt;
  Card card;
  card.instanceUID = stringMember(d, "instanceUID");
  // 16 random bytes give 32 hex digits, well within the limit of 64 checked next.
  if (card.instanceUID.empty()) card.instanceUID = standin::toHex(standin::randomBytes(16));
  if (card.instanceUID.size() > 64 || !isHex(card.instanceUID)) return std::nullopt;
  if (d.contains("version")) card.version = stringMember(d, "version");
  card.isQuenlet = boolMember(d, "quenlet", true);
  const int slots = intMember(d, "pairingSlots", 5);
  // Without freeSlots all slots are free. Full, empty and partly used cards all pass, but free may
  // not exceed slots.
  const int free = intMember(d, "freeSlots", slots);
  if (slots < 1 || slots > maxPairingSlots || free < 0 || free > slots) return std::nullopt;
  card.pairings.assign(static_cast<std::size_t>(slots), "");
  // Fills the leading slots with a hash this computer's key will not match. With 5 slots and 2
  // free, slots 0 to 2 are taken and 3 and 4 stay empty.
  for (int i = 0; i < slots - free; ++i)
    card.pairings[static_cast<std::size_t>(i)] = standin::sha256Hex("another computer");

  const std::string phrase = stringMember(d, "mnemonic");
  if (!phrase.empty()) {
    const std::string pin = stringMember(d, "pin");
    const std::string puk = stringMember(d, "puk");
    // A card with a phrase needs a well-formed PIN and PUK; without a phrase both are ignored and
    // the card stays empty.
    if (!isDigits(pin, 6) || !isDigits(puk, 12)) return std::nullopt;
    try {
      card.keys = standin::keysFromMnemonic(standin::normalizeMnemonic(phrase));
    } catch (const standin::Failure&) {
      return std::nullopt;
    }
    card.pin = standin::hashPassword(pin, secretIterations);
    card.puk = standin::hashPassword(puk, secretIterations);
    // Lets a test start with used attempts, even 0 for a blocked card. Values outside 0 to the
    // maximum reject the description.
    card.pinRemaining = intMember(d, "pinAttempts", pinAttempts);
    card.pukRemaining = intMember(d, "pukAttempts", pukAttempts);
    if (card.pinRemaining < 0 || card.pinRemaining > pinAttempts || card.pukRemaining < 0 ||
        card.pukRemaining > pukAttempts)
      return std::nullopt;
    card.name = stringMember(d, "name");
    card.walletPaths = standin::stringListMember(d, "paths");
  }
  return card;
}

}  // namespace

Simulator& simulator() {
  // Never deleted, so threads still inside it at process exit do not meet a destroyed mutex.
  static auto* instance = new Simulator;
  return *instance;
}

// The names forceState() accepts. A state newly returned by libraryStateLocked() should be listed
// here too, or tests cannot force it.
const std::vector<std::string_view>& libraryStates() {
  static const std::vector<std::string_view>& states =
      *new std::vector<std::string_view>{"unknown-reader-state",
                                         "no-pcsc",
                                         "internal-error",
                                         "no-readers-found",
                                         "reader-connection-error",
                                         "waiting-for-reader",
                                         "waiting-for-card",
                                         "connecting-card",
                                         "connection-error",
                                         "not-quenlet",
                                         "pairing-error",
                                         "empty-quenlet",
                                         "no-available-pairing-slots",
                                         "blocked-pin",
                                         "blocked-puk",
                                         "factory-resetting",
                                         "ready",
                                         "authorized",
                                         "cancelled"};
  return states;
}

Json Simulator::perform(std::string_view action, const Json& params) {
  // Looked up before the lock, so an unknown action fails at once, without waiting for a card or
  // sending signals.
  const Handler handler = handlerOf(action);
  if (handler == nullptr) throw UnknownAction(std::string(action));
  Lock lock(mutex_);
  waitForCardLocked(lock);
  emitChannel("busy");
  // Whatever the action ends with, its changes are signalled and the channel
  // is idle again.
  struct Finally {
    // Declared after the lock, so it is destroyed first and still runs with the mutex held. It
    // swallows exceptions because it may run while a CardError is unwinding, and a second
    // exception would end the process.
    Simulator& self;
    ~Finally() {
      try {
        self.emitStatusLocked();
        self.emitChannel("idle");
      } catch (...) {
      }
    }
  } finally{*this};
  if (!card_->isQuenlet) throw CardError("not a quenlet");
  // A factory reset skips pairing, so it works on a card whose slots are all taken or whose
  // pairing is broken.
  if (handler != &Simulator::factoryReset) connectLocked(params);
  return (this->*handler)(params);
}

void Simulator::waitForCardLocked(Lock& lock) {
  // A forced state counts as ready, so the action does not block but fails with that state's name
  // at the end of this method.
  auto ready = [this] { return !forced_.empty() || (pcsc_ && reader_ && card_.has_value()); };
  if (!ready()) {
    // The counters are compared with their values at the start of the wait. An earlier cancel
    // therefore has no effect on this wait, while a single later one ends all current waits.
    const std::uint64_t cancels = cancels_;
    const std::uint64_t stops = stops_;
    emitChannel("waiting-for-quenlet");
    ++waiting_;
    changed_.notify_all();
    // Releases the mutex while blocked, which is what lets insert(), cancel() and stop() get in.
    changed_.wait(lock, [&] { return ready() || cancels_ != cancels || stops_ != stops; });
    --waiting_;
    const bool stopped = stops_ != stops;
    // Tested before readiness: if a card arrives and a cancel comes before this thread wakes, the
    // action still ends. When both counters moved, stop takes precedence.
    if (stopped || cancels_ != cancels) {
      // "cancelled" is a passing state, so the actual state is signalled right after it.
      if (!stopped) emitStatusLocked("cancelled");
      emitStatusLocked();
      emitChannel("idle");
      throw CardError(stopped ? "stopped" : "cancelled");
    }
  }
  if (!forced_.empty()) throw CardError(forced_);
}

void Simulator::cancel() {
  Lock lock(mutex_);
  // Reaches only actions waiting for a card. A running action holds the mutex, so this call blocks
  // until it is done.
  ++cancels_;
  changed_.notify_all();
}

void Simulator::stop() {
  Lock lock(mutex_);
  ++stops_;
  authorized_ = false;
  emitStatusLocked();
  changed_.notify_all();
}

std::string Simulator::libraryStateLocked() const {
  // The first match wins, from the outside inwards: forced state, reader, card, pairing, keys,
  // attempts. A card with no PIN and no PUK attempts left is thus "blocked-puk".
  if (!forced_.empty()) return forced_;
  if (!pcsc_) return "no-pcsc";
  if (!reader_) return "waiting-for-reader";
  if (!card_) return "waiting-for-card";
  if (!card_->isQuenlet) return "not-quenlet";
  if (pairing_ == Pairing::Error) return "pairing-error";
  if (pairing_ == Pairing::NoSlots) return "no-available-pairing-slots";
  if (!card_->keys) return "empty-quenlet";
  if (card_->pukRemaining == 0) return "blocked-puk";
  if (card_->pinRemaining == 0) return "blocked-pin";
  return authorized_ ? "authorized" : "ready";
}

Json Simulator::statusLocked(std::string_view state) const {
  // Defaults for a missing card or one that is not a quenlet, so the members are the same in each
  // status. A quenlet without keys fills only quenletInfo.
  Json info = {{"initialized", false},
               {"instanceUID", ""},
               {"version", ""},
               {"availableSlots", 0},
               {"keyUID", ""}};
  Json counters = {{"remainingAttemptsPIN", 0},
                   {"remainingAttemptsPUK", 0},
                   {"keyInitialized", false},
                   {"path", ""}};
  Json metadata = {{"name", ""}, {"wallets", Json::array()}};
  if (card_ && card_->isQuenlet) {
    const Card& card = *card_;
    const bool hasKeys = card.keys.has_value();
    info["initialized"] = hasKeys;
    info["instanceUID"] = card.instanceUID;
    info["version"] = card.version;
    info["availableSlots"] = std::count(card.pairings.begin(), card.pairings.end(), "");
    info["keyUID"] = hasKeys ? card.keys->keyUid : "";
    if (hasKeys) {
      counters["remainingAttemptsPIN"] = card.pinRemaining;
      counters["remainingAttemptsPUK"] = card.pukRemaining;
      counters["keyInitialized"] = true;
      counters["path"] = "m/44'/60'/0'/0/0";
      metadata["name"] = card.name;
      for (const auto& path : card.walletPaths) {
        Json account = standin::derivedAccount(*card.keys, path);
        metadata["wallets"].push_back(
            {{"path", path}, {"address", account["address"]}, {"publicKey", account["publicKey"]}});
      }
    }
  }
  return Json{{"state", std::string(state)},
              {"quenletInfo", std::move(info)},
              {"quenletStatus", std::move(counters)},
              {"metadata", std::move(metadata)}};
}

void Simulator::emitStatusLocked(std::string_view transientState) {
  const std::string state =
      transientState.empty() ? libraryStateLocked() : std::string(transientState);
  std::string text = Json{{"type", "status-changed"}, {"event", statusLocked(state)}}.dump();
  // An unchanged status is not sent twice, but a transient one always is. It is stored as the last
  // status too, so the real state that follows differs from it and gets through.
  if (transientState.empty() && text == lastStatus_) return;
  lastStatus_ = text;
  standin::worker().emitSignal(std::move(text));
}

void Simulator::emitChannel(std::string_view state) {
  standin::worker().emitSignal(
      Json{{"type", "channel-state-changed"}, {"event", {{"state", std::string(state)}}}}.dump());
}

void Simulator::connectLocked(const Json& params) {
  Card& card = *card_;
  const std::string file = stringMember(params, "storageFilePath");
  // Also marks the pairing as failed, so the status signalled afterwards shows "pairing-error".
  if (file.empty()) {
    pairing_ = Pairing::Error;
    throw CardError("pairing error: no pairings file");
  }
  Json pairings = standin::readJsonFile(file, Json::object());
  if (!pairings.is_object()) pairings = Json::object();
  auto entry = pairings.find(card.instanceUID);
  // An entry that exists must match. A wrong or missing key is an error and does not lead to a new
  // pairing, so no further slot is used up.
  if (entry != pairings.end()) {
    const std::string key = entry->is_object() ? stringMember(*entry, "key") : std::string();
    // The file holds the key and the card holds only its SHA-256, so the key is hashed before the
    // slots are searched.
    if (!key.empty() && std::find(card.pairings.begin(), card.pairings.end(),
                                  standin::sha256Hex(key)) != card.pairings.end()) {
      pairing_ = Pairing::Paired;
      return;
    }
    pairing_ = Pairing::Error;
    throw CardError("pairing error");
  }
  auto slot = std::find(card.pairings.begin(), card.pairings.end(), "");
  if (slot == card.pairings.end()) {
    pairing_ = Pairing::NoSlots;
    throw CardError("no available pairing slots");
  }
  const std::string key = standin::toHex(standin::randomBytes(32));
  pairings[card.instanceUID] = {{"key", key}, {"index", slot - card.pairings.begin()}};
  // The file is written before the slot is taken. If the write fails, the card keeps its free slot
  // rather than losing it to a key nobody has.
  try {
    standin::writeFileWhole(file, pairings.dump(2));
  } catch (const std::exception&) {
    pairing_ = Pairing::Error;
    throw CardError("pairing error: the pairings file cannot be written");
  }
  *slot = standin::sha256Hex(key);
  pairing_ = Pairing::Paired;
}

void Simulator::forgetPairingLocked(const Json& params) {
  const std::string file = stringMember(params, "storageFilePath");
  if (file.empty()) return;
  Json pairings = standin::readJsonFile(file, Json::object());
  // Nothing is written when the file has no entry for this card; entries for other cards are kept.
  if (!pairings.is_object() || !pairings.contains(card_->instanceUID)) return;
  pairings.erase(card_->instanceUID);
  try {
    standin::writeFileWhole(file, pairings.dump(2));
  } catch (const std::exception&) {
    // The stale entry only makes the next connection a pairing error.
  }
}

bool Simulator::insert(const Json& description) {
  std::optional<Card> card = cardFrom(description);
  // The description is checked before the lock is taken, so a bad one leaves the current card in
  // place.
  if (!card) return false;
  Lock lock(mutex_);
  card_ = std::move(card);
  authorized_ = false;
  pairing_ = Pairing::Unknown;
  emitStatusLocked("connecting-card");
  emitStatusLocked();
  // Wakes waiting actions; they continue once this method releases the mutex.
  changed_.notify_all();
  return true;
}

// No waiting action is woken, because removing a card cannot make one ready.
void Simulator::remove() {
  Lock lock(mutex_);
  card_.reset();
  authorized_ = false;
  pairing_ = Pairing::Unknown;
  emitStatusLocked();
}

bool Simulator::setPuk(std::string_view puk) {
  if (!isDigits(puk, 12)) return false;
  Lock lock(mutex_);
  if (!card_ || !card_->keys) return false;
  // Replaces only the PUK; the attempts left and the authorization stay as they were.
  card_->puk = standin::hashPassword(puk, secretIterations);
  return true;
}

void Simulator::setReader(bool present) {
  Lock lock(mutex_);
  reader_ = present;
  // Losing the reader ends the authorization, but the card stays in place and is there again when
  // the reader returns.
  if (!present) authorized_ = false;
  emitStatusLocked();
  changed_.notify_all();
}

void Simulator::setPcsc(bool available) {
  Lock lock(mutex_);
  pcsc_ = available;
  if (!available) authorized_ = false;
  emitStatusLocked();
  changed_.notify_all();
}

bool Simulator::forceState(std::string_view state) {
  const auto& states = libraryStates();
  if (!state.empty() && std::find(states.begin(), states.end(), state) == states.end())
    return false;
  Lock lock(mutex_);
  forced_ = std::string(state);
  emitStatusLocked();
  changed_.notify_all();
  return true;
}

Json Simulator::status() {
  Lock lock(mutex_);
  return statusLocked(libraryStateLocked());
}

int Simulator::waiting() {
  Lock lock(mutex_);
  return waiting_;
}

void Simulator::reset() {
  Lock lock(mutex_);
  // Ends waiting actions with "stopped". waiting_ is not cleared here, since each of them lowers
  // it on waking.
  ++stops_;
  pcsc_ = true;
  reader_ = true;
  card_.reset();
  forced_.clear();
  authorized_ = false;
  pairing_ = Pairing::Unknown;
  // Forgets the last status, so the next one is sent even if it is the same as before the reset.
  lastStatus_.clear();
  changed_.notify_all();
}

}  // namespace quenlet
