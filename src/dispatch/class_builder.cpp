/*
 * Upper-cases the first byte of a name: "title" becomes "Title", and empty stays empty.
 */
#include "dispatch/class_builder.h"

#include <cctype>

namespace dispatch::detail {

std::string capitalized(std::string_view name) {
  std::string out(name);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace dispatch::detail
