/*
 * Turns entropy into an English BIP-39 phrase and checks a typed phrase, returning it in lower
 * case with single spaces. Both directions treat the data as one bit string, highest bit first,
 * cut into 11-bit word indices, with checksum bits from SHA-256 after the entropy. The word list
 * is built once on first use and serves both index to word and word to index. Entropy of a wrong
 * size throws std::invalid_argument, while a bad phrase throws Failure.
 */
#include "bip39.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "ascii_case.h"
#include "text.h"

namespace standin {

namespace {

constexpr std::size_t kWordBits = 11;

// The index of a word of the list (which is sorted), or -1.
int indexOf(std::string_view word) {
  const auto& words = bip39Words();
  const auto found = std::lower_bound(words.begin(), words.end(), word);
  return found != words.end() && *found == word ? static_cast<int>(found - words.begin()) : -1;
}

bool bitAt(const Bytes& bytes, std::size_t bit) {
  // Bit 0 is the top bit of byte 0; bit 11 is in byte 1, shifted right by 7 - 3 = 4.
  return (bytes[bit / 8] >> (7 - bit % 8)) & 1;
}

// The phrase with the Unicode blanks that NFKD, which BIP-39 applies to a phrase, makes plain
// spaces written as spaces: U+00A0, U+2000 to U+200A, U+202F, U+205F and U+3000 (in UTF-8).
// Nothing else of NFKD changes a phrase of the English list.
std::string blanksAsSpaces(std::string_view phrase) {
  std::string out;
  out.reserve(phrase.size());
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    const auto at = [&](std::size_t k) {
      // Past the end this reads as 0, which matches none of the patterns, so a sequence cut short
      // is copied byte by byte.
      return i + k < phrase.size() ? static_cast<unsigned char>(phrase[i + k]) : 0u;
    };
    std::size_t blank = 0;
    if (at(0) == 0xc2 && at(1) == 0xa0) {
      blank = 2;
    } else if (at(0) == 0xe2 && at(1) == 0x80 &&
               ((at(2) >= 0x80 && at(2) <= 0x8a) || at(2) == 0xaf)) {
      blank = 3;
    } else if ((at(0) == 0xe2 && at(1) == 0x81 && at(2) == 0x9f) ||
               (at(0) == 0xe3 && at(1) == 0x80 && at(2) == 0x80)) {
      blank = 3;
    }
    if (blank == 0) {
      out.push_back(phrase[i]);
    } else {
      out.push_back(' ');
      // The loop's own ++i steps over the last byte of the blank.
      i += blank - 1;
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

const std::vector<std::string_view>& bip39Words() {
  // The list is allocated and never freed, so it stays usable while other statics are destroyed at
  // exit. Its views point into the text of bip39WordListText, which must live as long.
  static const std::vector<std::string_view>& words = *new std::vector<std::string_view>([] {
    std::vector<std::string_view> list;
    std::string_view text = bip39WordListText();
    while (!text.empty()) {
      // A last line without a newline ends at the text's size; empty lines are skipped.
      const std::size_t end = std::min(text.find('\n'), text.size());
      if (end > 0) list.push_back(text.substr(0, end));
      text.remove_prefix(std::min(end + 1, text.size()));
    }
    return list;
  }());
  return words;
}

std::string mnemonicFromEntropy(const Bytes& entropy) {
  if (entropy.size() < 16 || entropy.size() > 32 || entropy.size() % 4 != 0)
    throw std::invalid_argument("entropy of 16 to 32 bytes, a multiple of 4, expected");
  // The entropy, then the first size/4 bits of its digest: 11 bits a word.
  Bytes bits = entropy;
  // One digest byte is enough: the longest entropy, 32 bytes, needs 8 checksum bits.
  bits.push_back(
      sha256(std::string_view(reinterpret_cast<const char*>(entropy.data()), entropy.size()))[0]);
  // 16 bytes give (128 + 4) / 11 = 12 words, 32 bytes give (256 + 8) / 11 = 24.
  const std::size_t wordCount = (entropy.size() * 8 + entropy.size() / 4) / kWordBits;
  std::vector<std::string> words;
  for (std::size_t w = 0; w < wordCount; ++w) {
    std::size_t index = 0;
    for (std::size_t b = 0; b < kWordBits; ++b) index = index << 1 | bitAt(bits, w * kWordBits + b);
    // The index can reach 2047 and is not range-checked, so the list must hold 2048 words.
    words.emplace_back(bip39Words()[index]);
  }
  return joined(words);
}

std::string randomMnemonic() {
  return mnemonicFromEntropy(randomBytes(16));
}

std::string normalizeMnemonic(std::string_view phrase) {
  std::vector<std::string> words;
  std::string current;
  for (char c : blanksAsSpaces(phrase)) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!current.empty()) words.push_back(std::move(current));
      // A moved-from string has no specified content, so it is cleared before the next word.
      current.clear();
    } else {
      current.push_back(lowerAscii(c));
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  if (words.size() < 12 || words.size() > 24 || words.size() % 3 != 0)
    throw Failure("invalid mnemonic: the phrase must have 12, 15, 18, 21 or 24 words");
  // The words' 11-bit indices in a row: the entropy, then its checksum bits.
  const std::size_t totalBits = words.size() * kWordBits;
  // Each 33 bits hold 32 of entropy and one of checksum: 12 words make 132 bits, 4 of them
  // checksum, leaving 16 bytes of entropy.
  const std::size_t checksumBits = totalBits / 33;
  Bytes bits((totalBits + 7) / 8, 0);
  for (std::size_t w = 0; w < words.size(); ++w) {
    const int index = indexOf(words[w]);
    if (index < 0) throw Failure("invalid mnemonic: unknown word");
    for (std::size_t b = 0; b < kWordBits; ++b)
      if ((index >> (kWordBits - 1 - b)) & 1) {
        const std::size_t at = w * kWordBits + b;
        bits[at / 8] = static_cast<std::uint8_t>(bits[at / 8] | 0x80 >> at % 8);
      }
  }
  const std::size_t entropyBytes = (totalBits - checksumBits) / 8;
  const Bytes digest =
      sha256(std::string_view(reinterpret_cast<const char*>(bits.data()), entropyBytes));
  // The checksum bits start right after the entropy and are compared with the digest's leading
  // bits.
  for (std::size_t b = 0; b < checksumBits; ++b)
    if (bitAt(bits, entropyBytes * 8 + b) != bitAt(digest, b))
      throw Failure("invalid mnemonic: checksum mismatch");
  return joined(words);
}

}  // namespace standin
