/*
 * Prepares tests of a community's administration by putting a community service that knows the
 * chat service in place of the base fixture's. SetUp builds the chat service first, because the
 * new community service takes it, and then records the events that the tests look at. From there a
 * test either loads a seeded community that the profile controls or creates one with mostly fixed
 * arguments.
 */
#pragma once

#include <string>
#include <vector>

#include "community_fixture.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/admin_events.h"

namespace services::community::testing {

using core::json::JsonNode;

inline std::vector<std::string> keysOf(const JsonNode& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

inline const char* kBanner =
    R"({"imagePath":"file:///tmp/banner.png","cropRect":{"x":1,"y":2,"width":30,"height":40}})";

class CommunityAdminTest : public CommunityServiceTest {
 protected:
  void SetUp() override {
    declare(chat::Service::staticClassInfo());
    CommunityServiceTest::SetUp();
    chats = chat::newService(bus, pool, nullptr);
    service->release();
    // The base fixture's service is released first, so that two community services do not answer
    // the same bus.
    service = newService(bus, pool, chats, nullptr, nullptr);
    record({communityCreated, communityEdited, communityUpdated, communityLeft, communityMuted,
            communityMemberStatusChanged, chat::chatUpdate});
  }
  void TearDown() override {
    // May still be empty if SetUp stopped early.
    if (chats) chats->release();
    chats.reset();
    CommunityServiceTest::TearDown();
  }
  // The profile owns 0xo with one other member and a channel.
  void loadOwned() {
    const JsonNode owned = {
        {"id", "0xo"},
        {"name", "O"},
        {"joined", true},
        {"isMember", true},
        {"memberRole", 1},
        {"isControlNode", true},
        {"members", {{kMe, {{"roles", {1}}}}, {"0x04peer", {{"roles", JsonNode::array()}}}}},
        {"chats", {{"c1", {{"id", "c1"}, {"name", "one"}}}}}};
    seed({{"communities", {owned}}});
    initAndLoad();
    mark();
  }
  void create(const std::string& name, const std::string& tags = "") {
    service->createCommunity(name, "about", "hi", "bye", 1, "#fff", tags, "file:///tmp/logo.png", 0,
                             0, 10, 10, true, false, kBanner);
  }

  std::shared_ptr<chat::Service> chats;
};

}  // namespace services::community::testing
