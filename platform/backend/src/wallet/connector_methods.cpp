// The backend's dApp connector without a pairing service or a dApp: WalletConnect pairings
// that propose a session of a test dApp at once, sessions kept per profile
// (connector/<key uid>.json, member "sessions"), session requests a test files, and the dApps
// that reach the wallet directly (their permissions in the same file, member "dapps"). Pending
// proposals and requests live in memory, at most 256 of each; a request is answered once.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "crypto.h"
#include "methods.h"
#include "store.h"
#include "wallet/connector_store.h"
#include "wallet/pairing_uri.h"
#include "worker.h"

namespace standin {
namespace {

constexpr std::string_view kFolder = "connector";
// Limits each in-memory map on its own, and also the length of the stored lists of sessions and
// dApps.
constexpr std::size_t kMaxPending = 256;
constexpr std::int64_t kSessionSeconds = 7 * 24 * 3600;
constexpr const char* kDappName = "Test dApp";
constexpr const char* kDappUrl = "https://test-dapp.invalid";
constexpr const char* kDappIcon = "https://test-dapp.invalid/icon.png";

// One shape for both request maps. A dApp request holds its kind name and its dApp, while a
// session request holds the session's topic as its kind and an empty object as its dApp.
struct PendingRequest {
  std::string kind;  // "accounts", "transaction", "sign" or a session's topic
  Json dapp;         // the dApp's url, name, iconUrl and clientId
};

// One mutex guards the counter and the three maps. It is held just for the map work and released
// before a signal is emitted or the store is touched. The counter is shared, so an id is not given
// twice across the maps until resetConnector sets it back to 1.
struct Pending {
  std::mutex mutex;
  std::int64_t nextId = 1;
  std::map<std::string, std::string> proposals;           // proposal id -> pairing topic
  std::map<std::string, PendingRequest> sessionRequests;  // topic + "/" + id
  std::map<std::string, PendingRequest> dappRequests;     // request id
};

// Allocated once and never freed, so the maps and the mutex stay usable even for a thread that
// still runs while statics are destroyed at exit.
Pending& pending() {
  static auto* state = new Pending;
  return *state;
}

void emitConnectorSignal(std::string_view type, Json event) {
  worker().emitSignal(Json{{"type", std::string(type)}, {"event", std::move(event)}}.dump());
}

// Returns a copy, so callers can loop over it while the stored file changes. A missing member, or
// one that is not an array, reads as an empty list.
Json storedArray(std::string_view member) {
  const Json stored = storedProfileObject(kFolder, loggedInKeyUid());
  const auto found = stored.find(member);
  return found != stored.end() && found->is_array() ? *found : Json::array();
}

// Runs the change on the list inside the stored object itself, so edits in place are what gets
// kept. A missing or malformed member becomes an empty array first, so the callbacks can rely on
// having an array.
void changeArray(std::string_view member, const std::function<void(Json&)>& change) {
  updateProfileObject(kFolder, loggedInKeyUid(), [&](Json& stored) {
    Json& list = stored[std::string(member)];
    if (!list.is_array()) list = Json::array();
    change(list);
  });
}

// The pairing topic of a WalletConnect pairing URI (pairing_uri.h).
std::string pairingTopicOf(std::string_view uri) {
  try {
    return readPairingUri(uri).topic;
  } catch (const Failure& failure) {
    // Turns the reader's failure into an "invalid params" error with the same text, so the client
    // sees why the URI was refused.
    throw RpcFailure(-32602, failure.what());
  }
}

// The id is text in the map but a number here. The conversion holds because the id came from
// std::to_string of the counter. The expiry, five minutes ahead, is only told to the client; a
// proposal stays pending until it is taken or the connector is reset.
Json proposalOf(const std::string& id, const std::string& pairingTopic) {
  return Json{{"id", std::stoll(id)},
              {"params",
               {{"pairingTopic", pairingTopic},
                {"expiryTimestamp", nowSeconds() + 300},
                {"requiredNamespaces",
                 {{"eip155",
                   {{"chains", Json::array({"eip155:1"})},
                    {"methods", Json::array({"eth_sendTransaction", "personal_sign"})},
                    {"events", Json::array({"accountsChanged", "chainChanged"})}}}}},
                {"proposer",
                 {{"metadata",
                   {{"name", kDappName},
                    {"description", "A dApp of the stand-in"},
                    {"url", kDappUrl},
                    {"icons", Json::array({kDappIcon})}}}}}}}};
}

Json pairWalletConnect(const Json& params) {
  const std::string uri = textParam(params, 0);
  const std::string topic = pairingTopicOf(uri);
  // The result is not needed. The call stands before the registration, so a failure here leaves no
  // proposal behind.
  loggedInKeyUid();
  std::string id;
  {
    std::lock_guard lock(pending().mutex);
    if (pending().proposals.size() >= kMaxPending)
      throw RpcFailure(-32000, "too many pending proposals");
    id = std::to_string(pending().nextId++);
    pending().proposals[id] = topic;
  }
  // Sent after the proposal is in the map and the lock is released, so a client that answers
  // straight from the signal finds its proposal. The proposal travels as JSON text inside the
  // event, not as a nested object.
  emitConnectorSignal(
      "connector.wcSessionProposal",
      {{"requestId", id}, {"uri", uri}, {"proposal", proposalOf(id, topic).dump()}});
  return nullptr;
}

// Finds and removes under one lock, so of two answers to the same proposal one gets the pairing
// topic and the other fails with -32000.
std::string takeProposal(const std::string& id) {
  std::lock_guard lock(pending().mutex);
  const auto found = pending().proposals.find(id);
  if (found == pending().proposals.end()) throw RpcFailure(-32000, "no pending proposal: " + id);
  std::string topic = found->second;
  pending().proposals.erase(found);
  return topic;
}

// Chain ids as integers, or as decimal texts beyond the signed range.
Json chainsParam(const Json& params, std::size_t index) {
  const Json& chains = param(params, index);
  if (!chains.is_array() || chains.empty())
    throw RpcFailure(-32602, "invalid params: an array of chain ids expected");
  // The unsigned test comes first, so 18446744073709551615 passes without being converted to a
  // signed integer. A negative number such as -1 and a fraction such as 1.5 are refused. A text
  // passes whatever it contains.
  for (const auto& chain : chains)
    if (!chain.is_number_unsigned() &&
        !(chain.is_number_integer() && chain.get<std::int64_t>() >= 0) && !chain.is_string())
      throw RpcFailure(-32602, "invalid params: an array of chain ids expected");
  return chains;
}

// Reads the account and the chains before taking the proposal, so a refusal of either leaves the
// proposal pending for another try. The finished session is added to the stored list and also
// returned.
Json approveSession(const Json& params) {
  const std::string proposalId = textParam(params, 0);
  const std::string account = textParam(params, 1);
  const Json chains = chainsParam(params, 5);
  const std::string pairingTopic = takeProposal(proposalId);
  // The session topic is a hash of the pairing topic and the proposal id: pairing topic "ab" with
  // id "7" hashes "session/ab/7". Pairing the same URI again gets a new id and so another topic,
  // while the same pairing and id give the same topic on every run.
  const Json session{{"topic", toHex(keccak256("session/" + pairingTopic + "/" + proposalId))},
                     {"pairingTopic", pairingTopic},
                     {"account", account},
                     {"dappUrl", textParam(params, 2)},
                     {"dappName", textParam(params, 3)},
                     {"dappIcon", textParam(params, 4)},
                     {"chains", chains},
                     {"expiry", nowSeconds() + kSessionSeconds}};
  changeArray("sessions", [&](Json& sessions) {
    if (sessions.size() >= kMaxPending) throw RpcFailure(-32000, "too many sessions");
    sessions.push_back(session);
  });
  // The session is returned as JSON text, not as an object.
  return session.dump();
}

// Taking the proposal is the whole rejection: its topic is dropped, no signal is sent, and an
// unknown or already answered id fails.
Json rejectSession(const Json& params) {
  takeProposal(textParam(params, 0));
  return nullptr;
}

// Searches the logged-in profile's stored sessions and returns a copy of the first match. The
// expiry plays no part here; activeSessions is where it is compared.
Json findSession(std::string_view topic) {
  for (const auto& session : storedArray("sessions"))
    if (stringMember(session, "topic") == topic) return session;
  throw RpcFailure(-32000, "no session: " + std::string(topic));
}

Json activeSessions(const Json& params) {
  const Json& at = param(params, 0);
  if (!at.is_number_integer()) throw RpcFailure(-32602, "invalid params: a timestamp expected");
  Json valid = Json::array();
  // A session counts when its expiry lies strictly after the given time: one that expires at 1000
  // is listed for 999 but not for 1000. A session without an expiry reads as 0. When none is left
  // the answer is null, not an empty array.
  for (const auto& session : storedArray("sessions"))
    if (session.value("expiry", std::int64_t{0}) > at.get<std::int64_t>()) valid.push_back(session);
  return valid.empty() ? Json(nullptr) : valid;
}

// Takes the pending request of a session; a request is answered once.
void takeSessionRequest(const std::string& topic, const std::string& id) {
  std::lock_guard lock(pending().mutex);
  // The erase both checks and removes: a count of 0 means that the request is unknown, belongs to
  // another topic or was answered before.
  if (pending().sessionRequests.erase(topic + "/" + id) == 0)
    throw RpcFailure(-32000, "no pending session request: " + id);
}

Json approveSessionRequest(const Json& params) {
  const std::string topic = textParam(params, 0);
  const std::string id = textParam(params, 1);
  // Checked before the request is taken, so an empty signature leaves the request pending. The
  // signature itself is neither examined further nor kept.
  if (textParam(params, 2).empty())
    throw RpcFailure(-32602, "invalid params: a signature expected");
  takeSessionRequest(topic, id);
  return nullptr;
}

Json rejectSessionRequest(const Json& params) {
  const std::string topic = textParam(params, 0);
  const std::string id = textParam(params, 1);
  // The code and the reason are checked for their types and then dropped. As in the approval, this
  // comes before the request is taken, so a malformed call does not use it up.
  if (!param(params, 2).is_number_integer() || !param(params, 3).is_string())
    throw RpcFailure(-32602, "invalid params: a code and a reason expected");
  takeSessionRequest(topic, id);
  return nullptr;
}

// Emits nothing and stores nothing. The session lookup refuses an unknown topic, and the other
// arguments are read with their results dropped.
Json emitSessionEvent(const Json& params) {
  findSession(textParam(params, 0));
  textParam(params, 1);
  textParam(params, 2);
  textParam(params, 3);
  return nullptr;
}

// Looks the session up first, both to refuse an unknown topic and to keep its dApp URL for the
// signal, which goes out when the session is no longer stored. The session is removed from the
// store before its pending requests are dropped from memory.
Json disconnectSession(const Json& params) {
  const std::string topic = textParam(params, 0);
  const Json session = findSession(topic);
  changeArray("sessions", [&](Json& sessions) {
    Json kept = Json::array();
    // Each entry is compared before it is moved out; the moved-from list is then replaced as a
    // whole.
    for (auto& entry : sessions)
      if (stringMember(entry, "topic") != topic) kept.push_back(std::move(entry));
    sessions = std::move(kept);
  });
  {
    std::lock_guard lock(pending().mutex);
    // Matches by the topic kept as the request's kind, so the combined "topic/id" keys need not be
    // taken apart.
    std::erase_if(pending().sessionRequests,
                  [&](const auto& entry) { return entry.second.kind == topic; });
  }
  emitConnectorSignal("connector.wcSessionDelete",
                      {{"topic", topic}, {"dappUrl", stringMember(session, "dappUrl")}});
  return nullptr;
}

// The dApp connector.

PendingRequest takeDappRequest(const Json& params, std::string_view kind) {
  const std::string id = stringMember(objectParam(params, 0), "requestId");
  std::lock_guard lock(pending().mutex);
  const auto found = pending().dappRequests.find(id);
  // A request of another kind is refused with the same message as an unknown id and stays pending,
  // so a "sign" answer cannot use up a "transaction" request.
  if (found == pending().dappRequests.end() || found->second.kind != kind)
    throw RpcFailure(-32000, "no pending request: " + id);
  // Moved out before the erase, which destroys the map entry.
  PendingRequest request = std::move(found->second);
  pending().dappRequests.erase(found);
  return request;
}

// A dApp is identified by its URL and client id together, so one URL with two client ids makes two
// separate permissions.
bool sameDapp(const Json& dapp, std::string_view url, std::string_view clientId) {
  return stringMember(dapp, "url") == url && stringMember(dapp, "clientId") == clientId;
}

// Checks the account and chain id, takes the request, stores the permission and then announces it.
// The request supplies the dApp's identity; the answer adds just the account and the chain.
Json accountsAccepted(const Json& params) {
  const Json& answer = objectParam(params, 0);
  const std::string account = stringMember(answer, "account");
  const auto chain = answer.find("chainId");
  if (account.empty() || chain == answer.end() || !chain->is_number_integer())
    throw RpcFailure(-32602, "invalid params: an account and a chain id expected");
  const PendingRequest request = takeDappRequest(params, "accounts");
  Json dapp = request.dapp;
  dapp["sharedAccount"] = account;
  // The granted chain is kept as a list of one, whose first element callRPC reports for
  // eth_chainId.
  dapp["chains"] = Json::array({*chain});
  changeArray("dapps", [&](Json& dapps) {
    // An earlier permission of the same dApp is left out and the new one goes to the end, so a
    // repeated grant replaces instead of duplicating. The limit counts the others: with 256
    // stored, a new dApp is refused, but one already among them leaves 255 and fits.
    Json kept = Json::array();
    for (auto& entry : dapps)
      if (!sameDapp(entry, stringMember(dapp, "url"), stringMember(dapp, "clientId")))
        kept.push_back(std::move(entry));
    if (kept.size() >= kMaxPending) throw RpcFailure(-32000, "too many dApps");
    kept.push_back(dapp);
    dapps = std::move(kept);
  });
  emitConnectorSignal("connector.dAppPermissionGranted", {{"url", dapp["url"]},
                                                          {"name", dapp["name"]},
                                                          {"iconUrl", dapp["iconUrl"]},
                                                          {"chains", dapp["chains"]},
                                                          {"sharedAccount", account},
                                                          {"clientId", dapp["clientId"]}});
  return nullptr;
}

// Builds a handler that closes a request of one kind. With a member name, the answer must carry
// that member as non-empty text, checked before the request is taken; nullptr asks for nothing
// more than the request id. The member's value is not kept.
Method answerDapp(std::string kind, const char* member) {
  // The kind is moved into the handler, but the member stays a bare pointer, so it must outlive
  // the method table, as a string literal does.
  return [kind = std::move(kind), member](const Json& params) -> Json {
    if (member != nullptr && stringMember(objectParam(params, 0), member).empty())
      throw RpcFailure(-32602, std::string("invalid params: \"") + member + "\" expected");
    takeDappRequest(params, kind);
    return nullptr;
  };
}

Json permittedDapps(const Json&) {
  const Json dapps = storedArray("dapps");
  // No permission at all is answered with null, not with an empty array.
  return dapps.empty() ? Json(nullptr) : dapps;
}

Json recallPermission(const Json& params) {
  const std::string url = textParam(params, 0);
  const std::string clientId = textParam(params, 1);
  // Stays null unless an entry matches, which is how the check after the change tells a removed
  // permission from an unknown dApp. It also keeps the name and icon for the signal.
  Json recalled;
  changeArray("dapps", [&](Json& dapps) {
    Json kept = Json::array();
    for (auto& entry : dapps) {
      if (sameDapp(entry, url, clientId))
        recalled = entry;
      else
        kept.push_back(std::move(entry));
    }
    dapps = std::move(kept);
  });
  if (recalled.is_null()) throw RpcFailure(-32000, "dApp not permitted: " + url);
  emitConnectorSignal("connector.dAppPermissionRevoked", {{"url", url},
                                                          {"name", recalled["name"]},
                                                          {"iconUrl", recalled["iconUrl"]},
                                                          {"clientId", clientId}});
  return nullptr;
}

Json changeAccount(const Json& params) {
  const Json& change = objectParam(params, 0);
  const std::string url = stringMember(change, "url");
  // This call spells the member "clientID", while the stored dApps, the signals and callRPC use
  // "clientId".
  const std::string clientId = stringMember(change, "clientID");
  const std::string account = stringMember(change, "account");
  if (account.empty()) throw RpcFailure(-32602, "invalid params: an account expected");
  bool changed = false;
  changeArray("dapps", [&](Json& dapps) {
    // Edits the matching entry where it stands, so its place in the list and its chains stay as
    // they were.
    for (auto& entry : dapps)
      if (sameDapp(entry, url, clientId)) {
        entry["sharedAccount"] = account;
        changed = true;
      }
  });
  if (!changed) throw RpcFailure(-32000, "dApp not permitted: " + url);
  emitConnectorSignal("connector.dAppAccountChanged",
                      {{"url", url}, {"clientId", clientId}, {"sharedAccount", account}});
  return nullptr;
}

// The calls a permitted dApp may make through the wallet.
Json callRPC(const Json& params) {
  // With exceptions turned off, malformed text gives a discarded value, tested next, instead of a
  // parse error.
  const Json message = Json::parse(textParam(params, 0), nullptr, false);
  if (message.is_discarded() || !message.is_object())
    throw RpcFailure(-32602, "invalid params: a JSON object expected");
  const std::string url = stringMember(message, "url");
  const std::string clientId = stringMember(message, "clientId");
  // The first matching dApp decides: its branch returns or throws in each case. An unsupported
  // method of a permitted dApp thus gets -32601, while a dApp without permission gets -32000
  // whatever method it names.
  for (const auto& dapp : storedArray("dapps")) {
    if (!sameDapp(dapp, url, clientId)) continue;
    const std::string method = stringMember(message, "method");
    if (method == "eth_accounts") return Json::array({dapp["sharedAccount"]});
    if (method == "eth_chainId") {
      const Json chains = dapp.value("chains", Json::array());
      if (!chains.is_array() || chains.empty() || !chains[0].is_number_integer())
        throw RpcFailure(-32000, "the dApp has no chain");
      const Json& chain = chains[0];
      char text[24];
      // Lowercase hex without leading zeros: chain 1 gives "0x1" and 42161 gives "0xa4b1". The
      // longest result is "0x", 16 digits and the terminator, 19 characters, which the buffer
      // holds.
      std::snprintf(text, sizeof text, "0x%llx",
                    static_cast<unsigned long long>(chain.get<std::uint64_t>()));
      return std::string(text);
    }
    throw RpcFailure(-32601, "method not supported: " + method);
  }
  throw RpcFailure(-32000, "dApp not permitted: " + url);
}

// The value of the escape of one UTF-16 code unit (backslash, u, 4 hex digits) at `at`, or -1
// when there is none there.
long escapeAt(std::string_view text, std::size_t at) {
  // The length is tested first, so the characters read below exist even when the caller looks past
  // the end for a second escape.
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  Bytes unit;
  if (!fromHex(text.substr(at + 2, 4), unit)) return -1;
  // The first byte is the high one: D83D gives 216 * 256 + 61 = 55357. The -1 for no escape lies
  // outside both surrogate ranges, so callers need no separate test.
  return unit[0] * 256L + unit[1];
}

// The text with the escape of each lone UTF-16 surrogate made the escape of U+FFFD: the
// backend's reader takes such text (and reads U+FFFD), the JSON library here refuses it.
std::string withLoneSurrogatesReplaced(std::string_view text) {
  std::string out(text);
  const auto isHigh = [](long v) { return v >= 0xD800 && v <= 0xDBFF; };
  const auto isLow = [](long v) { return v >= 0xDC00 && v <= 0xDFFF; };
  for (std::size_t at = 0; at < out.size(); ++at) {
    if (out[at] != '\\') continue;
    const long value = escapeAt(out, at);
    if (isHigh(value) && isLow(escapeAt(out, at + 6))) {
      // A high surrogate followed by a low one is a valid pair and stays. Adding 11, plus the
      // loop's own step, passes both six-character escapes.
      at += 11;
      continue;
    }
    // Four digits replace four digits, so the length and the later positions do not shift. For a
    // high surrogate without a low one after it, just this escape changes; the next is judged on
    // its own.
    if (isHigh(value) || isLow(value)) out.replace(at + 2, 4, "fffd");
    // Skipping the character after the backslash keeps an escaped backslash followed by the plain
    // text "ud800" from being taken for an escape.
    ++at;  // the escaped character
  }
  return out;
}

}  // namespace

// Returns 0 for text that is not JSON, for a session that cannot be found and for a full map. Real
// ids start at 1, so 0 cannot be mistaken for one.
std::int64_t fileSessionRequest(std::string_view topic, std::string_view requestJson) {
  const Json request = Json::parse(withLoneSurrogatesReplaced(requestJson), nullptr, false);
  if (request.is_discarded()) return 0;
  try {
    findSession(topic);
  } catch (const std::exception&) {
    return 0;
  }
  std::int64_t id = 0;
  {
    std::lock_guard lock(pending().mutex);
    if (pending().sessionRequests.size() >= kMaxPending) return 0;
    id = pending().nextId++;
    pending().sessionRequests[std::string(topic) + "/" + std::to_string(id)] = {std::string(topic),
                                                                                Json::object()};
  }
  // Sends the request text as it was given; the text with replaced surrogates served just for the
  // parse check. The request id is a number here, while the answering methods read it as text.
  emitConnectorSignal("connector.wcSessionRequest", {{"topic", std::string(topic)},
                                                     {"requestId", id},
                                                     {"requestJson", std::string(requestJson)}});
  return id;
}

// Settles the signal type and makes its refusals before an id is used, so a refused request leaves
// nothing pending. The dApp kept with the request is what accountsAccepted later stores as a
// permission.
std::int64_t fileDappRequest(std::string_view kind, const Json& request) {
  const std::string url = stringMember(request, "url");
  if (url.empty()) return 0;
  Json event{{"url", url},
             {"name", stringMember(request, "name")},
             {"iconUrl", stringMember(request, "iconUrl")}};
  const Json dapp{{"url", url},
                  {"name", event["name"]},
                  {"iconUrl", event["iconUrl"]},
                  {"clientId", stringMember(request, "clientId")}};
  const char* type = nullptr;
  if (kind == "accounts") {
    type = "connector.sendRequestAccounts";
  } else if (kind == "transaction") {
    type = "connector.sendTransaction";
    const auto chain = request.find("chainId");
    // Refused before registration, because the event below reads chainId from the constant request
    // without looking whether it exists.
    if (chain == request.end() || !chain->is_number_integer()) return 0;
  } else if (kind == "sign") {
    type = "connector.Sign";
  } else {
    return 0;
  }
  std::int64_t id = 0;
  {
    std::lock_guard lock(pending().mutex);
    if (pending().dappRequests.size() >= kMaxPending) return 0;
    id = pending().nextId++;
    pending().dappRequests[std::to_string(id)] = {std::string(kind), dapp};
  }
  // Text, unlike in a session request's signal, because takeDappRequest looks the request up by a
  // text member.
  event["requestId"] = std::to_string(id);
  if (kind == "transaction") {
    event["chainId"] = request["chainId"];
    event["txArgs"] = stringMember(request, "txArgs");
  } else if (kind == "sign") {
    event["challenge"] = stringMember(request, "challenge");
    event["address"] = stringMember(request, "address");
    event["method"] = stringMember(request, "method");
  }
  event["clientId"] = dapp["clientId"];
  emitConnectorSignal(type, std::move(event));
  return id;
}

// Clears just the state in memory; stored sessions and permissions stay. Ids start again at 1, so
// an id from before the reset can come to name a new request.
void resetConnector() {
  std::lock_guard lock(pending().mutex);
  pending().nextId = 1;
  pending().proposals.clear();
  pending().sessionRequests.clear();
  pending().dappRequests.clear();
}

void addConnectorMethods(MethodTable& table) {
  table["connector_pairWalletConnect"] = pairWalletConnect;
  table["connector_approveWCSession"] = approveSession;
  table["connector_rejectWCSession"] = rejectSession;
  table["connector_approveWCSessionRequest"] = approveSessionRequest;
  table["connector_rejectWCSessionRequest"] = rejectSessionRequest;
  table["connector_emitWCSessionEvent"] = emitSessionEvent;
  table["connector_getWCActiveSessions"] = activeSessions;
  table["connector_disconnectWCSession"] = disconnectSession;
  table["connector_requestAccountsAccepted"] = accountsAccepted;
  table["connector_requestAccountsRejected"] = answerDapp("accounts", nullptr);
  table["connector_sendTransactionAccepted"] = answerDapp("transaction", "hash");
  table["connector_sendTransactionRejected"] = answerDapp("transaction", nullptr);
  table["connector_signAccepted"] = answerDapp("sign", "signature");
  table["connector_signRejected"] = answerDapp("sign", nullptr);
  table["connector_getPermittedDAppsList"] = permittedDapps;
  table["connector_recallDAppPermissionV2"] = recallPermission;
  // Answers null and changes nothing.
  table["connector_deleteEphemeralDApps"] = [](const Json&) { return Json(nullptr); };
  table["connector_changeAccount"] = changeAccount;
  table["connector_callRPC"] = callRPC;
}

}  // namespace standin
