/*
 * Checks 256-bit unsigned arithmetic, its decimal and hexadecimal text forms, and the conversion
 * between floating-point amounts and wei. Division is compared with a slow bitwise reference on
 * seeded random operands, while the other tests compare fixed inputs with known results. Text and
 * amount tests turn the value back into decimal, so one expected string covers all four limbs.
 * Functions that refuse input throw core::ValueError, whose text failureOf hands to the
 * assertions. The wei tests run on the log fixture because parseWeiToEth reports bad input in the
 * log instead of throwing.
 */
#include "core/types/uint256.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/logging/log_fixture.h"
#include "global/wei.h"

namespace {

using core::types::UInt256;

// This is 2^256 - 1, the largest value that fits, written out as text so that the tests don't
// depend on the code under test to produce it.
const std::string maxDecimal =
    "115792089237316195423570985008687907853269984665640564039457584007913129639935";

// Arguments run from the most significant limb to the least, as a number is written, but storage
// is the other way round. limbs(0, 1, 0, 0) sets limbs[2] and so means 2^128.
UInt256 limbs(std::uint64_t l3, std::uint64_t l2, std::uint64_t l1, std::uint64_t l0) {
  UInt256 v;
  v.limbs = {l0, l1, l2, l3};
  return v;
}

// Only ValueError becomes text. Another exception type passes through and fails the calling test,
// and "no failure" marks a call that returned normally.
std::string failureOf(auto&& f) {
  try {
    f();
  } catch (const core::ValueError& e) {
    return e.what();
  }
  return "no failure";
}

// Bit-by-bit long division: slow and obviously right.
std::pair<UInt256, UInt256> referenceDivRem(const UInt256& a, const UInt256& b) {
  // Both have to start at zero: r is built by shifting bits in, and q only ever has bits ORed into
  // it.
  UInt256 q, r;
  // Bits are taken from the top down, as in long division on paper. For 7 / 2 the last three bits
  // are 1, 1, 1: r goes 1, then 3 less 2 is 1, then 3 less 2 is 1, which sets quotient bits 1 and
  // 0 and gives 3 remainder 1.
  for (int bit = 255; bit >= 0; --bit) {
    // r = r * 2 + bit
    for (int i = 3; i > 0; --i) r.limbs[i] = (r.limbs[i] << 1) | (r.limbs[i - 1] >> 63);
    // The low limb moves last because limb 1 still needs its old top bit. No bit is lost at the
    // top of r, since r never exceeds the part of the dividend read so far.
    r.limbs[0] = (r.limbs[0] << 1) | ((a.limbs[bit / 64] >> (bit % 64)) & 1);
    // Before the shift r was below b, so now it is below 2b and a single subtraction is enough.
    if (r >= b) {
      std::uint64_t borrow = 0;
      for (int i = 0; i < 4; ++i) {
        // A negative difference wraps in 128 bits and leaves the upper half nonzero, which is how
        // the borrow is seen. 0 - 1 stores an all-ones limb and borrows 1.
        const unsigned __int128 d =
            static_cast<unsigned __int128>(r.limbs[i]) - b.limbs[i] - borrow;
        r.limbs[i] = static_cast<std::uint64_t>(d);
        borrow = (d >> 64) != 0 ? 1 : 0;
      }
      q.limbs[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
  }
  return {q, r};
}

TEST(UInt256Arithmetic, DivisionAgreesWithTheBitwiseReference) {
  // The fixed seed repeats the same operands on each run, so a round number printed by a failure
  // can be reproduced.
  std::mt19937_64 random(1234);
  for (int round = 0; round < 4000; ++round) {
    UInt256 a, b;
    // The two sizes run through all 16 pairings of one to four limbs. Round 5, for example, gives
    // two limbs to both operands.
    const int aLimbs = 1 + round % 4;
    const int bLimbs = 1 + (round / 4) % 4;
    for (int i = 0; i < aLimbs; ++i) a.limbs[i] = random();
    for (int i = 0; i < bLimbs; ++i) b.limbs[i] = random();
    // Shapes that stress the estimate: small top limbs, all-ones limbs.
    if (round % 7 == 0) b.limbs[bLimbs - 1] = 1 + random() % 3;
    // 7, 11 and 13 share no factor with the 16-round cycle of sizes, so these shapes don't stick
    // to a few size pairings.
    if (round % 11 == 0) a.limbs[aLimbs - 1] = ~0ull;
    if (round % 13 == 0 && bLimbs > 1) b.limbs[bLimbs - 2] = ~0ull;
    // A one-limb divisor can come out as zero, which divRem refuses with an exception.
    if (b.isZero()) b = UInt256(1);
    const auto [q, r] = core::types::divRem(a, b);
    const auto [rq, rr] = referenceDivRem(a, b);
    ASSERT_EQ(q, rq) << round;
    ASSERT_EQ(r, rr) << round;
  }
}

TEST(UInt256Arithmetic, EdgeValues) {
  // 2^128 is the lowest bit of limb 2, so reaching it from below needs a carry through two full
  // limbs.
  const UInt256 two128 = limbs(0, 1, 0, 0);
  EXPECT_EQ(core::types::add(UInt256(5), UInt256(7)), UInt256(12));
  EXPECT_EQ(core::types::add(limbs(0, 0, ~0ull, ~0ull), UInt256(1)), two128);  // carries
  EXPECT_EQ(core::types::add(UInt256::max(), UInt256(2)), UInt256(1));         // wraps
  EXPECT_EQ(core::types::sub(UInt256(100), UInt256(30)), UInt256(70));
  EXPECT_EQ(core::types::sub(two128, UInt256(1)), limbs(0, 0, ~0ull, ~0ull));  // borrows
  EXPECT_EQ(core::types::sub(UInt256(0), UInt256(1)), UInt256::max());         // wraps
  // The equal top limbs don't stop the borrow: it starts in the lowest limb and runs through all
  // four.
  EXPECT_EQ(core::types::sub(limbs(1, 0, 0, 0), limbs(1, 0, 0, 1)), UInt256::max());
  EXPECT_EQ(core::types::mul(two128, two128), UInt256());  // wraps
  // The largest value is -1 modulo 2^256, and its square is therefore 1.
  EXPECT_EQ(core::types::mul(UInt256::max(), UInt256::max()), UInt256(1));
  EXPECT_EQ(core::types::mulBy10(UInt256(7)), UInt256(70));
  EXPECT_EQ(core::types::mulBy16(limbs(0, 0, 0, 1ull << 63)), limbs(0, 0, 8, 0));

  auto [q, r] = core::types::divRem(UInt256(7), UInt256(2));
  EXPECT_EQ(q, UInt256(3));
  EXPECT_EQ(r, UInt256(1));
  // A dividend below the divisor gives quotient zero and comes back unchanged as the remainder.
  std::tie(q, r) = core::types::divRem(UInt256(1), core::types::pow(UInt256(2), 200));
  EXPECT_EQ(q, UInt256());
  EXPECT_EQ(r, UInt256(1));
  EXPECT_EQ(failureOf([] { core::types::divRem(UInt256(1), UInt256()); }),
            "You attempted to divide by zero");

  auto [q10, d10] = core::types::divRemBy10(UInt256(1234));
  EXPECT_EQ(q10, UInt256(123));
  EXPECT_EQ(d10, 4);
  auto [q16, d16] = core::types::divRemBy16(limbs(1, 0, 0, 0x1f));
  // 2^192 / 16 is 2^188, which is bit 60 of limb 2, and 0x1f / 16 adds 1 with remainder 15.
  EXPECT_EQ(q16, limbs(0, 1ull << 60, 0, 1));
  EXPECT_EQ(d16, 15);

  EXPECT_EQ(core::types::pow(UInt256(5), 0), UInt256(1));
  // 10^77 is the largest power of ten that fits in 256 bits.
  EXPECT_EQ(core::types::toDecimal(core::types::pow(UInt256(10), 77)), "1" + std::string(77, '0'));
  EXPECT_EQ(core::types::pow(UInt256(2), 256), UInt256());
  EXPECT_NE(failureOf([] { core::types::pow(UInt256(2), -1); }), "no failure");
}

TEST(UInt256Text, ReadingDecimalAndHexadecimal) {
  struct Case {
    std::string text;
    bool hex;
    std::string expected;  // decimal form of the value, or the failure text
  };
  // Separators are accepted after a first digit but not before it. A prefix of another base gets
  // its own message, except that 0b1 read as hexadecimal is simply the digits b1, or 177.
  const std::vector<Case> cases = {
      {"", false, "0"},
      {"0", false, "0"},
      {"1_000", false, "1000"},
      {"1 000", false, "1000"},
      {maxDecimal, false, maxDecimal},
      {"115792089237316195423570985008687907853269984665640564039457584007913129639936", false,
       "0"},  // the largest value plus one wraps
      {"12a", false, "[a] is not a decimal character"},
      {"-1", false, "[-] is not a decimal character"},
      {"_1", false, "[_] is not a decimal character"},
      {"0x10", false,
       "Parsing mismatch, 0x prefix is only valid for a hexadecimal number (base 16)"},
      {"0O7", false, "Parsing mismatch, 0o prefix is only valid for an octal number (base 8)"},
      {"0b1", false,
       "Parsing mismatch, 0b prefix is only valid for a binary number (base 2), or hex number"},
      {"", true, "0"},
      {"0x", true, "0"},
      {"0", true, "0"},
      {"0XFF", true, "255"},
      {"ff", true, "255"},
      {"0b1", true, "177"},
      {"0o7", true, "Parsing mismatch, 0o prefix is only valid for an octal number (base 8)"},
      {"0x_1", true, "[_] is not a hexadecimal character"},
      {"0xg", true, "[g] is not a hexadecimal character"},
      {"1" + std::string(64, '0'), true, "0"},  // 2^256 wraps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // Values and failures share the expected column, so a case that should fail but returns a
      // number is caught by the comparison with the message.
      const UInt256 v = c.hex ? core::types::fromHex(c.text) : core::types::fromDecimal(c.text);
      EXPECT_EQ(core::types::toDecimal(v), c.expected);
    } catch (const core::ValueError& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
  EXPECT_EQ(core::types::toUInt256OrZero("12a"), UInt256());
  EXPECT_EQ(core::types::toUInt256OrZero("42"), UInt256(42));
}

// A number that names a token or an amount is read as fromDecimal reads it, but never wrapped.
TEST(UInt256Text, ReadingDecimalWithin256Bits) {
  const std::string beyond =
      "115792089237316195423570985008687907853269984665640564039457584007913129639936";
  struct Case {
    std::string text;
    std::string expected;  // decimal form of the value, or the failure text
  };
  const std::vector<Case> cases = {
      {maxDecimal, maxDecimal},
      {beyond, "value does not fit in 256 bits"},
      {std::string(100, '9'), "value does not fit in 256 bits"},
      {"1_000", "1000"},
      {"", "0"},
      {"12a", "[a] is not a decimal character"},
      {"0x10", "Parsing mismatch, 0x prefix is only valid for a hexadecimal number (base 16)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      EXPECT_EQ(core::types::toDecimal(core::types::fromDecimalWithin256Bits(c.text)), c.expected);
    } catch (const core::ValueError& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
  // fromDecimal keeps its wrap for the readers that rely on it.
  EXPECT_EQ(core::types::fromDecimal(beyond), UInt256());
}

TEST(UInt256Text, WritingDecimalAndHexadecimal) {
  EXPECT_EQ(core::types::toHex(UInt256(255)), "ff");
  EXPECT_EQ(core::types::toHex(UInt256()), "0");
  EXPECT_EQ(core::types::toDecimal(UInt256()), "0");
  EXPECT_EQ(core::types::toDecimal(UInt256::max()), maxDecimal);
  EXPECT_EQ(core::types::toDecimal(UInt256::max()).size(), 78u);
  EXPECT_EQ(core::types::toHex(core::types::fromDecimal("1000000000000000000")), "de0b6b3a7640000");
}

class WeiTest : public logtest::LogTest {
 protected:
  // The tests read log lines back through consoleText, so the first level is opened down to TRACE
  // and the second is switched off.
  void SetUp() override {
    LogTest::SetUp();
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
  }
};

TEST_F(WeiTest, AmountsToWei) {
  struct Case {
    double amount;
    int decimals;
    std::string wei;
  };
  // Amounts are scaled from their shortest decimal digits. The double nearest 1.1 is slightly
  // larger, and multiplying its exact value by 10^18 would leave a trailing 88 instead of zeros.
  // Negative amounts, NaN and amounts that round below one unit give zero.
  const std::vector<Case> cases = {
      {1.5, 18, "15" + std::string(17, '0')},
      {1.1, 18, "11" + std::string(17, '0')},  // exact, not the float product
      {0.1, 18, "1" + std::string(17, '0')},
      {7.0, 0, "7"},
      {2.5, 0, "2"},  // halves go to the even neighbour, as printing does
      {3.5, 0, "4"},
      {2.6, 0, "3"},
      {0.000001, 9, "1000"},
      {1.23456789, 2, "123"},
      {1e21, 18, "1" + std::string(39, '0')},
      {-1.0, 18, "0"},
      {-0.0, 18, "0"},
      {std::nan(""), 18, "0"},
      {1e-30, 18, "0"},
      // The shortest digits at every magnitude, not the binary value's from about 2.3e16 on.
      {7.882867833302711e+20, 18, "7882867833302711" + std::string(23, '0')},
      {2.5e16, 0, "25" + std::string(15, '0')},
      {123456789012345680000.0, 2, "12345678901234568" + std::string(6, '0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " / " + std::to_string(c.decimals));
    EXPECT_EQ(core::types::toDecimal(global::amountToWei(c.amount, c.decimals)), c.wei);
  }
  // Infinity is refused, unlike NaN, which the table above expects as zero.
  EXPECT_EQ(failureOf([] { global::amountToWei(HUGE_VAL, 18); }), "[i] is not a decimal character");
  EXPECT_NE(failureOf([] { global::amountToWei(1, -1); }), "no failure");
}

TEST_F(WeiTest, FloatToInteger) {
  EXPECT_EQ(global::floatToUInt256(2.4), UInt256(2));
  EXPECT_EQ(global::floatToUInt256(2.6), UInt256(3));
  EXPECT_EQ(global::floatToUInt256(-0.4), UInt256());
  EXPECT_EQ(global::floatToUInt256(-0.0), UInt256());
  // 10^20 is beyond 64 bits, so this fails if the conversion goes through a 64-bit integer.
  EXPECT_EQ(global::floatToUInt256(1e20), core::types::fromDecimal("100000000000000000000"));
  EXPECT_EQ(failureOf([] { global::floatToUInt256(HUGE_VAL); }), "[i] is not a decimal character");
}

TEST_F(WeiTest, WeiToWholeUnits) {
  const UInt256 oneEth = core::types::pow(UInt256(10), 18);
  // The fraction is padded to exactly the given number of decimals, and with zero decimals there
  // is no point at all.
  EXPECT_EQ(global::weiToEth(oneEth, 18), "1.000000000000000000");
  EXPECT_EQ(global::weiToEth(UInt256(1234), 3), "1.234");
  EXPECT_EQ(global::weiToEth(UInt256(5), 18), "0.000000000000000005");
  EXPECT_EQ(global::weiToEth(UInt256(), 2), "0.00");
  EXPECT_EQ(global::weiToEth(UInt256(42), 0), "42");
  // Past 77 decimals one unit no longer fits in 256 bits: the amount is all fraction.
  EXPECT_EQ(global::weiToEth(UInt256(7), 78), "0." + std::string(77, '0') + "7");
  EXPECT_EQ(global::weiToEth(UInt256::max(), 78), "0." + core::types::toDecimal(UInt256::max()));
  EXPECT_EQ(global::weiToEth(UInt256(12), 255), "0." + std::string(253, '0') + "12");
  // 10^256 is a multiple of 2^256 and wraps to zero, hence the division error. 10^255 has one
  // factor of two fewer, so 255 is the last count that works.
  EXPECT_EQ(failureOf([] { global::weiToEth(UInt256(1), 256); }),
            "You attempted to divide by zero");

  // The exponent is applied before the decimals: 1e+3 is 1000 wei, and one decimal makes it 100.0.
  EXPECT_EQ(global::parseWeiToEth("1e+3", 1), "100.0");
  EXPECT_EQ(global::parseWeiToEth("15e+17", 18), "1.500000000000000000");
  EXPECT_EQ(global::parseWeiToEth("1234", 3), "1.234");
  // Checked before the bad input below, so that good input is shown to log nothing.
  EXPECT_EQ(consoleText(), "");

  EXPECT_EQ(global::parseWeiToEth("abc", 18), "0");
  const std::string console = consoleText();
  EXPECT_NE(console.find("Error parsing this wei value"), std::string::npos) << console;
  EXPECT_NE(console.find("input=abc"), std::string::npos) << console;
  EXPECT_NE(console.find("[a] is not a decimal character"), std::string::npos) << console;
  // A fraction before the exponent, a negative exponent and a missing one are each refused with
  // "0".
  for (const char* bad : {"1.5e+18", "1e+-3", "1e+"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(global::parseWeiToEth(bad, 18), "0");
  }
}

}  // namespace
