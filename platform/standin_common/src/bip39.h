#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "crypto.h"

// Recovery phrases as the backend speaks them: BIP-39 in English, the standard's 2048 words
// and its checksum (the first bits of the SHA-256 of the entropy), 12 to 24 words. Only the
// phrase is standard; the keys the stand-in derives from it are its own (keys.h).
namespace standin {

// The word list as compiled in, one word a line.
std::string_view bip39WordListText();
const std::vector<std::string_view>& bip39Words();

// The phrase of 16, 20, 24, 28 or 32 bytes of entropy (12 to 24 words); throws
// std::invalid_argument for any other size.
std::string mnemonicFromEntropy(const Bytes& entropy);
// Twelve words of fresh random entropy.
std::string randomMnemonic();
// The phrase in its normal form (lower case, single spaces); throws Failure when it is not a
// valid phrase: a word count other than 12, 15, 18, 21 or 24, a word outside the list, or a
// checksum that does not match.
std::string normalizeMnemonic(std::string_view phrase);

}  // namespace standin
