/*
 * Decodes the "event" value of a backend signal into one WalletSignal record. fromEvent creates
 * the record, picks a reader by signal type, and that reader fills its own share of the fields.
 * Two payloads hold further JSON: a wallet event's message, and the members of a suggested-routes
 * event, which are cut out as text and read by nested readers. Decoding errors leave fromEvent as
 * exceptions, except inside a suggested-routes event, where they are logged and the partly filled
 * record is still returned.
 */
#include "backend/signals/wallet_signal.h"

#include <algorithm>
#include <array>

#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "core/json/reading.h"
#include "core/logging/log.h"

namespace backend::signals {

using namespace core::json;

namespace topics = core::logging::topics;
using namespace backend::router;

namespace {

constexpr std::string_view kPendingStatusChanged = "pending-transaction-status-changed";

// "accounts" of a wallet event: null gives none, another kind than an array fails.
void readAccounts(JsonReader& r, std::vector<std::string>& accounts) {
  if (peekValueKind(r) == JsonValueKind::Null) {
    // The null has to be consumed, or the walk over the record's members would resume on it.
    skipValue(r);
    accounts.clear();
    return;
  }
  if (peekValueKind(r) != JsonValueKind::Array) raiseKindExpected(JsonValueKind::Array, "accounts");
  readTextsIfArray(r, accounts);
}

// Present whenever the event has the member: 0 when it is not an integer.
void readRequestId(JsonReader& r, std::optional<std::int64_t>& requestId) {
  requestId = readIntOrZero(r);
}

// The members of a "wallet" event.
struct WalletEvent {
  std::string eventType;
  std::int64_t blockNumber = 0;
  bool erc20 = false;
  std::vector<std::string> accounts;
  std::int64_t at = 0;
  std::int64_t chainID = 0;
  std::string message;
  std::optional<std::int64_t> requestId;
};

// The error of a suggested route.
struct RouteError {
  std::string details;
  std::string code;
};

// Only "type" and "accounts" must be present. A null "accounts" still satisfies this, since
// readAccounts turns it into an empty list.
constexpr auto describeRecord(RecordTag<WalletEvent>) {
  using R = WalletEvent;
  return record<R>("WalletEvent", field("type", &R::eventType).required(),
                   field("blockNumber", &R::blockNumber), field("erc20", &R::erc20),
                   field("accounts", &R::accounts, readAccounts).required(), field("at", &R::at),
                   field("chainId", &R::chainID), field("message", &R::message),
                   field("requestId", &R::requestId, readRequestId));
}

constexpr auto describeRecord(RecordTag<RouteError>) {
  using R = RouteError;
  return record<R>("RouteError", field("details", &R::details), field("code", &R::code));
}

// The status change a message carries, or none when the message is not JSON.
std::shared_ptr<TransactionStatusChange> statusChangeOf(const std::string& message) {
  // The message is a JSON text inside a JSON string, so it needs a stream and reader of its own,
  // separate from the one standing in the event.
  auto stream = core::streams::newMemoryInputStream(message);
  JsonReader r(stream, decodeFlags(DecodeSetting::strictText));
  std::shared_ptr<TransactionStatusChange> change;
  try {
    readTransactionStatusChange(r, change);
    // Trailing blanks are passed over first, so that the check for leftover input below reacts to
    // real content only.
    skipWhitespace(r);
    checkLexError(r);
  } catch (const core::Error&) {
    // Whatever failed first, a message that is not JSON carries no change.
    if (!parseSignalText(message)) return nullptr;
    // The message is sound JSON but does not fit the record, so the error goes on through
    // readWallet to the caller of fromEvent.
    throw;
  }
  // Input after the first value, as in "{} {}", means the message is not a single JSON text, so it
  // carries no change.
  if (r.stream.readable()) return nullptr;
  return change;
}

void readWallet(JsonReader& r, std::string_view signalText, WalletSignal& out) {
  out.content = std::string(signalText);
  if (peekValueKind(r) != JsonValueKind::Object) raiseKindExpected(JsonValueKind::Object, "event");
  // The event is read into a local record and then moved over field by field; after the moves only
  // `out` holds the texts, which is why the checks below look at `out`.
  WalletEvent event;
  readRecordValue(r, event);
  out.eventType = std::move(event.eventType);
  out.blockNumber = event.blockNumber;
  out.erc20 = event.erc20;
  out.accounts = std::move(event.accounts);
  out.at = event.at;
  out.chainID = event.chainID;
  out.message = std::move(event.message);
  out.requestId = event.requestId;

  if (out.eventType != kPendingStatusChanged) return;
  // Set before the message is read: an empty or non-JSON message still yields the status-changed
  // type, with a null transactionStatusChange. receiveSignal names the emitted event after this
  // field, so it decides which handlers run.
  out.signalType = SignalType::WalletTransactionStatusChanged;
  if (out.message.empty()) return;
  out.transactionStatusChange = statusChangeOf(out.message);
}

// Works in two passes: the value is read as a tree and dumped into bestRouteRaw, then that dumped
// text is read again into path records. The raw text is therefore kept even when a path fails to
// decode.
void readRoute(std::string_view text, std::uint16_t flags, WalletSignal& out) {
  TextReader node(text, flags);
  out.bestRouteRaw = dumpText(readJsonNode(node.reader));
  TextReader route(out.bestRouteRaw, flags);
  JsonReader& r = route.reader;
  // A route of another kind, such as null, leaves bestRoute empty and is no error.
  if (peekValueKind(r) != JsonValueKind::Array) return;
  ArrayWalk walk(r);
  while (walk.next()) {
    std::shared_ptr<TransactionPathDtoV2> path;
    readTransactionPathDtoV2(r, path);
    // Paths are added one by one, so if the third fails, the first two stay in the record.
    out.bestRoute.push_back(std::move(path));
  }
}

void readRouteError(std::string_view text, std::uint16_t flags, WalletSignal& out) {
  TextReader error(text, flags);
  if (peekValueKind(error.reader) != JsonValueKind::Object)
    raiseKindExpected(JsonValueKind::Object, "ErrorResponse");
  // Both texts are read before either is stored, so a failed read leaves error and errorCode as
  // they were.
  RouteError fields;
  readRecordValue(error.reader, fields);
  out.error = std::move(fields.details);
  out.errorCode = std::move(fields.code);
}

// Collects the prices into a list searched linearly by symbol: {"ETH":1,"DAI":2,"ETH":3} gives ETH
// 3, then DAI 2.
void readPrices(std::string_view text, std::uint16_t flags, WalletSignal& out) {
  TextReader prices(text, flags);
  JsonReader& r = prices.reader;
  if (peekValueKind(r) != JsonValueKind::Object)
    raiseKindExpected(JsonValueKind::Object, "UpdatedPrices");
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    // The symbol is copied because `scratch` serves every key of the walk, while the entry
    // outlives it.
    std::string symbol(walk.key(scratch));
    double price = 0;
    readFloatOrZero(r, price);
    // A repeated symbol keeps its first place and takes the last price.
    auto found = std::find_if(out.updatedPrices.begin(), out.updatedPrices.end(),
                              [&](const auto& entry) { return entry.first == symbol; });
    if (found != out.updatedPrices.end()) {
      found->second = price;
    } else {
      out.updatedPrices.emplace_back(std::move(symbol), price);
    }
  }
}

// The members are taken in a fixed order, whatever the event's order: a failure keeps what
// came before it and is logged.
void readSuggestedRoutes(JsonReader& r, WalletSignal& out) {
  // Taken outside the try block: the outer reader is already past the event when the nested
  // reading starts, so a failure in there cannot leave it halfway through.
  const std::string_view eventText = skipValueText(r);
  try {
    TextReader event(eventText, r.flags);
    JsonReader& ev = event.reader;
    if (peekValueKind(ev) != JsonValueKind::Object)
      raiseKindExpected(JsonValueKind::Object, "event");
    // Uuid, Route, ErrorResponse, UpdatedPrices: the text of each, the last one given.
    constexpr std::array<std::string_view, 4> kKeys = {"Uuid", "Route", "ErrorResponse",
                                                       "UpdatedPrices"};
    // Slot i belongs to kKeys[i], so both must keep the same order. The slots are views into the
    // event's text, not copies, and a repeated member overwrites its slot.
    std::array<std::optional<std::string_view>, 4> texts;
    ObjectWalk walk(ev);
    std::string scratch;
    while (walk.next()) {
      const std::string_view key = walk.key(scratch);
      const auto found = std::find(kKeys.begin(), kKeys.end(), key);
      if (found == kKeys.end()) {
        skipValue(ev);
      } else {
        texts[static_cast<std::size_t>(found - kKeys.begin())] = skipValueText(ev);
      }
    }
    if (texts[0]) {
      TextReader uuid(*texts[0], r.flags);
      readValue(uuid.reader, out.uuid);
    }
    // If this throws, uuid is already stored, while the error response and the prices are not read
    // at all.
    if (texts[1]) readRoute(*texts[1], r.flags, out);
    if (texts[2]) readRouteError(*texts[2], r.flags, out);
    if (texts[3]) readPrices(*texts[3], r.flags, out);
  } catch (const std::exception& e) {
    // The exception ends here, so fromEvent still returns the record with whatever was filled.
    LOG_ERROR(topics::signalsManager, "Error parsing best route: ", "err",
              std::string_view(e.what()));
  }
}

// Raised when the signal has no "event" member; an event that is present but null gives a record
// instead.
[[noreturn]] void raiseNoEvent() {
  throw core::KeyError("key not found: event");
}

}  // namespace

// Apart from the failing paths, the event value is consumed in every branch, so the reader ends up
// behind it whichever type was asked for.
std::shared_ptr<WalletSignal> WalletSignal::fromEvent(SignalType type, std::string_view signalText,
                                                      JsonReader* event) {
  auto out = std::make_shared<WalletSignal>();
  out->signalType = type;
  if (event == nullptr) raiseNoEvent();
  JsonReader& r = *event;
  // The wallet's lists are read whole; the sent transactions keep their readable elements.
  r.origin = nullptr;
  // A null event is accepted for every type and gives a record with nothing but its type set.
  if (peekValueKind(r) == JsonValueKind::Null) {
    skipValue(r);
    return out;
  }

  switch (type) {
    case SignalType::Wallet:
      readWallet(r, signalText, *out);
      break;
    case SignalType::WalletSignTransactions:
      readTextsIfArray(r, out->txHashes);
      break;
    case SignalType::WalletRouterSendingTransactionsStarted:
      readSendDetailsDto(r, out->routerTransactionsSendingDetails);
      break;
    case SignalType::WalletRouterSignTransactions:
      readRouterTransactionsForSigning(r, out->routerTransactionsForSigning);
      break;
    case SignalType::WalletRouterTransactionsSent:
      readRouterSentTransactions(r, out->routerSentTransactions);
      break;
    case SignalType::WalletSuggestedRoutes:
      readSuggestedRoutes(r, *out);
      break;
    default:
      // Types without a reader above carry only their type; the event is still consumed.
      skipValue(r);
      break;
  }
  return out;
}

}  // namespace backend::signals
