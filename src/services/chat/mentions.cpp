#include "services/chat/mentions.h"

#include <re2/re2.h>

#include <algorithm>
#include <unordered_set>

#include "global/text_helpers.h"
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

// Each mention once (a repeat would find nothing left to replace), the longer first; equal
// lengths keep their order of appearance.
std::vector<std::string> longestFirst(const std::vector<std::string>& matches) {
  std::vector<std::string> distinct;
  std::unordered_set<std::string> seen;
  for (const auto& match : matches)
    if (seen.insert(match).second) distinct.push_back(match);
  std::stable_sort(distinct.begin(), distinct.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return distinct;
}

bool followedByWordChar(std::string_view text, std::size_t end) {
  return end < text.size() && re2::RE2::PartialMatch(piece(text.substr(end)), wordCharAtStart());
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool followedByHexDigit(std::string_view text, std::size_t end) {
  return end < text.size() && isHexDigit(text[end]);
}

// Every "@0x" (or "@0X") and the hexadecimal digits after it, at least one, leftmost first,
// each as long as it goes, not overlapping. A scan of its own: pages of texts pass here.
std::vector<std::string> keyMentions(std::string_view text) {
  std::vector<std::string> found;
  std::size_t at = text.find('@');
  while (at != std::string_view::npos) {
    std::size_t end = at + 3;
    const bool prefixed =
        end <= text.size() && text[at + 1] == '0' && (text[at + 2] == 'x' || text[at + 2] == 'X');
    if (prefixed) {
      while (end < text.size() && isHexDigit(text[end])) ++end;
    }
    if (prefixed && end > at + 3) {
      found.emplace_back(text.substr(at, end - at));
      at = text.find('@', end);
    } else {
      at = text.find('@', at + 1);
    }
  }
  return found;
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

// "@" followed by exactly `name`.
bool isMentionOf(std::string_view mention, std::string_view name) {
  return mention.starts_with('@') && mention.substr(1) == name;
}

// A contact as the name passes compare it: its mention in key form, its display name and ENS
// name with ASCII letters lowered (once per text, not once per mention).
struct Named {
  std::string mention;
  std::string displayName;
  std::string ensName;
};

std::vector<Named> lowered(const std::vector<ContactsDto>& contacts) {
  std::vector<Named> out;
  out.reserve(contacts.size());
  for (const auto& contact : contacts)
    out.push_back({"@" + contact.id, global::asciiLower(getContactDisplayName(contact)),
                   global::asciiLower(contact.name)});
  return out;
}

// Replaces each mention by the key of the first contact `matches` finds for its lowered text.
template <class Matches>
void rewriteMentions(std::string& result, const std::vector<std::string>& mentions,
                     const std::vector<Named>& contacts, Matches&& matches) {
  for (const auto& mention : mentions) {
    const std::string text = global::asciiLower(mention);
    for (const auto& contact : contacts) {
      if (!matches(contact, text)) continue;
      replaceTokens(result, mention, contact.mention, followedByWordChar);
      break;
    }
  }
}

}  // namespace

std::string replacePubKeysWithNames(const std::vector<ContactsDto>& contacts,
                                    std::string_view text) {
  // Most texts mention nobody; pages of them pass here.
  if (text.find('@') == std::string_view::npos) return std::string(text);
  const auto mentions = longestFirst(keyMentions(text));
  std::string result(text);
  replaceTokens(result, kEveryoneKeyMention, kEveryoneNameMention, followedByHexDigit);
  for (const auto& mention : mentions) {
    for (const auto& contact : contacts) {
      if (!isMentionOf(mention, contact.id)) continue;
      replaceTokens(result, mention, "@" + getContactDisplayName(contact), followedByHexDigit);
      break;
    }
  }
  return result;
}

std::string replaceNamesWithPubKeys(const std::vector<ContactsDto>& contacts,
                                    std::string_view text) {
  if (text.find('@') == std::string_view::npos) return std::string(text);
  const auto threeWords = longestFirst(findAll(threeWordPattern(), text));
  const auto ensNames = longestFirst(findAll(ensPattern(), text));
  const auto words = longestFirst(findAll(wordPattern(), text));
  std::string result(text);
  replaceTokens(result, kEveryoneNameMention, kEveryoneKeyMention, followedByWordChar);

  const std::vector<Named> named = lowered(contacts);
  rewriteMentions(result, threeWords, named, [](const Named& contact, const std::string& m) {
    return isMentionOf(m, contact.displayName);
  });
  rewriteMentions(result, ensNames, named, [](const Named& contact, const std::string& m) {
    return isMentionOf(m, contact.ensName);
  });
  rewriteMentions(result, words, named, [](const Named& contact, const std::string& m) {
    return contact.displayName == m || isMentionOf(m, contact.displayName);
  });
  return result;
}

}  // namespace services::chat
