#include "backend/lib_bindings.h"
#include "calls_fixture.h"

namespace backend::testing {
namespace {

using Bindings = CallsTest;

// A null pointer must not reach the std::string constructor, which would be undefined behaviour;
// both the wrapper and takeLibraryText give "" for it.
TEST_F(Bindings, NullReplyIsTheEmptyText) {
  standin_script_reply("GetActiveAccount", nullptr);
  EXPECT_EQ(libGetActiveAccount(), "");
  EXPECT_EQ(takeLibraryText(nullptr), "");
}

TEST_F(Bindings, ArgumentsArriveInOrderAndEmptyTextsAsEmptyStrings) {
  libValidateMnemonic("");
  EXPECT_EQ(arguments("ValidateMnemonic"), std::vector<std::string>{""});

  libMultiformatDeserializePublicKey("zKey");
  // The caller passes only the key; the wrapper adds "f" as the second argument.
  EXPECT_EQ(arguments("MultiformatDeserializePublicKey", 1), std::vector<std::string>{"f"});
  libMultiformatSerializePublicKey("0xab", "z");
  EXPECT_EQ(arguments("MultiformatSerializePublicKey", 1), std::vector<std::string>{"z"});

  libConvertToQuenletAccount("{}", "{\"s\":1}", "uid", "old", "new");
  // The latest call is the last entry of the record.
  auto call = calls().back();
  EXPECT_EQ(call["export"], "ConvertToQuenletAccount");
  // The two passwords are kept only as their fingerprints.
  EXPECT_EQ(call["args"],
            JsonNode::array({"{}", "{\"s\":1}", "uid", test_support::secretFingerprint("old"),
                             test_support::secretFingerprint("new")}));

  // A connection string opens a pairing offer: it is kept as its fingerprint too.
  libInputConnectionStringForBootstrapping("cs", "");
  EXPECT_EQ(calls().back()["args"], JsonNode::array({test_support::secretFingerprint("cs"), ""}));
}

TEST_F(Bindings, ReturnedTextIsCopiedWhole) {
  // Long enough to show a fixed-size buffer or a cut-off copy, as the comparison covers all 100000
  // characters.
  const std::string big(100000, 'q');
  standin_script_reply("GetNodeConfig", big.c_str());
  EXPECT_EQ(libGetNodeConfig(), big);
}

}  // namespace
}  // namespace backend::testing
