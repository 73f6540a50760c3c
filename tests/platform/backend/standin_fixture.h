#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "libmirvok.h"
#include "support/standin_session.h"

namespace standin_test {

using Json = nlohmann::ordered_json;

// Takes a text returned by the library and frees it.
std::string take(char* text);
Json takeJson(char* text);

// A file's bytes ("" when it cannot be read).
std::string fileBytes(const std::filesystem::path& path);

// The lower-case hexadecimal SHA-256 of a text, as the stand-in names its files.
std::string sha256Hex(const std::string& text);

// One JSON-RPC call; the whole reply.
Json call(const std::string& method, Json params = Json::array());
// Creates a profile in `folder` and logs into it (the login signal follows).
void createProfile(const std::filesystem::path& folder);
// The route input parameters of a send of that type from `from` (a little ETH on chain 1 to
// kRouteTo; a community send with its parameters).
inline constexpr const char* kRouteTo = "0x00000000000000000000000000000000000000bb";
Json routeRequest(const std::string& uuid, int sendType, const std::string& from,
                  Json community = nullptr);

// A fresh data folder per test; signals collected from the library's thread.
class StandinTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Initialises the library on `folder` (default: the test's own folder).
  Json initialize(const std::filesystem::path& folder = {});
  // Waits for the library's thread and returns the signals it delivered.
  std::vector<Json> signals();
  std::filesystem::path makeFolder();
  // The route asked for, built and sent with well-formed signatures; its transaction hashes.
  std::vector<std::string> sendRoute(const Json& route);
  // A community of that id the logged-in profile owns (and is the control node of), seeded.
  void ownCommunity(const std::string& id);

  std::filesystem::path dataFolder;

 private:
  test_support::StandinSession standin_;
};

// A fresh data folder with a profile created and logged into; the login's signals taken.
class StandinProfileTest : public StandinTest {
 protected:
  void SetUp() override;
};

}  // namespace standin_test
