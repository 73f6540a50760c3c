/*
 * Builds a PUK one digit at a time, asking the source for single bytes and redrawing those that
 * would favour some digits.
 */
#include "services/quenlet_v2/puk.h"

#include <sys/random.h>

#include <cstdio>
#include <cstdlib>

namespace services::quenlet_v2 {

namespace {

constexpr int kPukDigits = 12;
constexpr int kMaxFailures = 8;
// The largest multiple of 10 a byte can hold: bytes from here on are drawn again.
constexpr unsigned char kRejectFrom = 250;

unsigned char drawByte(RandomSource source) {
  int failures = 0;
  for (;;) {
    unsigned char byte = 0;
    if (!source(&byte, 1)) {
      if (++failures == kMaxFailures) {
        std::fputs("fatal: the random source failed; no PUK can be made\n", stderr);
        std::_Exit(1);
      }
      continue;
    }
    // Only failures in a row count; a byte rejected as too large is not one.
    failures = 0;
    if (byte < kRejectFrom) return byte;
  }
}

}  // namespace

bool systemRandom(unsigned char* buffer, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    // getrandom may deliver fewer bytes than asked, so the loop continues from where it stopped.
    const ssize_t n = getrandom(buffer + filled, size - filled, 0);
    if (n < 0) return false;
    filled += static_cast<std::size_t>(n);
  }
  return true;
}

std::string generateRandomPUK(RandomSource source) {
  std::string puk;
  puk.reserve(kPukDigits);
  // Byte 137 gives 7, stored as '7'; 250 to 255 would have favoured digits 0 to 5.
  for (int i = 0; i < kPukDigits; ++i)
    puk.push_back(static_cast<char>('0' + drawByte(source) % 10));
  return puk;
}

}  // namespace services::quenlet_v2
