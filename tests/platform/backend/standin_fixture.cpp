#include "standin_fixture.h"

#include <stdlib.h>

#include <mutex>

#include "mirvok_quenlet.h"

namespace standin_test {

namespace {
std::mutex signalMutex;
std::vector<std::string> received;

void onSignal(const char* text) {
  std::lock_guard lock(signalMutex);
  received.emplace_back(text);
}
}  // namespace

std::string take(char* text) {
  std::string copy = text == nullptr ? std::string() : std::string(text);
  Free(text);
  return copy;
}

Json takeJson(char* text) {
  return Json::parse(take(text));
}

void StandinTest::SetUp() {
  standin_reset();
  {
    std::lock_guard lock(signalMutex);
    received.clear();
  }
  SetSignalEventCallback(onSignal);
  dataFolder = makeFolder();
}

void StandinTest::TearDown() {
  standin_wait_idle();
  SetSignalEventCallback(nullptr);
  standin_reset();
  for (const auto& folder : folders_) std::filesystem::remove_all(folder);
}

std::filesystem::path StandinTest::makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "standin-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  folders_.emplace_back(made);
  return std::filesystem::path(made) / "data";
}

Json StandinTest::initialize(const std::filesystem::path& folder) {
  Json request = {{"dataDir", (folder.empty() ? dataFolder : folder).string()}};
  return takeJson(InitializeApplication(request.dump().c_str()));
}

std::vector<Json> StandinTest::signals() {
  standin_wait_idle();
  std::lock_guard lock(signalMutex);
  std::vector<Json> out;
  for (const auto& text : received) out.push_back(Json::parse(text));
  received.clear();
  return out;
}

}  // namespace standin_test
