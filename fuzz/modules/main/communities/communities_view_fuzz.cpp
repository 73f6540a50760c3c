// Any text QML hands the communities view's text slots: the addresses of a permission check.
// The module is asked once with one address per element of a JSON array (none for other JSON),
// never for a text that is no JSON; the slot raises nothing, crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/main/communities/view.h"
#include "stub_bridge.h"

namespace {

namespace screen = modules::main::communities;

// The view's delegate: what the check slot asked of it.
class Recorder : public screen::ModuleInterface {
 public:
  void checkPermissions(std::string_view, const std::vector<std::string>& addresses) override {
    calls.push_back(addresses);
  }
  std::vector<std::vector<std::string>> calls;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  std::optional<core::json::JsonNode> parsed;
  try {
    parsed = backend::readJsonValue(text);
  } catch (const std::exception&) {
    // No JSON: the slot prints its line and asks nothing.
  }
  Recorder module;
  const auto view = dispatch::make<screen::View>(module);
  view->checkPermissions("0x02aa", text);
  if (!parsed) {
    fuzz::check(module.calls.empty(), "a text that is no JSON asks the module nothing");
  } else {
    fuzz::check(module.calls.size() == 1, "a JSON text asks the module once");
    fuzz::check(module.calls.front().size() == (parsed->is_array() ? parsed->size() : 0),
                "one address for each element of an array, none for other JSON");
  }
  view->release();
  return 0;
}
