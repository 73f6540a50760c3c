#include "backend/uuid.h"

#include <uuid/uuid.h>

#include <cstdio>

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

}  // namespace backend
