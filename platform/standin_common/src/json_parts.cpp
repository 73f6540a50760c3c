#include "json_parts.h"

#include <algorithm>
#include <thread>

namespace standin {

namespace {

// JSON's own white space.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && isBlank(text[at])) ++at;
  return at;
}

Json parseWhole(std::string_view text) {
  return Json::parse(text.begin(), text.end(), nullptr, false);
}

// Parses the elements [begin, end) into their places; false when one does not parse (or memory
// ran out).
bool parseRun(const std::vector<std::string_view>& texts, std::size_t begin, std::size_t end,
              std::vector<Json>& out) noexcept {
  try {
    for (std::size_t i = begin; i < end; ++i) {
      // A parse alone would skip a byte order mark at its start, which the whole text refuses,
      // and would end at a NUL byte, which the whole text refuses inside its array.
      if (texts[i].empty() || texts[i].front() == '\xEF' ||
          texts[i].find('\0') != std::string_view::npos)
        return false;
      out[i] = Json::parse(texts[i].begin(), texts[i].end(), nullptr, false);
      if (out[i].is_discarded()) return false;
    }
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<std::vector<std::string_view>> arrayElementTexts(std::string_view text) {
  std::size_t at = skipBlanks(text, 0);
  if (at == text.size() || text[at] != '[') return std::nullopt;
  ++at;
  std::vector<std::string_view> elements;
  if (const std::size_t next = skipBlanks(text, at); next < text.size() && text[next] == ']') {
    if (skipBlanks(text, next + 1) != text.size()) return std::nullopt;
    return elements;
  }
  std::size_t start = at;
  std::size_t depth = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      // To the closing quote: the next one after an even run of backslashes.
      for (;;) {
        const std::size_t quote = text.find('"', at + 1);
        if (quote == std::string_view::npos) return std::nullopt;
        std::size_t backslashes = 0;
        while (text[quote - 1 - backslashes] == '\\') ++backslashes;
        at = quote;
        if (backslashes % 2 == 0) break;
      }
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (depth > 0) {
        --depth;
        continue;
      }
      if (c != ']') return std::nullopt;
      elements.push_back(text.substr(start, at - start));
      if (skipBlanks(text, at + 1) != text.size()) return std::nullopt;
      return elements;
    } else if (c == ',' && depth == 0) {
      elements.push_back(text.substr(start, at - start));
      start = at + 1;
    }
  }
  return std::nullopt;
}

Json parseInParts(std::string_view text, std::size_t parts) {
  const auto texts = parts > 1 ? arrayElementTexts(text) : std::nullopt;
  if (!texts || texts->size() < 2) return parseWhole(text);
  const std::size_t runs = std::min(parts, texts->size());
  const std::size_t perRun = (texts->size() + runs - 1) / runs;
  std::vector<Json> elements(texts->size());
  std::vector<char> parsed(runs, 0);
  {
    std::vector<std::jthread> helpers;
    for (std::size_t run = 1; run < runs; ++run) {
      const std::size_t begin = std::min(run * perRun, texts->size());
      const std::size_t end = std::min(begin + perRun, texts->size());
      helpers.emplace_back(
          [&, run, begin, end] { parsed[run] = parseRun(*texts, begin, end, elements) ? 1 : 0; });
    }
    parsed[0] = parseRun(*texts, 0, std::min(perRun, texts->size()), elements) ? 1 : 0;
  }
  if (std::find(parsed.begin(), parsed.end(), 0) != parsed.end()) return parseWhole(text);
  Json out = Json::array();
  auto& list = out.get_ref<Json::array_t&>();
  list.reserve(elements.size());
  for (auto& element : elements) list.push_back(std::move(element));
  return out;
}

}  // namespace standin
