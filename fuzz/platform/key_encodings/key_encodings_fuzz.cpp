// Any text as a key: no crash; a key that is read is refused with a Failure or gives a text that
// turns back into the one read (the encodings are reversible).
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "keys.h"

namespace {

template <class Read>
void readOrRefuse(Read read) {
  try {
    read();
  } catch (const standin::Failure&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::asText(data, size));
  readOrRefuse([&] {
    const std::string key = standin::decompressPublicKey(text);
    // A multibase key comes back as it was; a hexadecimal one keeps its x.
    if (text.starts_with("z"))
      fuzz::check(standin::compressPublicKey(key) == text, "a compressed key comes back");
    else
      fuzz::check(key.starts_with("0x04") && key.substr(4, 64) == text.substr(4),
                  "a hexadecimal key keeps its x");
  });
  readOrRefuse([&] {
    const std::string hex = standin::multiformatDeserialize(text, "f");
    fuzz::check(hex.size() >= 1 && hex[0] == 'f', "a multibase hex text");
    if (hex.size() > 1)
      fuzz::check(standin::multiformatSerialize("0x" + hex.substr(1), "z") == text,
                  "a multibase key comes back");
  });
  readOrRefuse([&] {
    const std::string compressed = standin::compressPublicKey(text);
    fuzz::check(standin::decompressPublicKey(compressed).size() >= 4, "a key compresses");
  });
  readOrRefuse([&] { standin::keysFromPrivateKey(text); });
  readOrRefuse([&] { fuzz::check(standin::emojiHash(text).size() == 14, "fourteen emojis"); });
  readOrRefuse([&] { standin::colorId(text); });
  return 0;
}
