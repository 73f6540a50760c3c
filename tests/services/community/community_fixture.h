#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/backend_calls.h"
#include "backend/lib_bindings.h"
#include "backend/signals/message_signal.h"
#include "global/user_profile.h"
#include "service_fixture.h"
#include "services/community/event_args.h"
#include "services/community/service.h"

namespace services::community::testing {

using core::json::JsonNode;

inline constexpr const char* kMe = "0x04me";

// The community service over the stand-in with a profile logged in (its own key kMe in the
// user profile); the events named recorded.
class CommunityServiceTest : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    declare(Service::staticClassInfo());
    ServiceTest::SetUp();
    const JsonNode init = {{"dataDir", dataFolder.string()}};
    backend::takeLibraryText(InitializeApplication(init.dump().c_str()));
    logIn();
    global::userProfileInstance()->pubKey = kMe;
    service = newService(bus, pool, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // The profile instance outlives the test, so its key is cleared here, or the next test would
    // start with this one's.
    global::userProfileInstance()->pubKey.clear();
    // The pointer is still null when SetUp stopped before newService.
    if (service) service->release();
    service.reset();
    ServiceTest::TearDown();
  }

  static void seed(const JsonNode& seeded) {
    // A failed ASSERT leaves this helper alone; the calling test runs on with whatever was seeded
    // before.
    ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
  }
  static void scriptResult(const std::string& method, const JsonNode& result) {
    const JsonNode reply = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}};
    standin_script_reply(method.c_str(), reply.dump().c_str());
  }
  void initAndLoad() {
    service->init();
    deliverTaskResults();
  }
  std::vector<std::string> cachedIds() const {
    std::vector<std::string> ids;
    for (const auto& c : service->getAllCommunities()) ids.push_back(c.id);
    return ids;
  }
  // A "messages.new" on the bus, as the backend's signal would come.
  void signal(const backend::signals::MessageSignal& record) {
    bus->emit("signal:messages.new", std::make_shared<backend::signals::MessageSignal>(record));
  }
  void update(std::initializer_list<JsonNode> communities,
              std::vector<std::string> removedChats = {}) {
    backend::signals::MessageSignal record;
    for (const auto& c : communities) record.communities.push_back(toCommunityDto(c));
    record.removedChats = std::move(removedChats);
    signal(record);
  }

  std::shared_ptr<Service> service;
};

inline std::vector<std::string> idsOf(const std::vector<CommunityMembershipRequestDto>& requests) {
  std::vector<std::string> out;
  for (const auto& r : requests) out.push_back(r.id);
  return out;
}

inline JsonNode request(const std::string& id, const std::string& communityId, int state,
                        const std::string& key = "") {
  // With no key given the id makes one: request "r1" gets the key "0x04r1", so requests with
  // different ids come from different users.
  return {{"id", id},
          {"publicKey", key.empty() ? "0x04" + id : key},
          {"communityId", communityId},
          {"state", state}};
}

}  // namespace services::community::testing
