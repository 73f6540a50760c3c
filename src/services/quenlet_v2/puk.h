#pragma once

#include <cstddef>
#include <string>

namespace services::quenlet_v2 {

// Fills `size` bytes from a random source; false when it could not.
using RandomSource = bool (*)(unsigned char* buffer, std::size_t size);

// The operating system's cryptographic random source (getrandom).
bool systemRandom(unsigned char* buffer, std::size_t size);

// Twelve decimal digits, each from one random byte below 250 (a byte of 250
// or more is drawn again, so every digit is equally likely). A source that
// fails 8 times in a row ends the process with status 1.
std::string generateRandomPUK(RandomSource source = systemRandom);

}  // namespace services::quenlet_v2
