/*
 * Turns the request records for creating, restoring and logging into a profile into JSON objects,
 * and fills their wallet and local API parts from the program's options. The request writers reuse
 * the smaller ones in two ways: the API settings and the crop rectangle become nested objects,
 * while the wallet credentials and intervals are copied flat into the top level. A restore is a
 * create request, flattened in the same way, with a mnemonic and perhaps card keys added. The
 * writers keep no state; the log level and API defaults read the published configuration, and the
 * API defaults may also open a TCP connection to see whether a port is taken.
 */
#include "backend/account_requests.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "core/config/runtime_values.h"
#include "core/error.h"

namespace backend {

namespace {

// Appends every member of `from` to `into`, in order.
void appendMembers(JsonNode& into, const JsonNode& from) {
  // A key already in `into` takes the value from `from`, so a record appended later wins over
  // members written before it. The writers below rely on their key names being distinct.
  for (const auto& [key, value] : from.items()) into[key] = value;
}

// Becomes the nested "quenlet" object of a restore. The id is spelled "keyUID" here but "keyUid"
// in the login request, so the two spellings must not be unified.
JsonNode quenletToJson(const QuenletAccountData& data) {
  JsonNode out = JsonNode::object();
  out["keyUID"] = data.keyUID;
  out["address"] = data.address;
  out["whisperPrivateKey"] = data.whisperPrivateKey;
  out["whisperPublicKey"] = data.whisperPublicKey;
  out["whisperAddress"] = data.whisperAddress;
  out["walletPublicKey"] = data.walletPublicKey;
  out["walletAddress"] = data.walletAddress;
  out["walletRootAddress"] = data.walletRootAddress;
  out["eip1581Address"] = data.eip1581Address;
  out["encryptionPublicKey"] = data.encryptionPublicKey;
  out["walletXPub"] = data.walletXPub;
  out["coldWallet"] = data.coldWallet;
  return out;
}

// A whole text of decimal digits with an optional sign; anything else is 0.
std::int64_t intervalValue(std::string_view text) {
  // std::from_chars accepts a minus but not a plus, so the plus goes first: "+60" is read as 60.
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text, so "60s" gives 0 rather than 60. A number too large for
  // 64 bits sets the error and gives 0 as well.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}

// Closes the socket on every way out.
struct Socket {
  // A negative value means no socket is held, and the destructor then closes nothing. Copying the
  // struct does not duplicate the descriptor, so one holder must give it up, as isPortInUse does.
  int fd;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

JsonNode cropRectangleToJson(const ImageCropRectangle& rectangle) {
  JsonNode out = JsonNode::object();
  out["ax"] = rectangle.ax;
  out["ay"] = rectangle.ay;
  out["bx"] = rectangle.bx;
  out["by"] = rectangle.by;
  return out;
}

// Both the create and the login request place this object under "apiConfig". The hosts and ports
// are written even when their server is disabled.
JsonNode apiConfigToJson(const ApiConfig& config) {
  JsonNode out = JsonNode::object();
  out["apiModules"] = config.apiModules;
  out["connectorEnabled"] = config.connectorEnabled;
  out["httpEnabled"] = config.httpEnabled;
  out["httpHost"] = config.httpHost;
  out["httpPort"] = config.httpPort;
  out["wsEnabled"] = config.wsEnabled;
  out["wsHost"] = config.wsHost;
  out["wsPort"] = config.wsPort;
  return out;
}

// The request writers merge these members into their own top level, so the backend gets
// "poktToken" beside "password", not inside a nested object. The field table in the header nests
// the same record instead, so a new credential has to be added in both places.
JsonNode walletSecretsConfigToJson(const WalletSecretsConfig& config) {
  JsonNode out = JsonNode::object();
  out["poktToken"] = config.poktToken;
  out["infuraToken"] = config.infuraToken;
  out["infuraSecret"] = config.infuraSecret;
  out["openseaApiKey"] = config.openseaApiKey;
  out["raribleMainnetApiKey"] = config.raribleMainnetApiKey;
  out["raribleTestnetApiKey"] = config.raribleTestnetApiKey;
  out["alchemyApiKey"] = config.alchemyApiKey;
  out["mirvokProxyStageName"] = config.mirvokProxyStageName;
  out["marketDataProxyUrl"] = config.marketDataProxyUrl;
  out["marketDataProxyUser"] = config.marketDataProxyUser;
  out["marketDataProxyPassword"] = config.marketDataProxyPassword;
  out["ethRpcProxyUser"] = config.ethRpcProxyUser;
  out["ethRpcProxyPassword"] = config.ethRpcProxyPassword;
  out["ethRpcProxyUrl"] = config.ethRpcProxyUrl;
  out["ethRpcProxyUsePuzzleAuth"] = config.ethRpcProxyUsePuzzleAuth;
  out["nftProxyUrl"] = config.nftProxyUrl;
  out["nftProxyStageName"] = config.nftProxyStageName;
  out["nftProxyUser"] = config.nftProxyUser;
  out["nftProxyPassword"] = config.nftProxyPassword;
  out["nftProxyUsePuzzleAuth"] = config.nftProxyUsePuzzleAuth;
  return out;
}

JsonNode walletConfigToJson(const WalletConfig& config) {
  JsonNode out = JsonNode::object();
  out["tokensListsAutoRefreshInterval"] = config.tokensListsAutoRefreshInterval;
  out["tokensListsAutoRefreshCheckInterval"] = config.tokensListsAutoRefreshCheckInterval;
  out["marketDataFullDataRefreshInterval"] = config.marketDataFullDataRefreshInterval;
  out["marketDataPriceRefreshInterval"] = config.marketDataPriceRefreshInterval;
  return out;
}

// Starts with the members that are always present, then the optional ones, then the flattened
// wallet records. Unlike the header's field table, which gives null for an unset optional, this
// form leaves the key out.
JsonNode createAccountRequestToJson(const CreateAccountRequest& request) {
  JsonNode out = JsonNode::object();
  out["rootDataDir"] = request.rootDataDir;
  out["kdfIterations"] = request.kdfIterations;
  out["deviceName"] = request.deviceName;
  out["displayName"] = request.displayName;
  out["password"] = request.password;
  out["imagePath"] = request.imagePath;
  out["imageCropRectangle"] = cropRectangleToJson(request.imageCropRectangle);
  out["customizationColor"] = request.customizationColor;
  out["emoji"] = request.emoji;
  out["tevuV2Fleet"] = request.tevuV2Fleet;
  out["tevuV2LightClient"] = request.tevuV2LightClient;
  out["logFilePath"] = request.logFilePath;
  out["logEnabled"] = request.logEnabled;
  out["previewPrivacy"] = request.previewPrivacy;
  out["autoRefreshTokensEnabled"] = request.autoRefreshTokensEnabled;
  out["upstreamConfig"] = request.upstreamConfig;
  out["quenletInstanceUID"] = request.quenletInstanceUID;
  out["quenletPairingDataFile"] = request.quenletPairingDataFile;
  out["apiConfig"] = apiConfigToJson(request.apiConfig);
  out["tevuV2EnableStoreConfirmationForMessagesSent"] =
      request.tevuV2EnableStoreConfirmationForMessagesSent;
  out["tevuV2EnableMissingMessageVerification"] = request.tevuV2EnableMissingMessageVerification;
  out["thirdpartyServicesEnabled"] = request.thirdpartyServicesEnabled;

  // The test is whether a value is set, not what it is: torrentConfigEnabled holding false is
  // still written as false, and an empty log level is still written as an empty text.
  if (request.logLevel) out["logLevel"] = *request.logLevel;
  if (request.tevuV2Nameserver) out["tevuV2Nameserver"] = *request.tevuV2Nameserver;
  if (request.verifyTransactionURL) out["verifyTransactionURL"] = *request.verifyTransactionURL;
  if (request.verifyENSURL) out["verifyENSURL"] = *request.verifyENSURL;
  if (request.verifyENSContractAddress)
    out["verifyENSContractAddress"] = *request.verifyENSContractAddress;
  if (request.verifyTransactionChainID)
    out["verifyTransactionChainID"] = *request.verifyTransactionChainID;
  // Unsigned, so a value above 2^63 - 1 is still written as plain digits.
  if (request.networkID) out["networkID"] = *request.networkID;
  if (request.torrentConfigEnabled) out["torrentConfigEnabled"] = *request.torrentConfigEnabled;
  if (request.torrentConfigPort) out["torrentConfigPort"] = *request.torrentConfigPort;

  // The wallet members are spread into the request itself; their names match none of the keys
  // written above, so nothing is replaced.
  appendMembers(out, walletSecretsConfigToJson(request.walletSecretsConfig));
  appendMembers(out, walletConfigToJson(request.walletConfig));
  return out;
}

// The create request's members land beside "mnemonic", not under a key of their own. Without a
// card the "quenlet" key is absent rather than null.
JsonNode restoreAccountRequestToJson(const RestoreAccountRequest& request) {
  JsonNode out = JsonNode::object();
  out["mnemonic"] = request.mnemonic;
  if (request.quenlet) out["quenlet"] = quenletToJson(*request.quenlet);
  appendMembers(out, createAccountRequestToJson(request.createAccountRequest));
  return out;
}

// Nothing is optional here: a field left at its default goes out as an empty text, 0 or false. The
// mnemonic and the card's private key are therefore present as keys in a plain password login too.
JsonNode loginAccountRequestToJson(const LoginAccountRequest& request) {
  JsonNode out = JsonNode::object();
  out["password"] = request.password;
  out["keyUid"] = request.keyUid;
  out["kdfIterations"] = request.kdfIterations;
  out["runtimeLogLevel"] = request.runtimeLogLevel;
  out["tevuV2Nameserver"] = request.tevuV2Nameserver;
  out["bandwidthStatsEnabled"] = request.bandwidthStatsEnabled;
  out["quenletWhisperPrivateKey"] = request.quenletWhisperPrivateKey;
  out["mnemonic"] = request.mnemonic;
  out["apiConfig"] = apiConfigToJson(request.apiConfig);
  out["walletConnectProjectID"] = request.walletConnectProjectID;
  appendMembers(out, walletSecretsConfigToJson(request.walletSecretsConfig));
  appendMembers(out, walletConfigToJson(request.walletConfig));
  return out;
}

// The comparison is case-sensitive, so "trace" passes through unchanged, as does a level unknown
// here.
std::string backendLogLevel(std::string_view level) {
  return level == "TRACE" ? std::string("DEBUG") : std::string(level);
}

std::string runtimeLogLevel() {
  return core::config::isLogLevelSetByUser() ? backendLogLevel(core::config::published().logLevel)
                                             : std::string();
}

// A field-by-field copy; the one name that differs is infuraSecret, which comes from
// infuraTokenSecret. A credential missing here would reach the backend as its default, without any
// error.
WalletSecretsConfig walletSecretsConfigFromOptions(const core::config::RuntimeConfig& options) {
  WalletSecretsConfig config;
  config.poktToken = options.poktToken;
  config.infuraToken = options.infuraToken;
  config.infuraSecret = options.infuraTokenSecret;
  config.openseaApiKey = options.openseaApiKey;
  config.raribleMainnetApiKey = options.raribleMainnetApiKey;
  config.raribleTestnetApiKey = options.raribleTestnetApiKey;
  config.alchemyApiKey = options.alchemyApiKey;
  config.mirvokProxyStageName = options.mirvokProxyStageName;
  config.marketDataProxyUrl = options.marketDataProxyUrl;
  config.marketDataProxyUser = options.marketDataProxyUser;
  config.marketDataProxyPassword = options.marketDataProxyPassword;
  config.ethRpcProxyUser = options.ethRpcProxyUser;
  config.ethRpcProxyPassword = options.ethRpcProxyPassword;
  config.ethRpcProxyUrl = options.ethRpcProxyUrl;
  config.ethRpcProxyUsePuzzleAuth = options.ethRpcProxyUsePuzzleAuth;
  config.nftProxyUrl = options.nftProxyUrl;
  config.nftProxyStageName = options.nftProxyStageName;
  config.nftProxyUser = options.nftProxyUser;
  config.nftProxyPassword = options.nftProxyPassword;
  config.nftProxyUsePuzzleAuth = options.nftProxyUsePuzzleAuth;
  return config;
}

// The options hold these two intervals as text, so they are parsed: "300" gives 300, while "5m"
// gives 0.
WalletConfig walletConfigFromOptions(const core::config::RuntimeConfig& options) {
  WalletConfig config;
  config.marketDataFullDataRefreshInterval = intervalValue(options.marketDataFullRefreshInterval);
  config.marketDataPriceRefreshInterval = intervalValue(options.marketDataPricesRefreshInterval);
  return config;
}

// Overwrites each field of `config`. An OSError from the port probe passes to the caller and
// leaves the record partly filled, since the fields are set in order.
void defaultApiConfig(ApiConfig& config, std::int64_t httpPort, std::int64_t wsPort) {
  const auto& options = core::config::published();
  config.apiModules = "connector";
  config.connectorEnabled = true;
  // The option stands first so that && skips the probe, and the connection it makes, when the
  // server is off. With 8545 already answering, httpEnabled becomes false while httpPort stays
  // 8545.
  config.httpEnabled = options.httpApiEnabled && !isPortInUse(httpPort);
  config.httpHost = "127.0.0.1";
  config.httpPort = httpPort;
  config.wsEnabled = options.wsApiEnabled && !isPortInUse(wsPort);
  config.wsHost = "127.0.0.1";
  config.wsPort = wsPort;
}

// Tries a real connection to each address of "localhost" until one accepts. The hints ask for IPv4
// stream addresses, matching the sockets made here.
bool isPortInUse(std::int64_t port) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  // The socket is made before the name is resolved: failing to make one is
  // the caller's error, everything after it only means "free".
  Socket probe{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  // errno is read at once, before another call can change it. The throw happens before the address
  // list exists, so there is nothing else to release.
  if (probe.fd < 0) throw core::OSError(std::strerror(errno));

  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  // A name or service that does not resolve counts as a free port, not as an error.
  if (::getaddrinfo("localhost", service.c_str(), &hints, &found) != 0) return false;
  bool accepted = false;
  for (addrinfo* address = found; address != nullptr && !accepted; address = address->ai_next) {
    // A socket whose connect failed is not reused.
    Socket attempt{probe.fd >= 0 ? probe.fd : ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    // `attempt` now owns the descriptor; without this reset both destructors would close it. It
    // also makes the next pass open a new socket. With two addresses, the first uses the probe's
    // socket and the second a fresh one.
    probe.fd = -1;
    // Leaves the loop rather than the function, so the address list is still freed and the answer
    // is false.
    if (attempt.fd < 0) break;
    // The connection itself is of no use: `attempt` closes it at the end of this pass, whether or
    // not it was accepted.
    accepted = ::connect(attempt.fd, address->ai_addr, address->ai_addrlen) == 0;
  }
  ::freeaddrinfo(found);
  return accepted;
}

}  // namespace backend
