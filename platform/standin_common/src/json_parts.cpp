#include "json_parts.h"

#include <algorithm>
#include <cctype>
#include <string>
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

namespace {

// The top level of an array text after its opening bracket at `at`: the offsets of its commas
// and of its closing bracket (npos when the text ends first, inside a string or not). Strings
// are skipped whole; brackets of any kind nest.
struct ArrayWalk {
  std::vector<std::size_t> commas;
  std::size_t close = std::string_view::npos;
};

ArrayWalk walkArray(std::string_view text, std::size_t at) {
  ArrayWalk walk;
  std::size_t depth = 0;
  for (++at; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      // To the closing quote: the next one after an even run of backslashes.
      for (;;) {
        const std::size_t quote = text.find('"', at + 1);
        if (quote == std::string_view::npos) return walk;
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
      // A brace closing the array is no array this walk can part; the caller's parse says so.
      if (c == ']') walk.close = at;
      return walk;
    } else if (c == ',' && depth == 0) {
      walk.commas.push_back(at);
    }
  }
  return walk;
}

// Reads a text only to learn where its parse fails: at its end (what it holds so far is the
// start of JSON), or before.
class ParseEnd : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    failedAt_ = position;
    return false;
  }

  // Whether the parse of a text of `size` bytes failed only for want of more: the parser had
  // read past the last byte.
  bool failedAtEnd(std::size_t size) const { return failedAt_ == size + 1; }

 private:
  std::size_t failedAt_ = 0;
};

}  // namespace

std::optional<std::vector<std::string_view>> arrayElementTexts(std::string_view text) {
  const std::size_t open = skipBlanks(text, 0);
  if (open == text.size() || text[open] != '[') return std::nullopt;
  std::vector<std::string_view> elements;
  if (const std::size_t next = skipBlanks(text, open + 1);
      next < text.size() && text[next] == ']') {
    if (skipBlanks(text, next + 1) != text.size()) return std::nullopt;
    return elements;
  }
  const ArrayWalk walk = walkArray(text, open);
  if (walk.close == std::string_view::npos || skipBlanks(text, walk.close + 1) != text.size())
    return std::nullopt;
  std::size_t start = open + 1;
  for (const std::size_t comma : walk.commas) {
    elements.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  elements.push_back(text.substr(start, walk.close - start));
  return elements;
}

std::optional<Json> elementsBeforeCut(std::string_view text) {
  const std::size_t open = skipBlanks(text, 0);
  if (open == text.size() || text[open] != '[') return std::nullopt;
  try {
    ParseEnd probe;
    if (Json::sax_parse(text.begin(), text.end(), &probe) || !probe.failedAtEnd(text.size()))
      return std::nullopt;
    // The text ends after an element that cannot go on (a number could: "1" may have been "12").
    if (!std::isdigit(static_cast<unsigned char>(text.back()))) {
      Json closed = Json::parse(std::string(text) + "]", nullptr, false);
      if (closed.is_array()) return closed;
    }
    // Else the elements before the array's last comma, each of them whole.
    const ArrayWalk walk = walkArray(text, open);
    const std::size_t end = walk.commas.empty() ? open + 1 : walk.commas.back();
    Json before = Json::parse(std::string(text.substr(0, end)) + "]", nullptr, false);
    if (before.is_array()) return before;
  } catch (...) {
    // Out of memory: read as a text this cannot part.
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
