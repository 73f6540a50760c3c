/*
 * Helpers and fixtures that drive the library through its C interface: requests are built as JSON,
 * sent as C strings, and the answers copied, freed and parsed. Signals come separately through
 * `standin_`, and reading them takes them, so helpers that read signals also use up those waiting
 * from earlier steps. The base fixture starts `standin_` and makes a data folder; the profile
 * fixture then initialises the library, creates a profile and drops the signals raised so far.
 */
#include "standin_fixture.h"

#include <openssl/sha.h>

#include <fstream>
#include <sstream>

#include "mirvok_quenlet.h"

namespace standin_test {

// Copies before freeing, so the result outlives the library's buffer. Null becomes an empty
// string.
std::string take(char* text) {
  std::string copy = text == nullptr ? std::string() : std::string(text);
  Free(text);
  return copy;
}

// Throws when the answer is not JSON, which includes a null one.
Json takeJson(char* text) {
  return Json::parse(take(text));
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : digest) {
    // High half first, so 0x0a becomes "0a" and the result has 64 digits.
    out.push_back(hex[byte >> 4]);
    out.push_back(hex[byte & 15]);
  }
  return out;
}

Json call(const std::string& method, Json params) {
  Json request = {{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}};
  return takeJson(CallPrivateRPC(request.dump().c_str()));
}

void createProfile(const std::filesystem::path& folder) {
  Json request = {{"rootDataDir", folder.string() + "/"},
                  {"kdfIterations", 256000},
                  {"displayName", ""},
                  {"password", "0xpw"},
                  {"customizationColor", "primary"}};
  // The answer is freed but not checked, so a failed creation shows only in later calls.
  take(CreateAccountAndLogin(request.dump().c_str()));
}

// The amount in is 10^15 in hexadecimal, 0.001 of a coin with 18 decimals.
Json routeRequest(const std::string& uuid, int sendType, const std::string& from, Json community) {
  const std::string native = "1-0x0000000000000000000000000000000000000000";
  return {{"uuid", uuid},
          {"sendType", sendType},
          {"addrFrom", from},
          {"addrTo", kRouteTo},
          {"amountIn", "0x38d7ea4c68000"},
          {"amountOut", "0x0"},
          {"tokenKey", native},
          {"tokenIDIsOwnerToken", false},
          {"toTokenKey", native},
          {"fromChainID", 1},
          {"toChainID", 1},
          {"gasFeeMode", 0},
          {"slippagePercentage", 0},
          {"communityRouteInputParams", std::move(community)}};
}

std::vector<std::string> StandinTest::sendRoute(const Json& route) {
  // One JSON element in braces would be the element itself, not an array of it.
  call("wallet_getSuggestedRoutesAsync", Json::array({route}));
  call("wallet_buildTransactionsFromRoute", Json::array({route["uuid"]}));
  std::vector<std::string> hashes;
  for (const auto& signal : signals())
    if (signal["type"] == "wallet.router.sign-transactions")
      for (const auto& hash : signal["event"]["signingDetails"]["hashes"]) hashes.push_back(hash);
  // An explicit object, so a route without hashes sends {} rather than null.
  Json signatures = Json::object();
  for (const auto& hash : hashes)
    signatures[hash] = {{"r", std::string(64, '1')}, {"s", std::string(64, '2')}, {"v", "01"}};
  const Json sent = call("wallet_sendRouterTransactionsWithSignatures",
                         {{{"uuid", route["uuid"]}, {"signatures", signatures}}});
  // EXPECT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_FALSE(sent.contains("error")) << sent.dump();
  return hashes;
}

// Needs a logged-in profile, whose public key becomes the member entry.
void StandinTest::ownCommunity(const std::string& id) {
  const std::string own = call("settings_getSettings")["result"]["public-key"];
  Json community = {
      {"id", id}, {"name", "Owned"}, {"joined", true}, {"memberRole", 1}, {"isControlNode", true}};
  community["members"][own] = {{"roles", {1}}};
  const Json seed = {{"communities", Json::array({community})}};
  ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
}

void StandinTest::SetUp() {
  standin_.start();
  dataFolder = makeFolder();
}

void StandinTest::TearDown() {
  standin_.stop();
}

std::filesystem::path StandinTest::makeFolder() {
  return standin_.makeDataFolder("standin-");
}

Json StandinTest::initialize(const std::filesystem::path& folder) {
  // An empty path stands for the fixture's own folder.
  Json request = {{"dataDir", (folder.empty() ? dataFolder : folder).string()}};
  return takeJson(InitializeApplication(request.dump().c_str()));
}

std::vector<Json> StandinTest::signals() {
  return standin_.takeSignals();
}

void StandinProfileTest::SetUp() {
  StandinTest::SetUp();
  initialize();
  createProfile(dataFolder);
  signals();
}

}  // namespace standin_test
