#include "core/wipe.h"

#include <string.h>

namespace core {

void wipeText(std::string& text) noexcept {
  // The buffer's spare capacity may still hold an earlier, longer value.
  text.resize(text.capacity());
  ::explicit_bzero(text.data(), text.size());
  text.clear();
}

}  // namespace core
