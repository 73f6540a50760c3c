#pragma once

// The community tokens service over a profile logged into the stand-in and the fake bridge,
// with the transaction, wallet account, activity center and community services it asks. Wallet
// accounts and communities are stored by the test; backend replies are scripted.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../transaction/transaction_fixture.h"
#include "services/activity_center/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/wallet_account/service.h"

namespace services::community_tokens::testing {

using community::CommunityTokenDto;
using core::json::JsonNode;
using core::types::CommunityTokenType;
using services::testing::fake;

inline constexpr const char* kCommunity = "0xc0mmunity";
inline constexpr const char* kContract = "0xC0117AC7000000000000000000000000000000aa";
inline constexpr const char* kAlice = "0xa11ce00000000000000000000000000000000001";
inline constexpr const char* kBob = "0xb0b0000000000000000000000000000000000002";
inline constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

// A token of the community as the cache holds it.
CommunityTokenDto token(CommunityTokenType type, const std::string& address,
                        community::DeployState state = community::DeployState::Deployed,
                        std::int64_t chainId = 1, std::int64_t supply = 10);
// The same as the backend writes it.
JsonNode tokenJson(const CommunityTokenDto& token);

class CommunityTokensTest : public transaction::testing::TransactionServiceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A community with this role held by the community service.
  void holdCommunity(core::types::MemberRole role, bool isControlNode = false,
                     const std::string& id = kCommunity);
  // A wallet account of the user (or a watch-only one) with this name.
  void holdAccount(const std::string& address, const std::string& name, bool watchOnly = false);
  // The next call of `method` answers this result / this JSON-RPC error.
  static void scriptResult(const std::string& method, const JsonNode& result);
  static void scriptError(const std::string& method, const std::string& message);
  // The intervals the holders timer was given, in order.
  std::vector<std::int64_t> timerIntervals() const;
  std::size_t timerStarts() const;
  // The texts of the task results queued for the service, taken out.
  std::vector<JsonNode> takeAnswers(std::size_t count);
  // Every record of one event, in order.
  template <class Record>
  std::vector<std::shared_ptr<Record>> emitted(std::string_view name) {
    return recorded<Record>(name);
  }

  std::int64_t now = 1'700'000'000;
  std::shared_ptr<wallet_account::Service> walletAccounts;
  std::shared_ptr<activity_center::Service> activityCenter;
  std::shared_ptr<community::Service> communities;
  std::shared_ptr<Service> tokens;
};

}  // namespace services::community_tokens::testing
