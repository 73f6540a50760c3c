#pragma once

// How well a token group matches a search keyword: by its symbol, then its name, then its key,
// each lower-cased (ASCII letters only). The bands overlap, so equal scores keep the order of
// the groups they came from.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/token/token_group.h"

namespace modules::main::wallet_section::all_tokens {

// The keyword without leading and trailing spaces, tabs, line feeds, vertical tabs, form feeds
// and carriage returns.
std::string_view trimmedKeyword(std::string_view keyword);

// The score of lower-cased texts against a lower-cased, non-empty keyword; none when nothing
// matches.
std::optional<int> searchScore(std::string_view symbol, std::string_view name, std::string_view key,
                               std::string_view keyword);

// The groups that match the non-empty keyword (taken as given), best first, ties in their
// order; one scoring pass and one stable sort.
std::vector<services::token::TokenGroupItemPtr> rankedGroups(
    const std::vector<services::token::TokenGroupItemPtr>& groups, std::string_view keyword);

}  // namespace modules::main::wallet_section::all_tokens
