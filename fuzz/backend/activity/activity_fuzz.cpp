// Any text as each of the activity service's six answers, read by its reader, and as the
// collectible uids of the filter. A reader may refuse with its documented failure (core::Error)
// and nothing else; a uid never raises.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/activity/activity_records.h"
#include "core/error.h"
#include "core/json/text_parser.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/main/wallet_section/activity/controller.h"

namespace {

namespace ba = backend::activity;

template <class Read>
void readOrRefuse(Read&& read) {
  try {
    read();
  } catch (const core::Error&) {
    // a documented refusal
  } catch (...) {
    fuzz::check(false, "only the reader's own failures");
  }
}

template <class Call>
void neverRaises(Call&& call) {
  try {
    call();
  } catch (...) {
    fuzz::check(false, "a uid never raises");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    fuzz::quietLogs();
    return true;
  }();
  (void)quiet;
  const std::string text(fuzz::asText(data, size));
  const auto parsed = core::json::parseJsonText(text);
  const core::json::JsonNode node =
      parsed ? *parsed : core::json::JsonNode(core::json::JsonNode::value_t::discarded);

  readOrRefuse([&] { ba::parseFilterResponse(node); });
  readOrRefuse([&] { ba::parseSessionUpdate(node); });
  readOrRefuse([&] { ba::parseRecipientsResponse(node); });
  readOrRefuse([&] { ba::parseOldestTimestampResponse(node); });
  readOrRefuse([&] { ba::parseActivityCollectiblesResponse(node); });
  readOrRefuse([&] {
    if (node.is_array())
      for (const auto& element : node) ba::toRawActivityEntryDto(element);
  });

  neverRaises([&] {
    if (!node.is_array()) return;
    for (const auto& uid : node)
      if (uid.is_string())
        modules::main::wallet_section::activity::collectibleUidToActivityToken(
            uid.get<std::string>());
  });
  return 0;
}
