#include "services/chat/mentions.h"

#include <re2/re2.h>

#include <algorithm>
#include <optional>

#include "services/contacts/ens.h"

namespace services::chat {

namespace {

using contacts::ContactsDto;
using contacts::getContactDisplayName;

// RE2's \w is ASCII only; a word character here is one of any script.
#define MIRVOK_WORD_CHAR "[\\p{L}\\p{M}\\p{Nd}\\p{Pc}]"

re2::RE2::Options patternOptions() {
  re2::RE2::Options options;
  options.set_case_sensitive(false);
  options.set_log_errors(false);
  return options;
}

const re2::RE2& keyPattern() {
  static const re2::RE2 pattern("(@0[xX][0-9a-fA-F]+)", patternOptions());
  return pattern;
}

const re2::RE2& threeWordPattern() {
  static const re2::RE2 pattern("(@[A-z][a-zA-Z]+ [A-z][a-zA-Z]* [A-z][a-zA-Z]*)",
                                patternOptions());
  return pattern;
}

// The maker's subdomain first, then plain ".eth".
const re2::RE2& ensPattern() {
  static const re2::RE2 pattern(
      "(@" MIRVOK_WORD_CHAR "+(?:" + re2::RE2::QuoteMeta(contacts::kEnsDomain) + "|\\.eth))",
      patternOptions());
  return pattern;
}

const re2::RE2& wordPattern() {
  static const re2::RE2 pattern("(@" MIRVOK_WORD_CHAR "+)", patternOptions());
  return pattern;
}

const re2::RE2& wordCharAtStart() {
  static const re2::RE2 pattern("^" MIRVOK_WORD_CHAR, patternOptions());
  return pattern;
}

#undef MIRVOK_WORD_CHAR

re2::StringPiece piece(std::string_view text) {
  return re2::StringPiece(text.data(), text.size());
}

// Every match in order, leftmost and greedy, not overlapping.
std::vector<std::string> findAll(const re2::RE2& pattern, std::string_view text) {
  std::vector<std::string> found;
  re2::StringPiece input = piece(text);
  std::string match;
  while (re2::RE2::FindAndConsume(&input, pattern, &match)) found.push_back(match);
  return found;
}

// The longer first; equal lengths keep their order of appearance.
std::vector<std::string> longestFirst(std::vector<std::string> matches) {
  std::stable_sort(matches.begin(), matches.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return matches;
}

bool followedByWordChar(std::string_view text, std::size_t end) {
  return end < text.size() && re2::RE2::PartialMatch(piece(text.substr(end)), wordCharAtStart());
}

bool followedByHexDigit(std::string_view text, std::size_t end) {
  if (end >= text.size()) return false;
  const char c = text[end];
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

using TokenEnd = bool (*)(std::string_view, std::size_t);

// Replaces every occurrence of `from` that `continuesToken` does not see going on.
void replaceTokens(std::string& text, std::string_view from, std::string_view to,
                   TokenEnd continuesToken) {
  if (from.empty()) return;
  std::size_t position = 0;
  while ((position = text.find(from, position)) != std::string::npos) {
    if (continuesToken(text, position + from.size())) {
      position += 1;
      continue;
    }
    text.replace(position, from.size(), to);
    position += to.size();
  }
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

template <class Matches>
std::optional<std::string> firstKey(const std::vector<ContactsDto>& contacts, Matches&& matches) {
  for (const auto& contact : contacts)
    if (matches(contact)) return "@" + contact.id;
  return std::nullopt;
}

}  // namespace

std::string replacePubKeysWithNames(const std::vector<ContactsDto>& contacts,
                                    std::string_view text) {
  const auto mentions = longestFirst(findAll(keyPattern(), text));
  std::string result(text);
  replaceTokens(result, kEveryoneKeyMention, kEveryoneNameMention, followedByHexDigit);
  for (const auto& mention : mentions) {
    for (const auto& contact : contacts) {
      if ("@" + contact.id != mention) continue;
      replaceTokens(result, mention, "@" + getContactDisplayName(contact), followedByHexDigit);
      break;
    }
  }
  return result;
}

std::string replaceNamesWithPubKeys(const std::vector<ContactsDto>& contacts,
                                    std::string_view text) {
  const auto threeWords = longestFirst(findAll(threeWordPattern(), text));
  const auto ensNames = longestFirst(findAll(ensPattern(), text));
  const auto words = longestFirst(findAll(wordPattern(), text));
  std::string result(text);
  replaceTokens(result, kEveryoneNameMention, kEveryoneKeyMention, followedByWordChar);

  for (const auto& mention : threeWords) {
    const std::string lowered = asciiLower(mention);
    auto key = firstKey(contacts, [&](const ContactsDto& contact) {
      return "@" + asciiLower(getContactDisplayName(contact)) == lowered;
    });
    if (key) replaceTokens(result, mention, *key, followedByWordChar);
  }
  for (const auto& mention : ensNames) {
    const std::string lowered = asciiLower(mention);
    auto key = firstKey(contacts, [&](const ContactsDto& contact) {
      return "@" + asciiLower(contact.name) == lowered;
    });
    if (key) replaceTokens(result, mention, *key, followedByWordChar);
  }
  for (const auto& mention : words) {
    const std::string lowered = asciiLower(mention);
    auto key = firstKey(contacts, [&](const ContactsDto& contact) {
      const std::string name = asciiLower(getContactDisplayName(contact));
      return name == lowered || "@" + name == lowered;
    });
    if (key) replaceTokens(result, mention, *key, followedByWordChar);
  }
  return result;
}

}  // namespace services::chat
