// Any text as the texts the chat section's slots read:
// - as a JSON list of texts it gives one entry per element of an array (empty for an element
//   that is no text) and nothing for other JSON or for text that is no JSON; split at commas it
//   gives one piece more than it has commas, and the pieces joined again are the text;
// - as a permission's token criteria it gives one criterion per element, each with a contract
//   unless it is an ENS one, or stops at a key without a token, or fails as a value error;
// - as a community token key it gives a key that reads back as itself, or a value error;
// - as a group's member lists (the first line listed now, the rest wanted) it adds exactly the
//   wanted keys not listed and removes exactly the listed keys not wanted, each once.
// No other exception, no crash, no hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/json/text_parser.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/main/chat_section/chat_content/users/member_keys.h"
#include "modules/main/chat_section/list_texts.h"
#include "modules/main/chat_section/permission_criteria.h"

namespace {

namespace chat_section = modules::main::chat_section;

void checkLists(std::string_view text) {
  const auto list = chat_section::jsonTextList(text);
  const auto parsed = core::json::parseJsonText(text);
  const std::size_t elements = parsed && parsed->is_array() ? parsed->size() : 0;
  fuzz::check(list.size() == elements, "one entry per element of an array, none otherwise");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& element = (*parsed)[i];
    fuzz::check(element.is_string() ? list[i] == element.get<std::string>() : list[i].empty(),
                "an element's text, or empty for one that is no text");
  }

  const auto pieces = chat_section::splitAtCommas(text);
  fuzz::check(
      pieces.size() == static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1,
      "one piece more than commas");
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i > 0 ? "," : "") + pieces[i];
  fuzz::check(joined == text, "the pieces joined are the text");
}

// Two tokens of the group "eth"; every other key as the client resolves it without a service.
std::vector<services::token::TokenItemPtr> tokensOf(const std::string& key) {
  static const std::vector<services::token::TokenItemPtr> eth = [] {
    std::vector<services::token::TokenItemPtr> tokens;
    for (const std::int64_t chainId : {1, 10}) {
      services::token::TokenDto record;
      record.address = "0x0000000000000000000000000000000000000001";
      record.chainId = chainId;
      record.symbol = "ETH";
      tokens.push_back(services::token::createTokenItem(record));
    }
    return tokens;
  }();
  if (key == "eth") return eth;
  return chat_section::tokensOfKey(nullptr, key);
}

void checkCriteria(std::string_view text) {
  chat_section::PermissionCriteria read;
  try {
    read = chat_section::readPermissionCriteria(text, tokensOf);
  } catch (const core::Error& error) {
    fuzz::check(!core::isProgramFault(error), "only a value error ends the reading");
    return;
  }
  const auto parsed = core::json::parseJsonText(text);
  fuzz::check(parsed && parsed->is_array(), "only an array reads");
  fuzz::check(read.unexistingKey ? read.criteria.size() < parsed->size()
                                 : read.criteria.size() == parsed->size(),
              "one criterion per element, up to a key without a token");
  for (const auto& criterion : read.criteria)
    fuzz::check(
        criterion.type == core::types::TokenType::ENS || !criterion.contractAddresses.empty(),
        "a token criterion names its contracts");
}

void checkTokenKey(std::string_view text) {
  std::string key;
  try {
    key = chat_section::communityKeyToTokenKey(text);
  } catch (const core::ValueError&) {
    return;
  }
  fuzz::check(text.find('-') != std::string_view::npos, "a key has a chain part");
  fuzz::check(chat_section::communityKeyToTokenKey(key) == key, "a token key reads as itself");
}

void checkMemberKeys(std::string_view text) {
  const auto line = text.find('\n');
  const std::string_view listed = text.substr(0, line);
  const std::string_view wanted =
      line == std::string_view::npos ? std::string_view() : text.substr(line + 1);
  const auto current = chat_section::splitAtCommas(listed);
  const auto changes = chat_section::chat_content::users::memberKeyChanges(wanted, current);

  std::set<std::string> wantedKeys;
  if (!wanted.empty())
    for (auto& key : chat_section::splitAtCommas(wanted)) wantedKeys.insert(std::move(key));
  const std::set<std::string> currentKeys(current.begin(), current.end());
  const std::set<std::string> added(changes.toAdd.begin(), changes.toAdd.end());
  const std::set<std::string> removed(changes.toRemove.begin(), changes.toRemove.end());
  fuzz::check(added.size() == changes.toAdd.size() && removed.size() == changes.toRemove.size(),
              "each key once");
  std::set<std::string> expectAdded, expectRemoved;
  std::set_difference(wantedKeys.begin(), wantedKeys.end(), currentKeys.begin(), currentKeys.end(),
                      std::inserter(expectAdded, expectAdded.end()));
  std::set_difference(currentKeys.begin(), currentKeys.end(), wantedKeys.begin(), wantedKeys.end(),
                      std::inserter(expectRemoved, expectRemoved.end()));
  fuzz::check(added == expectAdded, "the wanted keys not listed are added");
  fuzz::check(removed == expectRemoved, "the listed keys not wanted are removed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    fuzz::quietLogs();
    return true;
  }();
  (void)quiet;
  const std::string_view text = fuzz::asText(data, size);
  checkLists(text);
  checkCriteria(text);
  checkTokenKey(text);
  checkMemberKeys(text);
  return 0;
}
