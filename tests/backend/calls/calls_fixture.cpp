#include "calls_fixture.h"

#include <sstream>

#include "backend/lib_bindings.h"

namespace backend::testing {

void CallsTest::SetUp() {
  logtest::LogTest::SetUp();
  // Lowered to TRACE so that tests can count log lines of any level and search the console for
  // secrets that must not appear.
  core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
  standin_.start();
  dataFolder = makeDataFolder();
}

void CallsTest::TearDown() {
  standin_.stop();
  logtest::LogTest::TearDown();
}

JsonNode CallsTest::calls() {
  return JsonNode::parse(takeLibraryText(standin_calls()));
}

std::vector<std::string> CallsTest::arguments(const std::string& exportName, std::size_t index) {
  std::vector<std::string> out;
  for (const auto& call : calls()) {
    if (call["export"] != exportName) continue;
    const auto& value = call["args"].at(index);
    // A null argument becomes "<null>", which keeps it apart from an empty text.
    out.push_back(value.is_null() ? std::string("<null>") : value.get<std::string>());
  }
  return out;
}

std::vector<JsonNode> CallsTest::rpcRequests() {
  std::vector<JsonNode> out;
  for (const auto& text : arguments("CallPrivateRPC")) out.push_back(JsonNode::parse(text));
  return out;
}

// Pass calls().size() taken before an action as `first` to see only what that action sent; a
// `first` beyond the end gives an empty list.
std::vector<std::string> CallsTest::methodsFrom(std::size_t first) {
  std::vector<std::string> out;
  const JsonNode all = calls();
  for (std::size_t i = first; i < all.size(); ++i)
    if (all[i]["export"] == "CallPrivateRPC") out.push_back(all[i]["method"].get<std::string>());
  return out;
}

std::vector<JsonNode> CallsTest::paramsFrom(std::size_t first, const std::string& method) {
  std::vector<JsonNode> out;
  const JsonNode all = calls();
  for (std::size_t i = first; i < all.size(); ++i) {
    if (all[i]["export"] != "CallPrivateRPC" || all[i]["method"] != method) continue;
    // The first argument is the request as text, so it is parsed again to reach its params.
    out.push_back(JsonNode::parse(all[i]["args"][0].get<std::string>())["params"]);
  }
  return out;
}

std::vector<JsonNode> CallsTest::signals() {
  return standin_.takeSignals();
}

std::filesystem::path CallsTest::makeDataFolder() {
  return standin_.makeDataFolder("mirvok-calls-");
}

// The library must be initialised on the folder before the account is created in it.
void CallsTest::createProfileAndLogIn(const std::string& hashedPassword) {
  const JsonNode init = {{"dataDir", dataFolder.string()}};
  takeLibraryText(InitializeApplication(init.dump().c_str()));
  const JsonNode create = {{"rootDataDir", dataFolder.string() + "/"},
                           {"kdfIterations", 256000},
                           {"displayName", ""},
                           {"password", hashedPassword},
                           {"customizationColor", "primary"}};
  takeLibraryText(CreateAccountAndLogin(create.dump().c_str()));
  // Waits for the login signal and drops it, so that a test's next signals() holds only its own.
  signals();
}

std::vector<std::string> CallsTest::consoleLinesWith(const std::string& text) {
  std::istringstream lines(consoleText());
  std::vector<std::string> out;
  for (std::string line; std::getline(lines, line);)
    if (line.find(text) != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace backend::testing
