// Any text through the typed reader as a JSON tree, under every setting: it either raises a
// reader error or gives a tree whose text reads back to the same tree, whose numbers are JSON's
// own, read as the document parser reads them, and which the value kept as its own text (unread)
// reads to as well.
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
    // A tree takes no number JSON has not: none written with a leading plus sign or point.
    if (const auto first = text.find_first_not_of(" \t\r\n"); first != std::string_view::npos) {
      std::string_view number = text.substr(first);
      if (number.starts_with('-')) number.remove_prefix(1);
      fuzz::check(!number.starts_with('+') && !number.starts_with('.'),
                  "a tree takes no number with a leading plus sign or point");
    }
    // Where the document parser reads the whole text as a number, the tree holds that number
    // (the reader reads one value and leaves what follows it).
    if (node.is_number()) {
      const auto parsed = core::json::parseJsonText(text);
      fuzz::check(!parsed || *parsed == node, "a number reads as the document parser reads it");
    }
    // Kept unread, as a task hands a reply's result on, it is the same value.
    const auto raw = core::json::decode<core::json::RawValue>(text, setting);
    fuzz::check(core::json::decode<JsonNode>(raw.text, setting) == node,
                "a value kept as its text reads to the same tree");
  }
  return 0;
}
