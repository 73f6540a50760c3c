// The call recorder: off unless a test turns it on, and bounded (its secrets: standin_rpc_test).
#include "standin_fixture.h"

namespace standin_test {
namespace {

using StandinRecorder = StandinTest;

std::string request(const std::string& method, const Json& params) {
  return Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}}.dump();
}

TEST_F(StandinRecorder, RecordingOffKeepsNothingOverManyCalls) {
  standin_record_calls(0);
  const std::string text = request("m", Json::array({std::string(1000, 'x')}));
  for (int i = 0; i < 100000; ++i) take(CallPrivateRPC(text.c_str()));
  EXPECT_EQ(takeJson(standin_calls()), Json::array());

  // Turning it on starts from nothing; a reset turns it off again.
  standin_record_calls(1);
  take(CallPrivateRPC(text.c_str()));
  EXPECT_EQ(takeJson(standin_calls()).size(), 1u);
  standin_reset();
  take(CallPrivateRPC(text.c_str()));
  EXPECT_EQ(takeJson(standin_calls()), Json::array());
}

TEST_F(StandinRecorder, KeepsTheLatestCallsOnly) {
  for (int i = 0; i < 10001; ++i) take(CallPrivateRPC(request("m", Json::array({i})).c_str()));
  const Json calls = takeJson(standin_calls());
  ASSERT_EQ(calls.size(), 10000u);
  EXPECT_EQ(Json::parse(calls.front()["args"][0].get<std::string>())["params"][0], 1);
  EXPECT_EQ(Json::parse(calls.back()["args"][0].get<std::string>())["params"][0], 10000);
}

}  // namespace
}  // namespace standin_test
