// The node's version and the check for a newer release of the application: the check answers
// at once and reports later, from the library's own thread, as the signal "update.available".
// A test scripts the release the next checks find with standin_set_update.
#include <mutex>
#include <optional>

#include "libmirvok.h"
#include "methods.h"
#include "worker.h"

namespace standin {
namespace {

struct Release {
  bool available = false;
  std::string version;
  std::string url;
};

struct UpdateState {
  std::mutex mutex;
  std::optional<Release> scripted;
};

UpdateState& updateState() {
  static auto* state = new UpdateState;
  return *state;
}

// [1, the product's ENS name, the client's version]
Json checkForUpdates(const Json& params) {
  const Json& kind = param(params, 0);
  if (!kind.is_number_integer() || kind.get<std::int64_t>() != 1)
    throw RpcFailure(-32602, "invalid params: the first argument must be 1");
  const std::string ensName = textParam(params, 1);
  const std::string version = textParam(params, 2);
  if (ensName.empty() || version.empty())
    throw RpcFailure(-32602, "invalid params: an ENS name and a version expected");
  Release found{false, version, ""};
  {
    std::lock_guard lock(updateState().mutex);
    if (updateState().scripted) found = *updateState().scripted;
  }
  worker().emitSignal(Json{
      {"type", "update.available"},
      {"event", {{"available", found.available}, {"version", found.version}, {"url", found.url}}}}
                          .dump());
  return nullptr;
}

}  // namespace

void addUpdateMethods(MethodTable& table) {
  table["web3_clientVersion"] = [](const Json&) { return Json("MirvokStandIn/v0.1.0-standin"); };
  table["updates_check"] = checkForUpdates;
}

void resetUpdates() {
  std::lock_guard lock(updateState().mutex);
  updateState().scripted.reset();
}

}  // namespace standin

extern "C" MIRVOK_EXPORT void standin_set_update(int available, const char* version,
                                                 const char* url) {
  try {
    std::lock_guard lock(standin::updateState().mutex);
    standin::updateState().scripted =
        standin::Release{available != 0, standin::arg(version), standin::arg(url)};
  } catch (...) {
  }
}
