// The browser preferences service over the stand-in backend: blank names send nothing, what a
// reply must hold for a value, and the purge's two calls.
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "libmirvok.h"
#include "service_fixture.h"
#include "services/browser_preferences/service.h"

namespace services::browser_preferences {
namespace {

using core::json::JsonNode;

// The service is a plain member that needs no bus, so SetUp() has only to log in and mark the
// calls.
class BrowserPreferences : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    logIn();
    mark();
  }
  // Scripts the answer of the next preferences_get, with the given value as its whole result.
  static void replyGet(const JsonNode& result) {
    const JsonNode full = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}};
    standin_script_reply("preferences_get", full.dump().c_str());
  }
  Service service;
};

TEST_F(BrowserPreferences, BlankCategoriesAndKeysAreNeverSent) {
  // The first element is written as std::pair so that the list's type can be deduced; the braced
  // ones after it follow that type. One blank name of the two is enough to stop the call.
  for (const auto& [category, key] : {std::pair{"", "k"}, {" \t", "k"}, {"c", "\r\n"}, {"c", ""}}) {
    EXPECT_EQ(service.getPreference(category, key), "");
    service.setPreference(category, key, "v");
  }
  EXPECT_FALSE(service.purgeCategory(" ", {"a"}));
  EXPECT_TRUE(methods().empty());
}

TEST_F(BrowserPreferences, AValueRoundTripsAndOnlyAFoundStringCounts) {
  // An empty value is still sent; only blank names hold a call back.
  service.setPreference("zoom", "example.org", "");
  EXPECT_EQ(paramsOf("preferences_set").at(0).dump(), R"(["zoom","example.org",""])");
  service.setPreference("zoom", "example.org", "1.5");
  EXPECT_EQ(service.getPreference("zoom", "example.org"), "1.5");
  EXPECT_EQ(paramsOf("preferences_get").at(0).dump(), R"(["zoom","example.org"])");
  EXPECT_EQ(service.getPreference("zoom", "other"), "");

  // A value counts only when "found" is the boolean true and "value" is a string. The last reply
  // is not even an object and gives the empty string too.
  const JsonNode replies[] = {{{"found", false}, {"value", "x"}},
                              {{"found", "true"}, {"value", "x"}},
                              {{"found", true}, {"value", 3}},
                              {{"value", "x"}},
                              "found"};
  for (const auto& reply : replies) {
    replyGet(reply);
    EXPECT_EQ(service.getPreference("c", "k"), "") << reply.dump();
  }
  standin_script_error("preferences_get", -32000, "closed");
  // Get and set let a backend error through as an exception, whereas purgeCategory() below turns
  // it into false.
  EXPECT_THROW(service.getPreference("c", "k"), backend::RpcException);
  standin_script_error("preferences_set", -32000, "closed");
  EXPECT_THROW(service.setPreference("c", "k", "v"), backend::RpcException);
}

TEST_F(BrowserPreferences, APurgeKeepsTheValidKeysOrDeletesTheCategory) {
  // " b" starts with a space but is not blank, so it is a valid key and is sent untrimmed.
  for (const char* key : {"a", " b", "c"}) service.setPreference("cat", key, key);
  mark();
  // The list names the keys to keep. The two blank ones are left out, so " b" survives while "a"
  // and "c" are purged.
  EXPECT_TRUE(service.purgeCategory("cat", {" b", "", "\t"}));
  EXPECT_EQ(methods(), (std::vector<std::string>{"preferences_purgeUnknown"}));
  EXPECT_EQ(paramsOf("preferences_purgeUnknown").at(0).dump(), R"(["cat",[" b"]])");
  EXPECT_EQ(service.getPreference("cat", " b"), " b");
  EXPECT_EQ(service.getPreference("cat", "a"), "");

  mark();
  // With no valid key left there is nothing to keep, so the whole category is deleted by the other
  // call.
  EXPECT_TRUE(service.purgeCategory("cat", {"", " "}));
  EXPECT_EQ(methods(), (std::vector<std::string>{"preferences_deleteCategory"}));
  EXPECT_EQ(paramsOf("preferences_deleteCategory").at(0).dump(), R"(["cat"])");
  EXPECT_EQ(service.getPreference("cat", " b"), "");

  clearConsole();
  standin_script_error("preferences_deleteCategory", -32000, "closed");
  // An empty list takes the same path as a list of blanks, and so meets the scripted error.
  EXPECT_FALSE(service.purgeCategory("cat", {}));
  for (const auto& line : errorLines("closed"))  // the RPC core's own lines, none of the service
    EXPECT_NE(line.find("topics=\"rpc\""), std::string::npos) << line;
}

}  // namespace
}  // namespace services::browser_preferences
