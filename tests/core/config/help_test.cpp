/*
 * Checks the help page and the pieces it is built from. helpPage runs the loader with --help in a
 * FakeProcess of a given console width and returns the printed text, and rowOf cuts one option out
 * of such a page. Whole pages are compared for a wide and a narrow console, single rows for the
 * widths where the layout changes. The rule for which options hide their default and the word
 * wrapping are tested directly, without a process.
 */
#include "core/config/help.h"

#include <gtest/gtest.h>

#include "core/config/option_table.h"
#include "core/config/text_wrap.h"
#include "fake_process.h"

namespace core::config {
namespace {

using testing::crlfLines;
using testing::FakeProcess;

// HOME is fixed because the default printed for --dataDir comes from it: /home/ann gives
// /home/ann/.local/share/Mirvok. Width and colours have to be set before load, which runs the
// whole help output and copies the colour setting into its context.
std::string helpPage(std::int64_t width, bool colors = false) {
  FakeProcess process;
  process.env["HOME"] = "/home/ann";
  process.width = width;
  process.colors = colors;
  EXPECT_FALSE(process.load({"--help"}));
  EXPECT_EQ(process.exitCode, 0);
  return process.out.str();
}

// The row of one option, from its line to the next row's start.
std::string rowOf(const std::string& page, std::string_view start) {
  // Takes the first match in the page, so start should carry the row's leading blank and the comma
  // after the short name.
  const std::size_t at = page.find(start);
  if (at == std::string::npos) {
    return {};
  }
  // A row with a short name starts with one blank and a dash. A row without one, such as --uri,
  // starts with five blanks and does not end the search, so it would be returned together with the
  // row before it.
  const std::size_t next = page.find("\r\n -", at + 1);
  // Adding 2 keeps the row's own CR LF and leaves out the next row. The last row has no follower
  // and runs to the end of the page.
  return page.substr(at, next == std::string::npos ? std::string::npos : next + 2 - at);
}

// The short name takes at least five columns and the long name is padded to 26, with at least two
// blanks behind it, so the description of --help starts after column 31. Longer names push the
// first line to the right, but continuation lines stay at 31. Descriptions wrap at 80 - 31 = 49:
// the first line for --TEST_MODE has 48 characters, so its default moves to the next line.
TEST(Help, PageAtEightyColumns) {
  const std::vector<std::string> lines = {
      "Usage: ",
      "",
      "client [OPTIONS]...",
      "",
      "The following options are available:",
      "",
      "     --help                    Show this help message and exit.",
      " -infura-token, --INFURA_TOKEN            Sets infura token.",
      " -infura-token-secret, --INFURA_TOKEN_SECRET     Sets infura token secret.",
      " -pokt-token, --POKT_TOKEN              Sets pokt token.",
      " -mixpanel-app-id, --MIXPANEL_APP_ID         Sets mixpanel app id.",
      " -mixpanel-token, --MIXPANEL_TOKEN          Sets mixpanel token.",
      " -open-sea-api-key, --OPENSEA_API_KEY         Sets open sea api key.",
      " -rarible-mainnet-api-key, --RARIBLE_MAINNET_API_KEY  Sets rarible mainnet api key.",
      " -rarible-testnet-api-key, --RARIBLE_TESTNET_API_KEY  Sets rarible testnet api key.",
      " -alchemy-api-key, --ALCHEMY_API_KEY         Sets alchemy api key.",
      " -tenor-api-key, --TENOR_API_KEY           Sets tenor api key.",
      " -mirvok-proxy-stage-name, --PROXY_STAGE_NAME        Sets mirvok proxy stage name [=test].",
      " -market-data-proxy-url, --MARKET_DATA_PROXY_URL   Sets market data proxy URL.",
      " -market-data-proxy-user, --MARKET_DATA_PROXY_USER  Sets market data proxy user.",
      " -market-data-proxy-password, --MARKET_DATA_PROXY_PASSWORD  Sets market data proxy "
      "password.",
      " -market-data-full-refresh-interval, --MARKET_DATA_FULL_REFRESH_INTERVAL  Sets market data "
      "full refresh interval [=0].",
      " -market-data-prices-refresh-interval, --MARKET_DATA_PRICES_REFRESH_INTERVAL  Sets market "
      "data prices refresh interval [=0].",
      " -eth-rpc-proxy-user, --ETH_RPC_PROXY_USER      Sets ETH RPC proxy username.",
      " -eth-rpc-proxy-password, --ETH_RPC_PROXY_PASSWORD  Sets ETH RPC proxy password.",
      " -eth-rpc-proxy-url, --ETH_RPC_PROXY_URL       Sets custom ETH RPC proxy URL.",
      " -eth-rpc-proxy-use-puzzle-auth, --ETH_RPC_PROXY_USE_PUZZLE_AUTH  Enables puzzle "
      "authentication for eth-rpc smart",
      "                               proxy [=true].",
      " -nft-proxy-url, --NFT_PROXY_URL           Sets NFT proxy URL override.",
      " -nft-proxy-stage-name, --NFT_PROXY_STAGE_NAME    Sets NFT proxy stage name.",
      " -nft-proxy-user, --NFT_PROXY_USER          Sets NFT proxy username.",
      " -nft-proxy-password, --NFT_PROXY_PASSWORD      Sets NFT proxy password.",
      " -nft-proxy-use-puzzle-auth, --NFT_PROXY_USE_PUZZLE_AUTH  Enables puzzle authentication for "
      "NFT proxy",
      "                               [=true].",
      " -d, --dataDir                 Mirvok Desktop data directory",
      "                               [=/home/ann/.local/share/Mirvok].",
      "     --uri                     mirvok-app:// URI to open a chat or other.",
      " -test-mode, --TEST_MODE               Determines if the app should be run in test mode",
      "                               [=false].",
      " -enable-wallet, --ENABLE_WALLET           Determines if the wallet section is enabled",
      "                               [=true].",
      " -default-torrent-config-port, --DEFAULT_TORRENT_CONFIG_PORT  Sets default torrent config "
      "port [=0].",
      " -log-level, --LOG_LEVEL               Sets log level [=INFO].",
      "                               Can be one of: \"ERROR\", \"WARN\", \"INFO\", \"DEBUG\",",
      "                               \"TRACE\". \"INFO\" in production build, otherwise",
      "                               \"DEBUG\".",
      " -enable-fleet-selection, --ENABLE_FLEET_SELECTION  Determines if the fleet selection UI is "
      "enabled",
      "                               [=false].",
      " -tevu-fleet, --TEVU_FLEET              Sets Tevu fleet name to use.",
      " -tevu-fleets-config, --TEVU_FLEETS_CONFIG      Sets Tevu fleets config file path.",
      " -http-api, --HTTP_API                Enable HTTP RPC API [=true].",
      " -ws-api, --WS_API                  Enable WebSocket RPC API [=true].",
      " -api-logging, --API_LOGGING             Enables mirvok-core API logging [=false].",
      " -metrics, --METRICS                 Enables metrics and starts prometheus [=false].",
      " -metrics-address, --METRICS_ADDRESS         Sets address for prometheus metrics",
      "                               [=0.0.0.0:9305].",
      "",
  };
  EXPECT_EQ(helpPage(80), crlfLines(lines));
}

// At 50 columns only 50 - 31 = 19 would be left beside the names, so each description goes below
// its name with one leading blank and wraps at 50 - 2 = 48. The first line for --TEST_MODE is
// exactly 48 characters and still fits. Long names are padded to 24 here, without the gap of two,
// and the second paragraph of --LOG_LEVEL gets a name line of blanks only.
TEST(Help, NarrowConsolePutsDescriptionsOnTheirOwnLines) {
  const std::vector<std::string> lines = {
      "Usage: ",
      "",
      "client [OPTIONS]...",
      "",
      "The following options are available:",
      "",
      "     --help                  ",
      " Show this help message and exit.",
      " -infura-token, --INFURA_TOKEN          ",
      " Sets infura token.",
      " -infura-token-secret, --INFURA_TOKEN_SECRET   ",
      " Sets infura token secret.",
      " -pokt-token, --POKT_TOKEN            ",
      " Sets pokt token.",
      " -mixpanel-app-id, --MIXPANEL_APP_ID       ",
      " Sets mixpanel app id.",
      " -mixpanel-token, --MIXPANEL_TOKEN        ",
      " Sets mixpanel token.",
      " -open-sea-api-key, --OPENSEA_API_KEY       ",
      " Sets open sea api key.",
      " -rarible-mainnet-api-key, --RARIBLE_MAINNET_API_KEY",
      " Sets rarible mainnet api key.",
      " -rarible-testnet-api-key, --RARIBLE_TESTNET_API_KEY",
      " Sets rarible testnet api key.",
      " -alchemy-api-key, --ALCHEMY_API_KEY       ",
      " Sets alchemy api key.",
      " -tenor-api-key, --TENOR_API_KEY         ",
      " Sets tenor api key.",
      " -mirvok-proxy-stage-name, --PROXY_STAGE_NAME      ",
      " Sets mirvok proxy stage name [=test].",
      " -market-data-proxy-url, --MARKET_DATA_PROXY_URL ",
      " Sets market data proxy URL.",
      " -market-data-proxy-user, --MARKET_DATA_PROXY_USER",
      " Sets market data proxy user.",
      " -market-data-proxy-password, --MARKET_DATA_PROXY_PASSWORD",
      " Sets market data proxy password.",
      " -market-data-full-refresh-interval, --MARKET_DATA_FULL_REFRESH_INTERVAL",
      " Sets market data full refresh interval [=0].",
      " -market-data-prices-refresh-interval, --MARKET_DATA_PRICES_REFRESH_INTERVAL",
      " Sets market data prices refresh interval [=0].",
      " -eth-rpc-proxy-user, --ETH_RPC_PROXY_USER    ",
      " Sets ETH RPC proxy username.",
      " -eth-rpc-proxy-password, --ETH_RPC_PROXY_PASSWORD",
      " Sets ETH RPC proxy password.",
      " -eth-rpc-proxy-url, --ETH_RPC_PROXY_URL     ",
      " Sets custom ETH RPC proxy URL.",
      " -eth-rpc-proxy-use-puzzle-auth, --ETH_RPC_PROXY_USE_PUZZLE_AUTH",
      " Enables puzzle authentication for eth-rpc smart",
      " proxy [=true].",
      " -nft-proxy-url, --NFT_PROXY_URL         ",
      " Sets NFT proxy URL override.",
      " -nft-proxy-stage-name, --NFT_PROXY_STAGE_NAME  ",
      " Sets NFT proxy stage name.",
      " -nft-proxy-user, --NFT_PROXY_USER        ",
      " Sets NFT proxy username.",
      " -nft-proxy-password, --NFT_PROXY_PASSWORD    ",
      " Sets NFT proxy password.",
      " -nft-proxy-use-puzzle-auth, --NFT_PROXY_USE_PUZZLE_AUTH",
      " Enables puzzle authentication for NFT proxy",
      " [=true].",
      " -d, --dataDir               ",
      " Mirvok Desktop data directory",
      " [=/home/ann/.local/share/Mirvok].",
      "     --uri                   ",
      " mirvok-app:// URI to open a chat or other.",
      " -test-mode, --TEST_MODE             ",
      " Determines if the app should be run in test mode",
      " [=false].",
      " -enable-wallet, --ENABLE_WALLET         ",
      " Determines if the wallet section is enabled",
      " [=true].",
      " -default-torrent-config-port, --DEFAULT_TORRENT_CONFIG_PORT",
      " Sets default torrent config port [=0].",
      " -log-level, --LOG_LEVEL             ",
      " Sets log level [=INFO].",
      "                             ",
      " Can be one of: \"ERROR\", \"WARN\", \"INFO\", \"DEBUG\",",
      " \"TRACE\". \"INFO\" in production build, otherwise",
      " \"DEBUG\".",
      " -enable-fleet-selection, --ENABLE_FLEET_SELECTION",
      " Determines if the fleet selection UI is enabled",
      " [=false].",
      " -tevu-fleet, --TEVU_FLEET            ",
      " Sets Tevu fleet name to use.",
      " -tevu-fleets-config, --TEVU_FLEETS_CONFIG    ",
      " Sets Tevu fleets config file path.",
      " -http-api, --HTTP_API              ",
      " Enable HTTP RPC API [=true].",
      " -ws-api, --WS_API                ",
      " Enable WebSocket RPC API [=true].",
      " -api-logging, --API_LOGGING           ",
      " Enables mirvok-core API logging [=false].",
      " -metrics, --METRICS               ",
      " Enables metrics and starts prometheus [=false].",
      " -metrics-address, --METRICS_ADDRESS       ",
      " Sets address for prometheus metrics",
      " [=0.0.0.0:9305].",
      "",
  };
  // The padding blanks at the ends of the name lines are part of the comparison.
  EXPECT_EQ(helpPage(50), crlfLines(lines));
}

// The --TEST_MODE description with its default has 58 characters, so it fits on one line at a
// limit of 64. At 36, the words up to "run" take 35 and "in" starts the next line. At 80, the log
// level text reaches 78 with "production", and "build," would make it 85.
TEST(Help, LayoutSwitchesAtThirtySixColumnsAndWrapsAtMostAtEighty) {
  // 66 columns leave 35 for descriptions: own line, wrapped at 64.
  EXPECT_EQ(rowOf(helpPage(66), " -test-mode,"),
            " -test-mode, --TEST_MODE             \r\n"
            " Determines if the app should be run in test mode [=false].\r\n");
  // 67 columns leave 36: on the name line, wrapped at 36.
  EXPECT_EQ(rowOf(helpPage(67), " -test-mode,"),
            " -test-mode, --TEST_MODE               Determines if the app should be run\r\n"
            "                               in test mode [=false].\r\n");
  // Wider consoles still wrap at 80.
  EXPECT_EQ(rowOf(helpPage(200), " -log-level,"),
            " -log-level, --LOG_LEVEL               Sets log level [=INFO].\r\n"
            "                               Can be one of: \"ERROR\", \"WARN\", \"INFO\", "
            "\"DEBUG\", \"TRACE\". \"INFO\" in production\r\n"
            "                               build, otherwise \"DEBUG\".\r\n");
}

// The usage heading is yellow, the program name cyan and option names bold blue. The codes take no
// columns: --help is still followed by 20 blanks and --dataDir by 17, as on the plain page.
TEST(Help, Colours) {
  const std::string page = helpPage(80, true);
  EXPECT_TRUE(
      page.starts_with("\x1b[33mUsage: \r\n\x1b[0m\x1b[1m\r\n\x1b[36mclient\x1b[0m "
                       "[OPTIONS]...\r\n\r\nThe following options are available:\r\n\r\n"
                       "     \x1b[1;34m--help\x1b[0m                    Show this help "
                       "message and exit.\r\n"))
      << page;
  // The short name, its comma and the blank after it are coloured as one piece, and the long name
  // as another.
  EXPECT_NE(page.find("\r\n \x1b[1;34m-d, \x1b[0m\x1b[1;34m--dataDir\x1b[0m                 "
                      "Mirvok Desktop data directory\r\n"),
            std::string::npos);
}

TEST(Help, CredentialsNeverShowADefault) {
  // Counted from zero in the order of the help page, 0 to 9 run from the infura token to the tenor
  // api key, and 12-13, 16-17 and 22-23 are the user and password of the market data, ETH RPC and
  // NFT proxies. Index 10, the proxy stage name, is not listed and shows [=test]. An option
  // inserted before one of these shifts the numbers behind it.
  const std::vector<std::size_t> credentials = {0, 1, 2,  3,  4,  5,  6,  7,
                                                8, 9, 12, 13, 16, 17, 22, 23};
  // Walks the whole option table, so an option wrongly treated as a credential fails as well as a
  // missed one.
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const bool expected = std::find(credentials.begin(), credentials.end(), i) != credentials.end();
    EXPECT_EQ(isCredentialOption(i), expected) << fieldSetters()[i].name;
  }
}

TEST(Help, WordWrapping) {
  struct Case {
    std::string text;
    std::int64_t width;
    std::string wrapped;
  };
  // The blank at a break is dropped: at width 5, "ab cd" fills the line and "ef" starts the next.
  // A word longer than the width is cut. CR LF inside the text becomes one blank; leading blanks
  // and inner tabs are kept, trailing blanks go. Width counts characters, not bytes: the last case
  // puts three two-byte letters, six bytes, on a line of width 3.
  const std::vector<Case> cases = {
      {"ab cd ef", 5, "ab cd|ef"},
      {"ab cdefghij", 4, "ab c|defg|hij"},  // a long word keeps the space before it
      {"abcdefgh", 4, "abcd|efgh"},
      {"a\r\nb", 10, "a b"},
      {"a \t b", 10, "a \t b"},
      {"a  ", 10, "a"},
      {"  a", 10, "  a"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9", 3,
       "\xc3\xa9\xc3\xa9\xc3\xa9|\xc3\xa9\xc3\xa9\xc3\xa9"},
  };
  for (const Case& c : cases) {
    // Passing | as the line end makes the breaks visible in the expected texts.
    EXPECT_EQ(wrapWords(c.text, c.width, "|"), c.wrapped) << c.text;
  }
}

}  // namespace
}  // namespace core::config
