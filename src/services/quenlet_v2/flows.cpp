/*
 * Turns a finished card action into one event. A compile-time table pairs each flow with the
 * action, event, message texts and optional reader it needs, and finishQuenletFlow drives them in
 * a fixed order: make the payload, test the transport error, test the reply's own error, read the
 * result, emit. A step that fails throws, which skips the later reading steps, and the guard turns
 * the throw into the payload's `error`. The payload travels as its base type QuenletActionArgs;
 * the reader and the emit cast it back, so a row's reader has to match the record of its event.
 */
#include "services/quenlet_v2/flows.h"

#include <array>
#include <concepts>
#include <exception>
#include <memory>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "services/quenlet_v2/event_args.h"

namespace services::quenlet_v2 {

namespace {

namespace topics = core::logging::topics;
using core::json::dumpText;
using core::json::JsonNode;
using core::json::member;
using core::json::objectOf;
using core::json::required;

using Payload = std::shared_ptr<QuenletActionArgs>;
// Reads a successful reply into the payload the flow's event made.
using Reader = void (*)(const JsonNode& reply, QuenletActionArgs& payload,
                        std::string_view missingKeys);

// A flow's event: its name, a payload of its record and the typed emit of that payload.
struct FlowEvent {
  std::string_view name;
  Payload (*make)();
  void (*emit)(backend::EventEmitter& events, const Payload& payload);
};

// The event is a template argument, so its record type is known here and the lambdas need no
// captures. That lets them convert to plain function pointers, which is how events with different
// records fit one constexpr table. For quenletSignFinished, `make` yields a QuenletSignatureArgs
// and `emit` casts back to it.
template <auto event>
constexpr FlowEvent flowEvent() {
  using Record = typename decltype(event)::RecordType;
  static_assert(std::derived_from<Record, QuenletActionArgs>, "a flow's record tells its error");
  return {event.name, []() -> Payload { return std::make_shared<Record>(); },
          [](backend::EventEmitter& events, const Payload& payload) {
            // The payload is the one `make` made, of the event's own record.
            backend::emit(events, event, std::static_pointer_cast<Record>(payload));
          }};
}

struct FlowEntry {
  QuenletAction action;
  FlowEvent event;
  std::string_view transportFailure;  // followed by the failure's text
  std::string_view replyError;        // followed by the error's message
  std::string_view unknownError;
  std::string_view missingKeys;  // empty: the flow reads no keys
  std::string_view logMessage;
  Reader read;  // null: nothing is read
};

// The cast holds only for rows whose event carries QuenletMetadataArgs. If getting `result`
// throws, the assignment never happens and `metadata` stays at its default.
void readMetadata(const JsonNode& reply, QuenletActionArgs& payload, std::string_view) {
  static_cast<QuenletMetadataArgs&>(payload).metadata =
      toQuenletMetadata(required(reply, "result"));
}

// Shared by Load, Recover and Login, whose events carry the same record, QuenletExportedKeysArgs.
void readKeys(const JsonNode& reply, QuenletActionArgs& payload, std::string_view missingKeys) {
  const JsonNode* keys = member(required(reply, "result"), "keys");
  // toQuenletExportedKeys is lenient and would turn missing keys into default ones, so their
  // absence has to be caught here or the flow would report success without real keys.
  if (keys == nullptr) throw core::ValueError(std::string(missingKeys));
  static_cast<QuenletExportedKeysArgs&>(payload).exportedKeys = toQuenletExportedKeys(*keys);
}

void readExportResult(const JsonNode& reply, QuenletActionArgs& payload, std::string_view) {
  static_cast<QuenletExportResultArgs&>(payload).exportResult =
      toQuenletExportResult(required(reply, "result"));
}

// The lenient converter looks up `exportedKeys` itself, so a result without that member is no
// failure here: `keys` just stays empty.
void readPublicKeys(const JsonNode& reply, QuenletActionArgs& payload, std::string_view) {
  static_cast<QuenletExportedPublicKeysArgs&>(payload).exportedPublicKeys =
      toQuenletExportedPublicKeys(required(reply, "result"));
}

void readSignature(const JsonNode& reply, QuenletActionArgs& payload, std::string_view) {
  static_cast<QuenletSignatureArgs&>(payload).signature =
      toQuenletSignature(required(reply, "result"));
}

// In the order of QuenletFlow.
constexpr std::array<FlowEntry, kQuenletFlowCount> kFlows = {{
    {QuenletAction::GetQuenletMetadata, flowEvent<quenletGetQuenletMetadataFinished>(),
     "get quenlet metadata parsing response error: ", "get quenlet metadata response error: ",
     "get quenlet metadata response unknown error", "", "get quenlet metadata error",
     &readMetadata},
    {QuenletAction::FactoryResetQuenlet, flowEvent<quenletFactoryResetQuenletFinished>(),
     "factory reset parsing response error: ", "factory reset response error: ",
     "factory reset response unknown error", "", "factory reset error", nullptr},
    {QuenletAction::Load, flowEvent<quenletLoadFinished>(),
     "load key pair parsing response error: ", "load key pair response error: ",
     "load key pair response unknown error", "recover action quenlet response missing keys",
     "load key pair error", &readKeys},
    {QuenletAction::Recover, flowEvent<quenletRecoverFinished>(),
     "recover action parsing response error: ", "recover action quenlet response error: ",
     "recover action quenlet response unknown error",
     "recover action quenlet response missing keys", "recover action error", &readKeys},
    {QuenletAction::Login, flowEvent<quenletLoginFinished>(),
     "login action parsing response error: ", "login action quenlet response error: ",
     "login action quenlet response unknown error", "login action quenlet response missing keys",
     "login action error", &readKeys},
    {QuenletAction::ChangeQuenletPIN, flowEvent<quenletChangePinFinished>(),
     "change quenlet PIN parsing response error: ", "change quenlet PIN response error: ",
     "change quenlet PIN response unknown error", "", "change quenlet PIN error", nullptr},
    {QuenletAction::ChangeQuenletPUK, flowEvent<quenletChangePukFinished>(),
     "change quenlet PUK parsing response error: ", "change quenlet PUK response error: ",
     "change quenlet PUK response unknown error", "", "change quenlet PUK error", nullptr},
    {QuenletAction::UnblockUsingPUK, flowEvent<quenletUnblockFinished>(),
     "unblock using PUK parsing response error: ", "unblock using PUK response error: ",
     "unblock using PUK response unknown error", "", "unblock using PUK error", nullptr},
    {QuenletAction::StoreQuenletMetadata, flowEvent<quenletStoreQuenletMetadataFinished>(),
     "store quenlet metadata parsing response error: ", "store quenlet metadata response error: ",
     "store quenlet metadata response unknown error", "", "store quenlet metadata error", nullptr},
    {QuenletAction::ExportExtendedPublicKey, flowEvent<quenletExportExtendedPublicKeysFinished>(),
     "exporting extended public keys parsing response error: ",
     "exporting extended public keys quenlet response error: ",
     "exporting extended public keys quenlet response unknown error", "",
     "exporting extended public keys error", &readExportResult},
    {QuenletAction::ExportPublicKey, flowEvent<quenletExportPublicKeysFinished>(),
     "exporting public keys parsing response error: ",
     "exporting public keys quenlet response error: ",
     "exporting public keys quenlet response unknown error", "", "exporting public keys error",
     &readPublicKeys},
    {QuenletAction::Sign, flowEvent<quenletSignFinished>(), "sign action parsing response error: ",
     "sign action quenlet response error: ", "sign action quenlet response unknown error", "",
     "sign action error", &readSignature},
}};

// The flow's ordinal is the row index, so QuenletFlow and kFlows must change together: Sign is 11
// and reads the twelfth row. A value outside the table makes `at` throw std::out_of_range. Too few
// rows would still compile, leaving the trailing ones with null function pointers.
const FlowEntry& entryOf(QuenletFlow flow) {
  return kFlows.at(static_cast<std::size_t>(flow));
}

// A reply's "error" that is not null fails the flow: with the error's message,
// with the text itself when the error is a text, else as unknown.
void checkReplyError(const JsonNode& reply, const FlowEntry& entry) {
  const JsonNode* error = member(objectOf(reply, "card reply"), "error");
  if (error == nullptr || error->is_null()) return;
  std::string message;
  if (error->is_object()) {
    // A message that is not a text is still shown in its JSON form rather than dropped:
    // {"message": 42} reads "42".
    if (const JsonNode* text = member(*error, "message"))
      message = text->is_string() ? text->get<std::string>() : dumpText(*text);
    else
      throw core::ValueError(std::string(entry.unknownError));
  } else if (error->is_string() && !error->get<std::string>().empty()) {
    message = error->get<std::string>();
  } else {
    // Reached by an empty text and by numbers, booleans and arrays: an error is present but gives
    // no message to show.
    throw core::ValueError(std::string(entry.unknownError));
  }
  // For Login, {"error": {"message": "bad PIN"}} ends as "login action quenlet response error: bad
  // PIN".
  throw core::ValueError(std::string(entry.replyError) + message);
}

}  // namespace

QuenletAction actionOf(QuenletFlow flow) {
  return entryOf(flow).action;
}

std::string_view eventOf(QuenletFlow flow) {
  return entryOf(flow).event.name;
}

void finishQuenletFlow(backend::EventEmitter& events, QuenletFlow flow, const JsonNode& reply,
                       const std::string& error) {
  const FlowEntry& entry = entryOf(flow);
  Payload payload = entry.event.make();
  backend::guarded(
      [&] {
        // Must come first: on a transport failure the reply holds no answer (onAsyncResponse
        // passes a null node), and testing it would hide the real cause.
        if (!error.empty()) throw core::ValueError(std::string(entry.transportFailure) + error);
        checkReplyError(reply, entry);
        // A flow with no reader succeeds as soon as the reply has no error; its `result` is not
        // looked at.
        if (entry.read != nullptr) entry.read(reply, *payload, entry.missingKeys);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::quenletV2Service, entry.logMessage, "err", text);
        payload->error = text;
      });
  // Stands after the guard, so it runs on both paths and listeners waiting for the flow get their
  // event even when it failed.
  entry.event.emit(events, payload);
}

}  // namespace services::quenlet_v2
