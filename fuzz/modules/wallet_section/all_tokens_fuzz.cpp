// Any text QML hands to the all-tokens screen as a chain's mandatory group keys, as the balance
// threshold or as a search keyword: no crash, no hang, no leak. The keys put back together are
// the text; a threshold read is the number it spells; a search shows at most a window of the
// groups that match, best first, and its batches reach every match exactly once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "global/text_helpers.h"
#include "modules/main/wallet_section/all_tokens/module.h"
#include "modules/main/wallet_section/all_tokens/token_search.h"
#include "stub_bridge.h"

namespace {

namespace at = modules::main::wallet_section::all_tokens;
namespace token = services::token;

// The section above the screen: it only hears that the screen has loaded.
class Section : public modules::main::wallet_section::ModuleInterface {
 public:
  void allTokensModuleDidLoad() override {}
  void release() override {}
};

const std::vector<token::TokenGroupItemPtr>& groups() {
  static const std::vector<token::TokenGroupItemPtr> all = [] {
    std::vector<token::TokenGroupItemPtr> out;
    const char* const rows[][3] = {{"usd-stable", "USDS", "USD Stable"},
                                   {"eth-native", "ETH", "Ether"},
                                   {"1-0xa0b8", "USDC", "USD Coin"},
                                   {"10-0x7f5c", "USDC.E", "Bridged USDC"},
                                   {"1-0xbcca", "AUSDC", "Aave USDC"},
                                   {"mirvok", "VQN", "Mirvok"},
                                   {"1-0x$$", "$$", ""}};
    for (const auto& [key, symbol, name] : rows) {
      auto group = std::make_shared<token::TokenGroupItem>();
      group->key = key;
      group->symbol = symbol;
      group->name = name;
      out.push_back(group);
    }
    return out;
  }();
  return all;
}

int scoreOf(const token::TokenGroupItem& group, const std::string& keyword) {
  return at::searchScore(global::asciiLower(group.symbol), global::asciiLower(group.name),
                         global::asciiLower(group.key), keyword)
      .value_or(-1);
}

void checkSearch(const std::string& text) {
  at::TokenGroupsModelDataSource source;
  source.getTokenGroups = []() -> const std::vector<token::TokenGroupItemPtr>& { return groups(); };
  using Mode = at::TokenGroupsModelMode;
  const auto model = at::newTokenGroupsModel(
      source, {}, {Mode::NoMarketDetails, Mode::UseLazyLoading, Mode::IsSearchResult}, 2, 3);
  model->search(text);
  const auto& results = model->fullSearchResults();
  const std::string keyword = global::asciiLower(at::trimmedKeyword(text));
  fuzz::check(model->rowCount() <= 3, "a reset shows at most the first window");
  fuzz::check(keyword.empty() ? results.empty() : true, "a blank keyword finds nothing");
  int previous = 101;
  for (const auto& group : results) {
    const int score = scoreOf(*group, keyword);
    fuzz::check(score >= 0 && score <= previous, "matches only, best first");
    previous = score;
  }
  while (model->getHasMoreItems()) {
    const std::size_t rows = model->rowCount();
    model->fetchMore();
    fuzz::check(model->rowCount() > rows && model->rowCount() <= rows + 2, "a batch adds rows");
  }
  std::set<std::string> keys;
  for (const auto& group : model->getItems()) keys.insert(group->key);
  fuzz::check(model->rowCount() == results.size() && keys.size() == results.size(),
              "the batches reach every match once");
  model->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));

  const auto keys = at::splitGroupKeys(text);
  std::string joined;
  for (std::size_t i = 0; i < keys.size(); ++i) joined += (i > 0 ? "$$" : "") + keys[i];
  fuzz::check(joined == text, "the keys and separators are the text");

  if (const auto threshold = at::parseThreshold(text))
    fuzz::check(at::parseThreshold(std::to_string(*threshold)) == threshold,
                "a threshold is the number it spells");

  checkSearch(text);

  // The view's slots over a screen without services: nothing to ask, nothing raised.
  Section section;
  at::Module screen(section, {});
  screen.view().buildGroupsForChain(0, text);
  fuzz::check(text.empty() || screen.view().pendingMandatoryGroupKeys() == keys,
              "the pending keys are the text's");
  screen.view().setDisplayAssetsBelowBalanceThreshold(text);
  screen.view().searchResultModel().search(text);
  screen.release();
  return 0;
}
