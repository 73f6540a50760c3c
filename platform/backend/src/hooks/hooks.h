#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "busy_time.h"
#include "named_queues.h"
#include "text.h"

namespace standin {

// Records a call of an export (method: the JSON-RPC method, else empty) while
// a test has recording on; off at start and after a reset. Secrets are kept as
// their fingerprints (redact.h), never in the clear.
void recordCall(std::string_view exportName, std::string_view method,
                std::initializer_list<const char*> args);
// The next scripted reply of `name`, if a test queued one.
std::optional<Scripted> takeScripted(std::string_view name);

void scriptReply(std::string_view name, Scripted reply);
// Waits as long as a test asked the next answer of `name` to wait, if it did.
void waitIfDelayed(std::string_view name);
Json recordedCalls();
// Recording on or off; turning it off forgets what was recorded.
void setRecording(bool on);
// The JSON-RPC calls since the statistics were last reset, by method. Counted whether or not
// the recorder is on.
Json rpcCallCounts();
void resetRpcCallCounts();
// Forgets the scripts and turns recording off.
void resetHooks();
// Never returns when the environment variable MIRVOK_STANDIN_HOLD names the export or the
// JSON-RPC method: a test holds the client inside that call (its shutdown's log-out, or a send)
// to see what happens meanwhile.
void holdIfAsked(std::string_view exportName);
// Waits while a test holds the calls of `name` (standin_hold_calls), until it lets them go.
void waitIfHeld(std::string_view name);
// Lets every held call go and holds nothing more.
void releaseHeld();

// Runs one export: records it, answers a scripted reply when there is one,
// else the handler's text; a Failure becomes {"error": message}.
template <class Handler>
char* answer(std::string_view exportName, std::initializer_list<const char*> args,
             Handler&& handler) noexcept {
  const BusyScope busy;
  try {
    holdIfAsked(exportName);
    recordCall(exportName, {}, args);
    waitIfHeld(exportName);
    waitIfDelayed(exportName);
    if (auto scripted = takeScripted(exportName))
      return scripted->isNull ? nullptr : toCText(scripted->text);
    return toCText(handler());
  } catch (const Failure& failure) {
    return toCText(errorObject(failure.what()));
  } catch (const std::exception& error) {
    return toCText(errorObject(std::string("internal error: ") + error.what()));
  } catch (...) {
    return toCText(errorObject("internal error"));
  }
}

}  // namespace standin
