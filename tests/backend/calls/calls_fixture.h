#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "core/logging/log_fixture.h"
#include "libmirvok.h"
#include "support/standin_session.h"

namespace backend::testing {

using core::json::JsonNode;

// The stand-in reset, a fresh data folder, the console log captured at every
// level, and the signals the stand-in delivers collected.
class CallsTest : public logtest::LogTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The calls the stand-in recorded since the test began.
  JsonNode calls();
  // The text argument `index` of every recorded call of `exportName`.
  std::vector<std::string> arguments(const std::string& exportName, std::size_t index = 0);
  // The JSON-RPC requests sent, parsed.
  std::vector<JsonNode> rpcRequests();
  // The JSON-RPC methods called from the recorded call `first` on, in order, and the params of
  // the calls of one of them.
  std::vector<std::string> methodsFrom(std::size_t first);
  std::vector<JsonNode> paramsFrom(std::size_t first, const std::string& method);
  // Waits for the stand-in's thread; the signals it delivered since last asked.
  std::vector<JsonNode> signals();
  std::filesystem::path makeDataFolder();
  // The stand-in initialised on the data folder, a new profile made there with this (hashed)
  // password and logged into; the node's login signal is taken.
  void createProfileAndLogIn(const std::string& hashedPassword = "0xpw");
  // Lines of the captured console output that hold `text`.
  std::vector<std::string> consoleLinesWith(const std::string& text);

  std::filesystem::path dataFolder;

 private:
  test_support::StandinSession standin_;
};

}  // namespace backend::testing
