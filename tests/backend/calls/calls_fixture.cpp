#include "calls_fixture.h"

#include <stdlib.h>

#include <mutex>
#include <sstream>

#include "backend/lib_bindings.h"

namespace backend::testing {

namespace {
std::mutex signalMutex;
std::vector<std::string> received;

void onSignal(const char* text) {
  std::lock_guard lock(signalMutex);
  received.emplace_back(text);
}
}  // namespace

void CallsTest::SetUp() {
  logtest::LogTest::SetUp();
  core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
  standin_reset();
  {
    std::lock_guard lock(signalMutex);
    received.clear();
  }
  SetSignalEventCallback(onSignal);
  dataFolder = makeDataFolder();
}

void CallsTest::TearDown() {
  standin_wait_idle();
  SetSignalEventCallback(nullptr);
  standin_reset();
  for (const auto& folder : folders_) std::filesystem::remove_all(folder.parent_path());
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
    out.push_back(value.is_null() ? std::string("<null>") : value.get<std::string>());
  }
  return out;
}

std::vector<JsonNode> CallsTest::rpcRequests() {
  std::vector<JsonNode> out;
  for (const auto& text : arguments("CallPrivateRPC")) out.push_back(JsonNode::parse(text));
  return out;
}

std::vector<JsonNode> CallsTest::signals() {
  standin_wait_idle();
  std::lock_guard lock(signalMutex);
  std::vector<JsonNode> out;
  for (const auto& text : received) out.push_back(JsonNode::parse(text));
  received.clear();
  return out;
}

std::filesystem::path CallsTest::makeDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mirvok-calls-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  auto folder = std::filesystem::path(pattern) / "data";
  folders_.push_back(folder);
  return folder;
}

std::vector<std::string> CallsTest::consoleLinesWith(const std::string& text) {
  std::istringstream lines(consoleText());
  std::vector<std::string> out;
  for (std::string line; std::getline(lines, line);)
    if (line.find(text) != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace backend::testing
