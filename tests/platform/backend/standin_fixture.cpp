#include "standin_fixture.h"

#include <openssl/sha.h>

#include "mirvok_quenlet.h"

namespace standin_test {

std::string take(char* text) {
  std::string copy = text == nullptr ? std::string() : std::string(text);
  Free(text);
  return copy;
}

Json takeJson(char* text) {
  return Json::parse(take(text));
}

std::string sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : digest) {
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
  take(CreateAccountAndLogin(request.dump().c_str()));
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
