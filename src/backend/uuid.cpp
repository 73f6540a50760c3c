#include "backend/uuid.h"

#include <uuid/uuid.h>

#include <cctype>
#include <cstdio>

#include "core/error.h"

namespace backend {

Uuid newUuid() {
  uuid_t raw;
  uuid_generate_random(raw);
  Uuid id;
  for (int i = 0; i < 8; ++i) id.hi = (id.hi << 8) | raw[i];
  for (int i = 8; i < 16; ++i) id.lo = (id.lo << 8) | raw[i];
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
