// Any text through the typed reader as a JSON tree, under every setting: it either raises a
// reader error or gives a tree whose text reads back to the same tree, and the value kept as its
// own text (unread) reads to the same tree. A text that is one number and nothing else is read
// only when the document parser reads it too, to the same value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/raw_value.h"
#include "core/json/reader_errors.h"
#include "core/json/text_parser.h"
#include "fuzz/support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using core::json::DecodeSetting;
  using core::json::JsonNode;
  const std::string_view text = fuzz::asText(data, size);
  for (const auto setting :
       {DecodeSetting::lenient, DecodeSetting::strictKeys, DecodeSetting::lenientKinds}) {
    JsonNode node;
    try {
      node = core::json::decode<JsonNode>(text, setting);
    } catch (const core::json::JsonReadError&) {
      continue;
    }
    const auto again = core::json::decode<JsonNode>(core::json::encode(node), setting);
    fuzz::check(again == node, "a tree's text reads back to the same tree");
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (node.is_number() && first != std::string_view::npos &&
        text.substr(first, last - first + 1).find_first_not_of("0123456789+-.eE") ==
            std::string_view::npos) {
      const auto parsed = core::json::parseJsonText(text);
      fuzz::check(parsed.has_value() && *parsed == node,
                  "a number the tree takes is one the document parser takes");
    }
    // Kept unread, as a task hands a reply's result on, it is the same value.
    const auto raw = core::json::decode<core::json::RawValue>(text, setting);
    fuzz::check(core::json::decode<JsonNode>(raw.text, setting) == node,
                "a value kept as its text reads to the same tree");
  }
  return 0;
}
