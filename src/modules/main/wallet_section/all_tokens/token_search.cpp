/*
 * Ranks token groups against a search keyword. rankedGroups lower-cases each group's three texts,
 * searchScore gives the score of the first rule that matches, and the hits are then sorted by
 * score. The keyword is compared as it stands, so a caller has to trim it with trimmedKeyword and
 * lower-case it beforehand.
 */
#include "modules/main/wallet_section/all_tokens/token_search.h"

#include <algorithm>
#include <cstddef>

#include "global/text_helpers.h"

namespace modules::main::wallet_section::all_tokens {

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

// The later the match, the lower the score, down to 20 below the base: base 70 gives 67 at
// position 3 and 50 from position 20 on. Capping before the cast keeps a huge position from
// overflowing int.
int scoreAt(int base, std::size_t position) {
  return base - static_cast<int>(std::min<std::size_t>(position, 20));
}

// Points into the caller's vector, so an entry is valid only while that vector stands unchanged.
struct Ranked {
  int score;
  const services::token::TokenGroupItemPtr* group;
};

}  // namespace

std::string_view trimmedKeyword(std::string_view keyword) {
  const auto first = keyword.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = keyword.find_last_not_of(kBlanks);
  return keyword.substr(first, last - first + 1);
}

std::optional<int> searchScore(std::string_view symbol, std::string_view name, std::string_view key,
                               std::string_view keyword) {
  if (symbol == keyword) return 100;
  if (name == keyword) return 95;
  // An empty keyword is a prefix of every text and would match every group.
  if (symbol.starts_with(keyword)) return 90;
  if (name.starts_with(keyword)) return 85;
  // A match at position 0 was a prefix above: what is found here lies further in.
  if (const auto at = symbol.find(keyword); at != std::string_view::npos) return scoreAt(70, at);
  if (const auto at = name.find(keyword); at != std::string_view::npos) return scoreAt(60, at);
  if (key.starts_with(keyword)) return 50;
  if (const auto at = key.find(keyword); at != std::string_view::npos) return scoreAt(40, at);
  return std::nullopt;
}

std::vector<services::token::TokenGroupItemPtr> rankedGroups(
    const std::vector<services::token::TokenGroupItemPtr>& groups, std::string_view keyword) {
  std::vector<Ranked> ranked;
  for (const auto& group : groups) {
    if (!group) continue;
    const auto score =
        searchScore(global::asciiLower(group->symbol), global::asciiLower(group->name),
                    global::asciiLower(group->key), keyword);
    if (score) ranked.push_back({*score, &group});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.score > b.score; });
  std::vector<services::token::TokenGroupItemPtr> result;
  result.reserve(ranked.size());
  for (const auto& entry : ranked) result.push_back(*entry.group);
  return result;
}

}  // namespace modules::main::wallet_section::all_tokens
