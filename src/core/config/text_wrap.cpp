#include "core/config/text_wrap.h"

namespace core::config {

namespace {

bool isWrapSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::int64_t codePointCount(std::string_view text) {
  std::int64_t count = 0;
  for (char c : text) {
    if (!isContinuationByte(c)) {
      ++count;
    }
  }
  return count;
}

// Length in bytes of the code point that starts at `i`.
std::size_t codePointLength(std::string_view text, std::size_t i) {
  std::size_t end = i + 1;
  while (end < text.size() && isContinuationByte(text[end])) {
    ++end;
  }
  return end - i;
}

}  // namespace

std::string wrapWords(std::string_view text, std::int64_t width, std::string_view newline) {
  std::string result;
  std::int64_t spaceLeft = width;
  std::string pending;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    if (isWrapSeparator(text[i])) {
      while (end < text.size() && isWrapSeparator(text[end])) {
        ++end;
      }
      if (end == text.size()) {
        break;  // a trailing blank run is never written
      }
      pending.clear();
      for (char c : text.substr(i, end - i)) {
        if (c != '\r' && c != '\n') {
          pending += c;
        }
      }
      if (pending.empty()) {
        pending.push_back(' ');
      }
      spaceLeft -= codePointCount(pending);
      i = end;
      continue;
    }
    while (end < text.size() && !isWrapSeparator(text[end])) {
      ++end;
    }
    const std::string_view word = text.substr(i, end - i);
    const std::int64_t length = codePointCount(word);
    if (length <= spaceLeft) {
      result += pending;
      result += word;
      spaceLeft -= length;
    } else if (length <= width) {
      result += newline;
      result += word;
      spaceLeft = width - length;
    } else {
      if (spaceLeft > 0) {
        result += pending;
      }
      for (std::size_t c = 0; c < word.size();) {
        if (spaceLeft <= 0) {
          result += newline;
          spaceLeft = width;
        }
        const std::size_t size = codePointLength(word, c);
        result += word.substr(c, size);
        c += size;
        --spaceLeft;
      }
    }
    pending.clear();
    i = end;
  }
  return result;
}

}  // namespace core::config
