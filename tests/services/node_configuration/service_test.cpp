// The node configuration service over the stand-in backend: reading the node's configuration
// after login, the five setters and whether debug logging is on.
#include "services/node_configuration/service.h"

#include <gtest/gtest.h>

#include "backend/lib_bindings.h"
#include "service_fixture.h"
#include "services/node_configuration/event_args.h"

namespace services::node_configuration {
namespace {

using core::json::JsonNode;
using core::logging::LogLevel;

// The keys of a value at every depth; an array by its first element.
JsonNode keyShape(const JsonNode& value) {
  // Recurses into objects and keeps only the member names, while every other value ends up as
  // null. Two documents with the same keys and different values therefore compare equal.
  if (value.is_object()) {
    JsonNode out = JsonNode::object();
    for (const auto& [key, member] : value.items()) out[key] = keyShape(member);
    return out;
  }
  // Only an array that starts with an object keeps its shape: [{"a":1},{"a":2}] becomes
  // [{"a":null}], while [] and [1,2] both become null.
  if (value.is_array() && !value.empty() && value[0].is_object())
    return JsonNode::array({keyShape(value[0])});
  return nullptr;
}

class NodeConfigurationService : public testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // Only this one event is recorded, so a count of events in a test is a count of log level
    // changes.
    record({nodeLogLevelUpdated});
    service = newService(bus);
  }

  // The params of the last call of `method`.
  JsonNode lastParams(const std::string& method) {
    JsonNode out;
    // Each match overwrites the one before, so the latest call wins. With no match the result
    // stays a null node, which equals none of the expected arrays.
    for (const auto& request : rpcRequests())
      if (request["method"] == method) out = request["params"];
    return out;
  }

  std::shared_ptr<Service> service;
};

TEST_F(NodeConfigurationService, TheNodeReportsEveryKeyAndInitReplacesTheFourPaths) {
  logIn();
  const JsonNode reply = JsonNode::parse(backend::libGetNodeConfig());
  // The stand-in answers exactly the record's keys, sections included.
  NodeConfigDto shape;
  // keyShape turns an empty array into null, so one default network is added to bring the keys of
  // a network into the comparison.
  shape.Networks.emplace_back();
  EXPECT_EQ(keyShape(reply), keyShape(JsonNode::parse(core::json::encode(shape, false))));
  // If the node itself reported this path, the check after init could not tell a replaced path
  // from a copied one.
  ASSERT_NE(reply["DataDir"], "./ethereum");

  service->init();
  const auto& config = service->configuration;
  EXPECT_EQ(config.DataDir, "./ethereum");
  EXPECT_EQ(config.KeyStoreDir, "./keystore");
  EXPECT_EQ(config.LogFile, "./geth.log");
  EXPECT_EQ(config.ShhextConfig.BackupDisabledDataDir, "./");
  // From here on the values are the node's own; init replaces the four paths above and leaves
  // these as they were read.
  EXPECT_EQ(config.Name, "MirvokStandIn");
  EXPECT_EQ(config.LogLevel, "INFO");
  EXPECT_TRUE(config.TevuV2Config.Enabled);
  EXPECT_EQ(config.ClusterConfig.ClusterID, 16);
  EXPECT_DOUBLE_EQ(config.TevuConfig.MinimumPoW, 0.001);
  EXPECT_EQ(config.RequireTopics.whisper.Max, 2);
  // Stops the test here on an empty list, because the next check reads element 0.
  ASSERT_EQ(config.Networks.size(), 1u);
  EXPECT_EQ(config.Networks[0].nativeCurrencySymbol, "ETH");
  EXPECT_FALSE(config.ShhextConfig.InstallationID.empty());
}

TEST_F(NodeConfigurationService, RepliesThatAreNotAConfiguration) {
  standin_script_reply("GetNodeConfig", "not json");
  service->init();
  // Text that cannot be parsed does not make init throw. DataDir stays empty, so the four paths
  // are not filled in on this route either.
  EXPECT_EQ(service->configuration.DataDir, "");
  const auto lines = errorLines("error: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("node-config-service"), std::string::npos) << lines[0];

  // This reply is valid JSON but an array, so the "/x" inside it is not read. The outcome is a
  // default record plus the four paths.
  standin_script_reply("GetNodeConfig", R"([{"DataDir":"/x"}])");
  service->init();
  NodeConfigDto expected;
  expected.DataDir = "./ethereum";
  expected.KeyStoreDir = "./keystore";
  expected.LogFile = "./geth.log";
  expected.ShhextConfig.BackupDisabledDataDir = "./";
  // Comparing the encoded records covers every written field, so a value left over from an earlier
  // reading would show as well.
  EXPECT_EQ(core::json::encode(service->configuration, false), core::json::encode(expected, false));

  // An error object is not looked at: defaults and the four paths.
  standin_script_reply("GetNodeConfig", R"({"error":"node stopped","LogLevel":"DEBUG"})");
  service->init();
  EXPECT_EQ(service->configuration.LogLevel, "DEBUG");
  EXPECT_EQ(service->configuration.DataDir, "./ethereum");
  // Called directly, getNodeConfig lets the exception reach its caller, whereas init logged the
  // unreadable reply above and returned.
  EXPECT_THROW(
      {
        standin_script_reply("GetNodeConfig", "");
        service->getNodeConfig();
      },
      std::exception);
}

TEST_F(NodeConfigurationService, SettersChangeTheNodeAndThenTheCopy) {
  // The setters need a logged-in profile; without one the node refuses them, as the next test
  // shows.
  logIn();
  service->init();
  EXPECT_TRUE(service->setLightClient(true));
  EXPECT_EQ(lastParams("tevuext_setLightClient"), JsonNode::parse(R"([{"enabled":true}])"));
  EXPECT_TRUE(service->configuration.TevuV2Config.LightClient);
  EXPECT_TRUE(service->enableCommunityHistoryArchiveSupport());
  EXPECT_EQ(lastParams("tevuext_enableCommunityHistoryArchiveProtocol"), JsonNode::array());
  EXPECT_TRUE(service->configuration.TorrentConfig.Enabled);
  // Zero is a real value here: it is sent to the node and stored like any other number.
  EXPECT_TRUE(service->setMaxLogBackups(0));
  EXPECT_EQ(lastParams("tevuext_setMaxLogBackups"), JsonNode::parse(R"([{"maxLogBackups":0}])"));
  EXPECT_EQ(service->configuration.LogMaxBackups, 0);
  EXPECT_TRUE(service->setLogLevel(LogLevel::DEBUG));
  // The level travels as its name, and the same text lands in the configuration.
  EXPECT_EQ(lastParams("tevuext_setLogLevel"), JsonNode::parse(R"([{"logLevel":"DEBUG"}])"));
  EXPECT_EQ(service->configuration.LogLevel, "DEBUG");
  // Four setters have run by now, and only the log level change produced a recorded event.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(backend::argsAs<NodeLogLevelUpdatedArgs>(events[0].second)->logLevel, LogLevel::DEBUG);

  // The node answers what was set, also to a fresh reading.
  auto fresh = newService(bus);
  // This service has a configuration of its own, so the values below can only have come from the
  // node and not from the first service's copy.
  fresh->init();
  EXPECT_TRUE(fresh->configuration.TevuV2Config.LightClient);
  EXPECT_TRUE(fresh->configuration.TorrentConfig.Enabled);
  EXPECT_EQ(fresh->configuration.LogMaxBackups, 0);
  EXPECT_EQ(fresh->configuration.LogLevel, "DEBUG");
  EXPECT_TRUE(service->disableCommunityHistoryArchiveSupport());
  // A second init is needed because this copy still holds true from the first reading; it does not
  // follow a setter called on the other service.
  fresh->init();
  EXPECT_FALSE(fresh->configuration.TorrentConfig.Enabled);
}

TEST_F(NodeConfigurationService, AFailedSetterLeavesTheCopyAndEmitsNothing) {
  // No profile is logged in: the node refuses every setter.
  const struct {
    std::function<bool()> call;
    const char* message;
  } cases[] = {
      {[&] { return service->setLightClient(true); }, "failed to set light client"},
      {[&] { return service->setLogLevel(LogLevel::DEBUG); }, "failed to set log level"},
      {[&] { return service->enableCommunityHistoryArchiveSupport(); },
       "error enabling community history archive support: "},
      {[&] { return service->disableCommunityHistoryArchiveSupport(); },
       "error disabling community history archive support: "},
      {[&] { return service->setMaxLogBackups(3); }, "failed to set max log backups"},
  };
  // Both values differ from what a setter would write: disabling would turn true into false, and
  // setLogLevel would turn INFO into DEBUG. A copy changed in spite of the refusal would then show
  // up in the comparison at the end.
  service->configuration.TorrentConfig.Enabled = true;
  service->configuration.LogLevel = "INFO";
  const std::string before = core::json::encode(service->configuration, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(c.call());
    const auto lines = errorLines(c.message);
    // Each refusal logs exactly one line with its own message, and the reads of lines[0] below
    // depend on there being one.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("errDescription="), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no account is logged in"), std::string::npos) << lines[0];
  }
  EXPECT_EQ(core::json::encode(service->configuration, false), before);
  EXPECT_TRUE(events.empty());
}

TEST_F(NodeConfigurationService, DebugIsOnForDebugAndTraceOnly) {
  // The level is matched exactly, so lower-case "debug" counts as off, and so does an empty level.
  // The last two rows give the start option in two spellings, and both override the node's level.
  const struct {
    std::vector<std::string> args;
    const char* nodeLevel;
    bool debug;
  } cases[] = {
      {{}, "TRACE", true},
      {{}, "DEBUG", true},
      {{}, "debug", false},
      {{}, "INFO", false},
      {{}, "", false},
      // A level given at start wins over the node's.
      {{"--LOG_LEVEL=INFO"}, "DEBUG", false},
      {{"--log-level=DEBUG"}, "INFO", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nodeLevel);
    configure(c.args);
    // Writes the copy directly, so no login or reply from the node is involved.
    service->configuration.LogLevel = c.nodeLevel;
    EXPECT_EQ(service->isDebugEnabled(), c.debug);
  }
  // Goes back to a start without arguments; otherwise --log-level=DEBUG from the last row would
  // stay in force after the loop.
  configure();
}

}  // namespace
}  // namespace services::node_configuration
