#include "backend/uuid.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <random>

#include "core/error.h"

namespace backend {

namespace {

// One generator per thread, seeded once from the system: a login makes thousands of ids, and a
// system call for each was a good part of its cost. The ids need to be distinct, not secret.
std::mt19937_64& generator() {
  thread_local std::mt19937_64 engine = [] {
    std::random_device device;
    std::array<std::uint32_t, 8> words{};
    for (auto& word : words) word = device();
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937_64(seed);
  }();
  return engine;
}

}  // namespace

Uuid newUuid() {
  auto& engine = generator();
  Uuid id{engine(), engine()};
  // Version 4 in the high nibble of the seventh byte, variant 10 in the top bits of the ninth.
  id.hi = (id.hi & ~0xf000ULL) | 0x4000ULL;
  id.lo = (id.lo & ~(0xc0ULL << 56)) | (0x80ULL << 56);
  return id;
}

std::string toString(const Uuid& id) {
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                static_cast<unsigned>(id.hi >> 32), static_cast<unsigned>((id.hi >> 16) & 0xffff),
                static_cast<unsigned>(id.hi & 0xffff), static_cast<unsigned>(id.lo >> 48),
                static_cast<unsigned long long>(id.lo & 0xffffffffffffULL));
  return text;
}

Uuid parseUuid(std::string_view text) {
  constexpr std::size_t kGroupWidths[] = {8, 4, 4, 4, 12};
  auto fail = [&] { throw core::ValueError("invalid UUID: \"" + std::string(text) + "\""); };
  std::uint64_t groups[5] = {};
  std::size_t at = 0;
  for (std::size_t g = 0; g < 5; ++g) {
    if (g > 0) {
      if (at >= text.size() || text[at] != '-') fail();
      ++at;
    }
    std::size_t digits = 0;
    while (at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])) != 0) {
      if (++digits > kGroupWidths[g]) fail();
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
      groups[g] = (groups[g] << 4) | static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
      ++at;
    }
    if (digits == 0) fail();
  }
  if (at != text.size()) fail();
  Uuid id;
  id.hi = (groups[0] << 32) | (groups[1] << 16) | groups[2];
  id.lo = (groups[3] << 48) | groups[4];
  return id;
}

}  // namespace backend
