// One signature text out of its parts, as both signing paths assemble it.
#include "modules/signing/signature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modules::signing {
namespace {

const std::string kR(64, 'a');
const std::string kS = std::string(63, 'B') + "c";

struct Case {
  std::string r, s, v;
  std::string expected;  // "" for a refused signature
};

TEST(BuildSignature, Table) {
  const std::vector<Case> cases = {
      {kR, kS, "00", "0x" + kR + kS + "1b"},
      {kR, kS, "1b", "0x" + kR + kS + "1b"},
      {kR, kS, "01", "0x" + kR + kS + "1c"},
      {kR, kS, "1c", "0x" + kR + kS + "1c"},
      {kR, kS, "1C", "0x" + kR + kS + "1c"},
      {"0x" + kR, "0x" + kS, "0x01", "0x" + kR + kS + "1c"},
      {kR.substr(1), kS, "00", ""},
      {kR, kS + "0", "00", ""},
      {kR, kS, "0", ""},
      {kR, kS, "zz", ""},
      {kR, kS, "-1", ""},
      // r or s that is not hexadecimal
      {std::string(63, 'a') + "g", kS, "00", ""},
      {kR, std::string(64, ' '), "00", ""},
  };
  for (const auto& c : cases) {
    const std::string out = buildSignature(c.r, c.s, c.v);
    EXPECT_EQ(out, c.expected) << c.r.size() << " " << c.s.size() << " " << c.v;
    if (!out.empty()) {
      EXPECT_EQ(out.size(), 132u);
    }
  }
}

}  // namespace
}  // namespace modules::signing
