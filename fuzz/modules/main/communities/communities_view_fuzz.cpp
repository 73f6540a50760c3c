// Any text QML hands the communities view's text slots: the addresses of a permission check and
// of the shared addresses to sign, and the Discord import's file list. The check asks the module
// once with one address per element of a JSON array (none for other JSON), never for a text that
// is no JSON; the signing preparation fails the access only for a text that is no JSON; the file
// list has one row per comma-separated piece and a removal takes the row of exactly that path.
// Nothing raises, crashes, hangs or leaks.
#include <algorithm>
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
#include "modules/main/communities/module.h"
#include "modules/main/communities/view.h"
#include "modules/main/io_interface.h"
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

// The communities screen's parent: the request states a failed access resets.
class MainRecorder : public modules::main::ModuleInterface {
 public:
  void updateRequestToJoinState(std::string_view,
                                modules::main::chat_section::RequestToJoinProgress) override {
    ++resets;
  }
  int resets = 0;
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

  // The screen without services: no key pairs and no messages, only the reading of the text.
  MainRecorder main;
  {
    screen::Module communities(main, modules::main::Services{});
    communities.prepareKeypairsForSigning("0x02aa", "", text, "", false);
    fuzz::check(main.resets == (parsed ? 0 : 1), "only a text that is no JSON fails the access");
    fuzz::check(
        (communities.joiningCommunityDetails().communityId == "0x02aa") == parsed.has_value(),
        "a readable text prepares the join");

    screen::View& v = communities.view();
    v.setFileListItems(text);
    const auto pieces = static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    fuzz::check(v.discordFileListModel().items().size() == pieces,
                "one file row per comma-separated piece");
    v.removeFileListItem(text);
    fuzz::check(v.discordFileListModel().findIndexByFilePath(text) == -1,
                "the removed path has no row left");
    communities.release();
  }
  return 0;
}
