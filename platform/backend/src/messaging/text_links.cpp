#include "messaging/text_links.h"

#include <array>

namespace standin {
namespace {

unsigned char byteAt(std::string_view text, std::size_t at) {
  return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

bool isAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The length in bytes of the blank at `at` (ASCII or a Unicode White_Space character in
// UTF-8), 0 when there is none.
std::size_t blankAt(std::string_view text, std::size_t at) {
  const unsigned char c = byteAt(text, at);
  if (c == ' ' || (c >= 0x09 && c <= 0x0d)) return 1;
  const unsigned char b1 = byteAt(text, at + 1);
  const unsigned char b2 = byteAt(text, at + 2);
  if (c == 0xc2 && (b1 == 0x85 || b1 == 0xa0)) return 2;  // U+0085, U+00A0
  if (c == 0xe1 && b1 == 0x9a && b2 == 0x80) return 3;    // U+1680
  if (c == 0xe2 && b1 == 0x80 &&
      ((b2 >= 0x80 && b2 <= 0x8a) || b2 == 0xa8 || b2 == 0xa9 || b2 == 0xaf))
    return 3;                                           // U+2000..U+200A, U+2028, U+2029, U+202F
  if (c == 0xe2 && b1 == 0x81 && b2 == 0x9f) return 3;  // U+205F
  if (c == 0xe3 && b1 == 0x80 && b2 == 0x80) return 3;  // U+3000
  return 0;
}

bool endsLink(std::string_view text, std::size_t at) {
  const unsigned char c = byteAt(text, at);
  return c < 0x20 || c == 0x7f || c == '<' || c == '>' || c == '"' || blankAt(text, at) > 0;
}

// The length of the scheme at `at` ("http://" or "https://", any letter case), else 0.
std::size_t schemeAt(std::string_view text, std::size_t at) {
  auto matches = [&](std::string_view scheme) {
    if (text.size() - at < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      unsigned char c = byteAt(text, at + i);
      if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
      if (c != static_cast<unsigned char>(scheme[i])) return false;
    }
    return true;
  };
  if (matches("http://")) return 7;
  if (matches("https://")) return 8;
  return 0;
}

// The brackets a link may hold in pairs: ASCII, full-width and CJK.
struct Brackets {
  std::string_view open;
  std::string_view close;
};
constexpr std::array<Brackets, 11> kBrackets = {{
    {"(", ")"},
    {"[", "]"},
    {"{", "}"},
    {"\xEF\xBC\x88", "\xEF\xBC\x89"},  // U+FF08 U+FF09
    {"\xEF\xBC\xBB", "\xEF\xBC\xBD"},  // U+FF3B U+FF3D
    {"\xEF\xBD\x9B", "\xEF\xBD\x9D"},  // U+FF5B U+FF5D
    {"\xE3\x80\x88", "\xE3\x80\x89"},  // U+3008 U+3009
    {"\xE3\x80\x8A", "\xE3\x80\x8B"},  // U+300A U+300B
    {"\xE3\x80\x8C", "\xE3\x80\x8D"},  // U+300C U+300D
    {"\xE3\x80\x8E", "\xE3\x80\x8F"},  // U+300E U+300F
    {"\xE3\x80\x90", "\xE3\x80\x91"},  // U+3010 U+3011
}};

// Punctuation a reader does not take as part of a link that it ends: ASCII, and the closing
// quotes, the ellipsis and the full stops, commas and marks of other scripts.
constexpr std::array<std::string_view, 25> kTrailing = {
    ".",
    ",",
    ";",
    ":",
    "!",
    "?",
    "'",
    "*",
    "\xE2\x80\x98",
    "\xE2\x80\x99",
    "\xE2\x80\x9C",
    "\xE2\x80\x9D",  // U+2018 U+2019 U+201C U+201D
    "\xC2\xAB",
    "\xC2\xBB",
    "\xE2\x80\xB9",
    "\xE2\x80\xBA",  // U+00AB U+00BB U+2039 U+203A
    "\xE2\x80\xA6",
    "\xE3\x80\x81",
    "\xE3\x80\x82",  // U+2026 U+3001 U+3002
    "\xEF\xBC\x8C",
    "\xEF\xBC\x8E",
    "\xEF\xBC\x81",
    "\xEF\xBC\x9A",  // U+FF0C U+FF0E U+FF01 U+FF1A
    "\xEF\xBC\x9B",
    "\xEF\xBC\x9F",  // U+FF1B U+FF1F
};

// The length of the trailing punctuation that ends `link`, 0 when it ends otherwise.
std::size_t trailingPunctuation(std::string_view link) {
  for (const auto& mark : kTrailing)
    if (link.ends_with(mark)) return mark.size();
  return 0;
}

// The end of the link that runs from `start` to `end` at most: before the first closing
// bracket it did not open.
std::size_t bracketEnd(std::string_view text, std::size_t start, std::size_t end) {
  std::array<long, kBrackets.size()> depth{};
  for (std::size_t at = start; at < end;) {
    bool matched = false;
    for (std::size_t p = 0; p < kBrackets.size() && !matched; ++p) {
      if (text.substr(at).starts_with(kBrackets[p].open)) {
        ++depth[p];
        at += kBrackets[p].open.size();
        matched = true;
      } else if (text.substr(at).starts_with(kBrackets[p].close)) {
        if (depth[p] == 0) return at;
        --depth[p];
        at += kBrackets[p].close.size();
        matched = true;
      }
    }
    if (!matched) ++at;
  }
  return end;
}

// Drops the trailing punctuation.
std::string_view trimmed(std::string_view link) {
  while (const std::size_t mark = trailingPunctuation(link)) link.remove_suffix(mark);
  return link;
}

// A host name of labels (letters, digits, '-', '_', any non-ASCII byte) between dots, each
// with a letter or digit, or a bracketed IPv6 address; after an optional "user@" and before
// an optional ":port".
bool hasHost(std::string_view authority) {
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  if (host.starts_with('[')) {
    const auto end = host.find(']');
    if (end == std::string_view::npos || end == 1) return false;
    for (char c : host.substr(1, end - 1))
      if (!isAsciiAlnum(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    port = host.substr(end + 1);
    if (!port.empty() && port.front() != ':') return false;
  } else {
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
      port = host.substr(colon);
      host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    std::size_t start = 0;
    while (start <= host.size()) {
      const std::size_t end = std::min(host.find('.', start), host.size());
      bool named = false;
      for (std::size_t i = start; i < end; ++i) {
        const auto c = static_cast<unsigned char>(host[i]);
        if (isAsciiAlnum(c) || c >= 0x80)
          named = true;
        else if (c != '-' && c != '_')
          return false;
      }
      if (!named) return false;
      start = end + 1;
    }
  }
  if (!port.empty()) port.remove_prefix(1);
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::vector<std::string> linksOf(std::string_view text) {
  std::vector<std::string> links;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t scheme = schemeAt(text, at);
    if (scheme == 0 || (at > 0 && isAsciiAlnum(byteAt(text, at - 1)))) {
      ++at;
      continue;
    }
    std::size_t end = at + scheme;
    while (end < text.size() && !endsLink(text, end)) ++end;
    end = bracketEnd(text, at + scheme, end);
    const std::string_view link = trimmed(text.substr(at, end - at));
    const std::string_view rest = link.substr(std::min(scheme, link.size()));
    if (link.size() > scheme && hasHost(rest.substr(0, rest.find_first_of("/?#")))) {
      links.emplace_back(link);
      at = end;
    } else {
      at += scheme;
    }
  }
  return links;
}

}  // namespace standin
