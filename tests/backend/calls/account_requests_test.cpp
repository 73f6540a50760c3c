/*
 * Checks the JSON that the account requests turn into and the values that feed them from the run's
 * options. One filled create request serves the create and restore tests, and the expected text is
 * assembled from shared fragments and compared as a whole string, so member order matters as much
 * as content. The API configuration tests open real loopback sockets to see when a port is probed.
 * They also publish options for the whole process, so each such test that changes them finishes by
 * publishing an empty set.
 */
#include "backend/account_requests.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <limits>

#include "calls_fixture.h"
#include "core/config/fake_process.h"
#include "core/config/runtime_values.h"

namespace backend::testing {
namespace {

// Leaves the optional members unset, so the result is the smallest create request; tests add
// optionals to their own copy. Fields not assigned here, such as logEnabled and
// thirdpartyServicesEnabled, show up in the expected JSON with their defaults.
CreateAccountRequest filledCreateRequest() {
  CreateAccountRequest r;
  r.rootDataDir = "/d/data/";
  r.kdfIterations = 256000;
  r.deviceName = "dev";
  r.displayName = "Ann";
  r.password = "0xhash";
  r.imagePath = "/img.png";
  r.imageCropRectangle = {1, 2, 3, 4};
  r.customizationColor = "primary";
  r.emoji = "e";
  r.tevuV2Fleet = "fleet";
  r.tevuV2LightClient = true;
  r.tevuV2EnableStoreConfirmationForMessagesSent = true;
  r.tevuV2EnableMissingMessageVerification = true;
  r.logFilePath = "";
  r.previewPrivacy = true;
  r.autoRefreshTokensEnabled = true;
  r.upstreamConfig = "up";
  r.quenletInstanceUID = "iuid";
  r.quenletPairingDataFile = "/d/data/quenlet/pairings.json";
  // Filled by position: modules, connector switch, then switch, host and port for HTTP and the
  // same three for WebSocket. Reordering the struct's fields would shift these values.
  r.apiConfig = {"connector", true, false, "127.0.0.1", 8545, true, "127.0.0.1", 8586};
  r.walletSecretsConfig.poktToken = "p";
  r.walletSecretsConfig.infuraSecret = "is";
  r.walletSecretsConfig.ethRpcProxyUsePuzzleAuth = true;
  r.walletConfig = {0, 0, 60, 30};
  return r;
}

// A bare member without outer braces, so that it can be placed in the middle of both the create
// and the login text.
constexpr const char* apiJson =
    R"("apiConfig":{"apiModules":"connector","connectorEnabled":true,"httpEnabled":false,)"
    R"("httpHost":"127.0.0.1","httpPort":8545,"wsEnabled":true,"wsHost":"127.0.0.1","wsPort":8586})";

// These members sit at the top level of the request, not inside an object of their own; the last
// four come from the wallet configuration and the others from the secrets.
constexpr const char* secretsAndWalletJson =
    R"("poktToken":"p","infuraToken":"","infuraSecret":"is","openseaApiKey":"","raribleMainnetApiKey":"",)"
    R"("raribleTestnetApiKey":"","alchemyApiKey":"","mirvokProxyStageName":"","marketDataProxyUrl":"",)"
    R"("marketDataProxyUser":"","marketDataProxyPassword":"","ethRpcProxyUser":"","ethRpcProxyPassword":"",)"
    R"("ethRpcProxyUrl":"","ethRpcProxyUsePuzzleAuth":true,"nftProxyUrl":"","nftProxyStageName":"",)"
    R"("nftProxyUser":"","nftProxyPassword":"","nftProxyUsePuzzleAuth":false,)"
    R"("tokensListsAutoRefreshInterval":0,"tokensListsAutoRefreshCheckInterval":0,)"
    R"("marketDataFullDataRefreshInterval":60,"marketDataPriceRefreshInterval":30)";

// Opens the object but does not close it. Callers append any optional members, then the secrets
// and wallet members, then the closing brace.
std::string createJsonCore() {
  return std::string(
             R"({"rootDataDir":"/d/data/","kdfIterations":256000,"deviceName":"dev","displayName":"Ann",)") +
         R"("password":"0xhash","imagePath":"/img.png","imageCropRectangle":{"ax":1,"ay":2,"bx":3,"by":4},)" +
         R"("customizationColor":"primary","emoji":"e","tevuV2Fleet":"fleet","tevuV2LightClient":true,)" +
         R"("logFilePath":"","logEnabled":false,"previewPrivacy":true,"autoRefreshTokensEnabled":true,)" +
         R"("upstreamConfig":"up","quenletInstanceUID":"iuid",)" +
         R"("quenletPairingDataFile":"/d/data/quenlet/pairings.json",)" + apiJson +
         R"(,"tevuV2EnableStoreConfirmationForMessagesSent":true,"tevuV2EnableMissingMessageVerification":true,)" +
         R"("thirdpartyServicesEnabled":false)";
}

TEST(AccountRequests, CreateRequestWithoutOptionalsHasEveryMemberInOrder) {
  JsonNode json = createAccountRequestToJson(filledCreateRequest());
  // 22 members from the core text, 20 secrets and 4 wallet values, 46 in all; the nested apiConfig
  // and crop rectangle count as one each. A new member means changing this sum and the matching
  // fragment.
  EXPECT_EQ(json.size(), 22u + 20u + 4u);
  EXPECT_EQ(json.dump(), createJsonCore() + "," + secretsAndWalletJson + "}");
}

TEST(AccountRequests, OptionalMembersFollowInTheirOrder) {
  // The optionals are assigned in a mixed order on purpose of the check below: the output order
  // comes from the serialiser, not from the order of assignment.
  CreateAccountRequest r = filledCreateRequest();
  r.torrentConfigPort = 9025;
  // The largest 64-bit value shows that the number is written as unsigned; passed through a signed
  // type it would come out as -1.
  r.networkID = std::numeric_limits<std::uint64_t>::max();
  r.logLevel = "INFO";
  // Being set is what counts, not being true: an optional holding false is still written.
  r.torrentConfigEnabled = false;
  r.verifyTransactionChainID = 5;
  r.tevuV2Nameserver = "ns";
  r.verifyENSURL = "ens";
  r.verifyTransactionURL = "tx";
  r.verifyENSContractAddress = "0xc";
  EXPECT_EQ(
      createAccountRequestToJson(r).dump(),
      createJsonCore() +
          R"(,"logLevel":"INFO","tevuV2Nameserver":"ns","verifyTransactionURL":"tx","verifyENSURL":"ens",)" +
          R"("verifyENSContractAddress":"0xc","verifyTransactionChainID":5,)" +
          R"("networkID":18446744073709551615,"torrentConfigEnabled":false,"torrentConfigPort":9025,)" +
          secretsAndWalletJson + "}");
}

TEST(AccountRequests, RestoreStartsWithThePhraseAndCarriesCardDataOnlyWhenGiven) {
  RestoreAccountRequest restore;
  restore.mnemonic = "w1 w2";
  restore.createAccountRequest = filledCreateRequest();
  std::string plain = restoreAccountRequestToJson(restore).dump();
  // substr(1) drops the core's opening brace, because the phrase has to come first in the same
  // object.
  EXPECT_EQ(plain, R"({"mnemonic":"w1 w2",)" + createJsonCore().substr(1) + "," +
                       secretsAndWalletJson + "}");

  // The card data is held by a shared pointer, and the plain text above shows that a null one adds
  // no member. The twelve values are given by position in the order of the JSON names below.
  restore.quenlet = std::make_shared<QuenletAccountData>(QuenletAccountData{
      "k", "a", "wpk", "wpub", "wa", "wlp", "wla", "wra", "e", "enc", "xpub", "cold"});
  JsonNode withCard = restoreAccountRequestToJson(restore);
  EXPECT_EQ(withCard.begin().key(), "mnemonic");
  EXPECT_EQ(
      withCard["quenlet"].dump(),
      R"({"keyUID":"k","address":"a","whisperPrivateKey":"wpk","whisperPublicKey":"wpub",)"
      R"("whisperAddress":"wa","walletPublicKey":"wlp","walletAddress":"wla","walletRootAddress":"wra",)"
      R"("eip1581Address":"e","encryptionPublicKey":"enc","walletXPub":"xpub","coldWallet":"cold"})");
  // Card data goes directly after the phrase, ahead of the create request's members.
  EXPECT_EQ(std::next(withCard.begin()).key(), "quenlet");
  EXPECT_FALSE(withCard.contains("walletSecretsConfig"));
  EXPECT_FALSE(withCard.contains("walletConfig"));
}

TEST(AccountRequests, LoginRequestMembersInOrder) {
  // Login shares the API, secrets and wallet fragments with create but has its own leading
  // members. Note the spelling keyUid here against keyUID in the card data; the names are compared
  // exactly.
  LoginAccountRequest login;
  login.password = "0xhash";
  login.keyUid = "0xk";
  login.kdfIterations = 3200;
  login.runtimeLogLevel = "";
  login.quenletWhisperPrivateKey = "";
  login.mnemonic = "";
  login.walletSecretsConfig.poktToken = "p";
  login.walletSecretsConfig.infuraSecret = "is";
  login.walletSecretsConfig.ethRpcProxyUsePuzzleAuth = true;
  login.walletConfig = {0, 0, 60, 30};
  login.apiConfig = {"connector", true, false, "127.0.0.1", 8545, true, "127.0.0.1", 8586};
  login.walletConnectProjectID = "abc";
  EXPECT_EQ(
      loginAccountRequestToJson(login).dump(),
      std::string(
          R"({"password":"0xhash","keyUid":"0xk","kdfIterations":3200,"runtimeLogLevel":"",)") +
          R"("tevuV2Nameserver":"","bandwidthStatsEnabled":false,"quenletWhisperPrivateKey":"",)" +
          R"("mnemonic":"",)" + apiJson + R"(,"walletConnectProjectID":"abc",)" +
          secretsAndWalletJson + "}");
}

TEST(AccountRequests, BackendLogLevel) {
  // Only the exact text "TRACE" is mapped to "DEBUG"; other text, including lower-case "trace",
  // passes through unchanged.
  EXPECT_EQ(backendLogLevel("TRACE"), "DEBUG");
  EXPECT_EQ(backendLogLevel("trace"), "trace");
  EXPECT_EQ(backendLogLevel("INFO"), "INFO");
  EXPECT_EQ(backendLogLevel(""), "");
}

TEST(AccountRequests, ConfigurationFromOptions) {
  core::config::RuntimeConfig options;
  options.infuraTokenSecret = "secret";
  options.nftProxyUsePuzzleAuth = true;
  // The whole text has to be an integer that fits 64 bits. A sign is accepted, so "+7" gives 7 and
  // "-5" stays negative, but "12x" gives 0 rather than 12, and so does the twenty-digit number,
  // which is out of range.
  struct Case {
    const char* text;
    std::int64_t value;
  } intervals[] = {{"60", 60}, {"+7", 7},  {"-5", -5}, {"", 0},
                   {"abc", 0}, {"12x", 0}, {"1.5", 0}, {"99999999999999999999", 0}};
  for (const auto& c : intervals) {
    options.marketDataFullRefreshInterval = c.text;
    options.marketDataPricesRefreshInterval = c.text;
    WalletConfig wallet = walletConfigFromOptions(options);
    EXPECT_EQ(wallet.marketDataFullDataRefreshInterval, c.value) << c.text;
    EXPECT_EQ(wallet.marketDataPriceRefreshInterval, c.value) << c.text;
    // The token list intervals are not taken from these two options and stay 0.
    EXPECT_EQ(wallet.tokensListsAutoRefreshInterval, 0);
  }
  WalletSecretsConfig secrets = walletSecretsConfigFromOptions(options);
  EXPECT_EQ(secrets.infuraSecret, "secret");
  EXPECT_TRUE(secrets.nftProxyUsePuzzleAuth);
}

// A listener on an ephemeral port of 127.0.0.1.
struct Listener {
  Listener() {
    // Non-blocking, so that accept in wasProbed returns at once when no connection is waiting
    // instead of hanging the test.
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd, 8), 0);
    // The address was bound with port 0, which lets the system pick one; getsockname reads back
    // the choice, in network byte order.
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~Listener() { ::close(fd); }
  // Whether a connection attempt reached the listener.
  bool wasProbed() {
    // Takes one waiting connection off the queue, so a probe is reported once and a later call
    // tells only of newer ones.
    int accepted = ::accept(fd, nullptr, nullptr);
    if (accepted < 0) return false;
    ::close(accepted);
    return true;
  }
  int fd = -1;
  int port = 0;
};

// A port that nothing listens on (the listener is closed again).
int freePort() {
  // The port number is copied out before the destructor closes the socket.
  Listener listener;
  return listener.port;
}

// Replaces the options of the whole process, so the values last beyond the calling test until they
// are published again.
void publishOptions(std::vector<std::string> args) {
  core::config::testing::FakeProcess process;
  core::config::initRuntimeConfig(process.context(std::move(args)));
}

TEST(ApiConfigTest, EnabledOnlyWhenTheOptionIsOnAndThePortIsFree) {
  publishOptions({"--HTTP_API=true", "--WS_API=true"});
  Listener busy;
  const int free = freePort();
  ApiConfig config;
  // Both options are on, so the ports decide: the busy one turns HTTP off and the free one leaves
  // WebSocket on.
  defaultApiConfig(config, busy.port, free);
  EXPECT_FALSE(config.httpEnabled);
  EXPECT_TRUE(config.wsEnabled);
  // This also empties the listener's queue, which the check after the second call depends on.
  EXPECT_TRUE(busy.wasProbed());
  EXPECT_EQ(config.apiModules, "connector");
  EXPECT_TRUE(config.connectorEnabled);

  publishOptions({"--HTTP_API=false", "--WS_API=false"});
  // With the options off the ports are not even tried, so the listener sees no connection. The
  // port numbers are still stored and appear in the JSON although both servers are disabled.
  defaultApiConfig(config, busy.port, busy.port);
  EXPECT_FALSE(config.httpEnabled);
  EXPECT_FALSE(config.wsEnabled);
  EXPECT_FALSE(busy.wasProbed());
  EXPECT_EQ(apiConfigToJson(config).dump(),
            "{\"apiModules\":\"connector\",\"connectorEnabled\":true,\"httpEnabled\":false,"
            "\"httpHost\":\"127.0.0.1\",\"httpPort\":" +
                std::to_string(busy.port) +
                ",\"wsEnabled\":false,\"wsHost\":\"127.0.0.1\",\"wsPort\":" +
                std::to_string(busy.port) + "}");

  // The fixed ports when the caller names none.
  defaultApiConfig(config);
  EXPECT_EQ(config.httpPort, 8545);
  EXPECT_EQ(config.wsPort, 8586);
  publishOptions({});
}

TEST(ApiConfigTest, RuntimeLogLevelOnlyWhenTheUserChoseOne) {
  publishOptions({});
  EXPECT_EQ(runtimeLogLevel(), "");
  publishOptions({"--LOG_LEVEL=TRACE"});
  // The chosen level goes through the same mapping as backendLogLevel: upper-case TRACE becomes
  // DEBUG and lower-case trace is kept. Both spellings of the option name are accepted.
  EXPECT_EQ(runtimeLogLevel(), "DEBUG");
  publishOptions({"--log-level=trace"});
  EXPECT_EQ(runtimeLogLevel(), "trace");
  publishOptions({});
}

TEST(ApiConfigTest, PortProbe) {
  // The listener has to stay in scope during the first check, since its destructor frees the port.
  Listener busy;
  EXPECT_TRUE(isPortInUse(busy.port));
  EXPECT_FALSE(isPortInUse(freePort()));
}

}  // namespace
}  // namespace backend::testing
