// Any text as the data of a share link: no crash, and bytes that are read encode to a text that
// reads as the same bytes; any bytes encode to a text that reads back as them.
#include <string>

#include "communities/share_link_text.h"
#include "fuzz/support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  if (const auto bytes = standin::fromBase64Url(text)) {
    fuzz::check(bytes->size() == text.size() * 6 / 8, "six bits a character");
    fuzz::check(standin::fromBase64Url(standin::base64Url(*bytes)) == bytes, "read back");
  }
  fuzz::check(standin::fromBase64Url(standin::base64Url(text)) == std::string(text),
              "any bytes come back");
  return 0;
}
