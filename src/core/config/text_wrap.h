#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core::config {

// Wraps `text` to `width` code points per line, writing `newline` between
// lines. Blank runs collapse to the pending separator (line ends removed);
// a word longer than a line is split; a trailing blank run is dropped.
std::string wrapWords(std::string_view text, std::int64_t width, std::string_view newline);

}  // namespace core::config
