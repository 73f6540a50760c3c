// Any text as the lists the chat section's slots read: as a JSON list of texts it gives one
// entry per element of an array (empty for an element that is no text) and nothing for other
// JSON or for text that is no JSON; split at commas it gives one piece more than it has commas,
// and the pieces joined again are the text. No exception, crash or hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/json/text_parser.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/main/chat_section/list_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    fuzz::quietLogs();
    return true;
  }();
  (void)quiet;
  const std::string_view text = fuzz::asText(data, size);

  const auto list = modules::main::chat_section::jsonTextList(text);
  const auto parsed = core::json::parseJsonText(text);
  const std::size_t elements = parsed && parsed->is_array() ? parsed->size() : 0;
  fuzz::check(list.size() == elements, "one entry per element of an array, none otherwise");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& element = (*parsed)[i];
    fuzz::check(element.is_string() ? list[i] == element.get<std::string>() : list[i].empty(),
                "an element's text, or empty for one that is no text");
  }

  const auto pieces = modules::main::chat_section::splitAtCommas(text);
  fuzz::check(
      pieces.size() == static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1,
      "one piece more than commas");
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i > 0 ? "," : "") + pieces[i];
  fuzz::check(joined == text, "the pieces joined are the text");
  return 0;
}
