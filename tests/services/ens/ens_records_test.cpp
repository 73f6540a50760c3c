// The ENS service's pure rules: the availability decision, the hexadecimal expiry and the
// pending key.
#include <gtest/gtest.h>

#include "core/error.h"
#include "services/ens/ens_username.h"
#include "services/ens/task_results.h"

namespace services::ens {
namespace {

// Mixed letter case on purpose, so that a match with an owner written in lower case shows the
// comparison ignores it.
constexpr const char* kMine = "0xAbC0000000000000000000000000000000000001";
constexpr const char* kOther = "0x00000000000000000000000000000000000000ff";
constexpr const char* kMyKey = "0x04aa";

TEST(EnsAvailability, FollowsTheOwnerTheKeyAndTheDomain) {
  struct Case {
    const char* owner;
    const char* publicKey;
    bool isMirvok;
    const char* status;
  };
  // The same address as kMine, all in lower case.
  const std::string mineOtherCase = "0xabc0000000000000000000000000000000000001";
  // An empty or zero owner means nobody holds the name: it is available under the subdomain and
  // taken outside it. For an owner among the profile's addresses the key decides: none gives
  // owned, the profile's key connected, another key connected-different-key. For a foreign owner
  // only the profile's own key changes the answer from taken to connected.
  const Case cases[] = {
      {"", "", true, "available"},
      {kZeroAddress.data(), "", true, "available"},
      {"", "", false, "taken"},
      {kZeroAddress.data(), kMyKey, false, "taken"},
      {mineOtherCase.c_str(), "", true, "owned"},
      {mineOtherCase.c_str(), "", false, "owned"},
      {mineOtherCase.c_str(), kMyKey, true, "connected"},
      {mineOtherCase.c_str(), "0x04bb", true, "connected-different-key"},
      {kOther, "", true, "taken"},
      {kOther, kMyKey, true, "connected"},
      {kOther, "0x04bb", false, "taken"},
  };
  // The second address matches no case; it is there so that the owner has to be looked for in a
  // list of several.
  const std::vector<std::string> addresses = {kMine, "0x1111111111111111111111111111111111111111"};
  for (const auto& c : cases)
    EXPECT_EQ(availabilityStatus(c.owner, c.publicKey, kMyKey, addresses, c.isMirvok), c.status)
        << c.owner << " " << c.publicKey << " " << c.isMirvok;
  // The same address twice among the profile's is no single owner.
  EXPECT_EQ(availabilityStatus(kMine, "", kMyKey, {kMine, kMine}, true), "taken");
  // The key compares with its letter case.
  EXPECT_EQ(availabilityStatus(kOther, "0x04AA", kMyKey, addresses, true), "taken");
}

TEST(EnsHexInteger, ReadsEitherPrefixAndCaseAndRefusesTheRest) {
  // Digits are gathered into 64 bits and read as signed: sixteen f's are all ones, thus -1. With a
  // 1 in front there are seventeen digits; the top one falls off and the result is -1 again. An
  // underscore between digits is skipped, so 0x1_f is 31.
  const std::pair<const char*, std::int64_t> good[] = {{"0x1f", 31},
                                                       {"0X1F", 31},
                                                       {"#1f", 31},
                                                       {"1F", 31},
                                                       {"0x1_f", 31},
                                                       {"0", 0},
                                                       {"0x0", 0},
                                                       {"00", 0},
                                                       {"ffffffffffffffff", -1},
                                                       {"1ffffffffffffffff", -1}};
  for (const auto& [text, value] : good) EXPECT_EQ(parseHexInt(text), value) << text;
  // At least one digit is required, so a bare prefix or a lone underscore is refused, and so are
  // blanks at either end, a sign and an x without its zero.
  for (const char* text : {"0x", "", "0xg1", "#", "_", "0x_", " 1", "1 ", "0x-1", "x1"}) {
    try {
      parseHexInt(text);
      // Reached only when nothing was thrown; without it an accepted text would pass unnoticed.
      ADD_FAILURE() << "accepted " << text;
    } catch (const core::ValueError& error) {
      // The message ends with the text exactly as given, blanks included.
      EXPECT_EQ(std::string(error.what()), std::string("invalid hex integer: ") + text);
    }
  }
}

TEST(EnsPendingKey, IsTheNameAHyphenAndTheDecimalChain) {
  EXPECT_EQ(makeEnsUsernameKey("alice.eth", 1), "alice.eth-1");
  EXPECT_EQ(makeEnsUsernameKey("", 11155111), "-11155111");
  // A hyphen inside the name is neither escaped nor treated as the separator; the chain is what
  // follows the last one.
  EXPECT_EQ(makeEnsUsernameKey("a-1", 10), "a-1-10");
}

TEST(EnsSlotReaders, TakeTheirMembersOrFail) {
  // Members of the wrong type fall back to their defaults instead of failing: the number 7 as
  // pubkey reads as empty and the text "yes" as false. The unknown member is ignored.
  const auto details = readDetailsResult(
      R"({"chainId":1,"ensUsername":"alice","address":"0xa","pubkey":7,"isMirvok":"yes",)"
      R"("expirationTime":31,"other":1})");
  EXPECT_EQ(details.chainId, 1);
  EXPECT_EQ(details.ensUsername, "alice");
  EXPECT_EQ(details.address, "0xa");
  EXPECT_EQ(details.pubkey, "");
  EXPECT_FALSE(details.isMirvok);
  EXPECT_EQ(details.expirationTime, 31);
  EXPECT_EQ(
      readAvailabilityResult(R"({"availability":"owned","ownerAddress":"0xA"})").availabilityStatus,
      "owned");
  EXPECT_EQ(
      readRegisteredAddressResult(R"({"registeredAddress":"0xr","error":""})").registeredAddress,
      "0xr");
  // Valid JSON that is no object has a fixed message, while an object with an error text throws
  // that very text.
  const std::pair<const char*, const char*> failures[] = {
      {"[1]", "expected response is not a json object"},
      {"\"x\"", "expected response is not a json object"},
      {R"({"error":"gone"})", "gone"},
  };
  for (const auto& [text, message] : failures) {
    try {
      readAvailabilityResult(text);
      ADD_FAILURE() << text;
    } catch (const core::Error& error) {
      EXPECT_EQ(std::string(error.what()), message) << text;
    }
  }
  // Broken JSON throws as well; which exception it is stays open here.
  EXPECT_ANY_THROW(readRegisteredAddressResult("{"));
}

}  // namespace
}  // namespace services::ens
