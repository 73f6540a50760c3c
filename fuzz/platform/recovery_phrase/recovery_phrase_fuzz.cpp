// Any text as a recovery phrase: no crash, and a phrase that is read is in its normal form of
// 12 to 24 words that reads as itself and gives keys. Any entropy of a standard length makes a
// phrase that is read back unchanged.
#include <string>

#include "bip39.h"
#include "fuzz/support/fuzz_check.h"
#include "keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::asText(data, size));
  try {
    const std::string phrase = standin::normalizeMnemonic(text);
    std::size_t words = 1;
    for (char c : phrase) words += c == ' ' ? 1 : 0;
    fuzz::check(words >= 12 && words <= 24 && words % 3 == 0, "12 to 24 words");
    fuzz::check(standin::normalizeMnemonic(phrase) == phrase, "the normal form reads as itself");
    fuzz::check(standin::keysFromMnemonic(phrase).keyUid.size() == 66, "a phrase gives keys");
  } catch (const standin::Failure& failure) {
    fuzz::check(std::string_view(failure.what()).starts_with("invalid mnemonic: "),
                "a refusal says why");
  }
  const std::size_t length = size - size % 4;
  if (length >= 16) {
    const standin::Bytes entropy(data, data + std::min<std::size_t>(length, 32));
    const std::string made = standin::mnemonicFromEntropy(entropy);
    fuzz::check(standin::normalizeMnemonic(made) == made, "a made phrase is read back");
  }
  return 0;
}
