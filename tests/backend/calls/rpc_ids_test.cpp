// Runs alone in its binary: the request ids of a fresh process.
#include "backend/rpc.h"
#include "calls_fixture.h"

namespace backend::testing {
namespace {

using RpcIds = CallsTest;

TEST_F(RpcIds, FirstTwoRequestsCarryIdsZeroAndOneFromEitherBuilder) {
  ASSERT_EQ(nextRpcId.load(), 0) << "must run in a fresh process";
  EXPECT_THROW(callPrivateRPC("x", JsonNode::array()), RpcException);  // the stand-in knows no "x"
  callPrivateRPCNoDecode("x", JsonNode::array());
  auto sent = arguments("CallPrivateRPC");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], R"({"jsonrpc":"2.0","id":0,"method":"x","params":[]})");
  EXPECT_EQ(sent[1], R"({"jsonrpc":"2.0","id":1,"method":"x","params":[]})");
}

}  // namespace
}  // namespace backend::testing
