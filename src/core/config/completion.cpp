/*
 * Answers a shell's request for completions. readCompletionWords cuts COMP_LINE at the cursor and
 * splits it with CompletionLexer; answerCompletion takes the last word as the one being completed
 * and uses up to two words before it to choose between an option's values and option names.
 * Candidates go to the stream one per line. The word list can come back empty, while
 * answerCompletion needs at least one word, so the caller must check in between.
 */
#include "core/config/completion.h"

#include <utility>

#include "core/config/option_values.h"
#include "core/error.h"

namespace core::config {

namespace {

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

bool startsWithDash(std::string_view word) {
  return !word.empty() && word.front() == '-';
}

std::string_view withoutLeadingDashes(std::string_view word) {
  while (!word.empty() && word.front() == '-') {
    word.remove_prefix(1);
  }
  return word;
}

// The "=" tells the user that a value follows; a bool option can stand alone.
std::string_view suffixOf(const OptInfo& option) {
  return option.typename_ == "bool" ? "" : "=";
}

void printName(const OptInfo& option, std::ostream& out) {
  out << "--" << option.name << suffixOf(option) << '\n';
}

void printAlias(const OptInfo& option, std::ostream& out) {
  out << "-" << option.abbr << suffixOf(option) << '\n';
}

}  // namespace

CompletionLexer::CompletionLexer(std::string text) : text_(std::move(text)) {}

bool CompletionLexer::isWordBreak(char c) const {
  return wordBreakChars.find(c) != std::string::npos;
}

// Gives the next word, or nullopt at the end. Position and word-break state carry over between
// calls, so one lexer makes a single pass over its text.
std::optional<std::string> CompletionLexer::next() {
  if (done_) {
    return std::nullopt;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == ' ' || c == '\t' || isLineEnd(c)) {
      ++pos_;
    } else if (c == '#') {
      while (pos_ < text_.size() && !isLineEnd(text_[pos_])) {
        ++pos_;
      }
    } else {
      break;
    }
  }
  if (pos_ == text_.size()) {
    // A skipped blank or comment at the end counts as the start of a new, still empty word: "app "
    // gives "app" and then "".
    if (preserveTrailingWs && pos_ > start) {
      done_ = true;
      return std::string();
    }
    return std::nullopt;
  }
  std::string word;
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (isLineEnd(c)) {
      // A line end inside a word is dropped and the word goes on after it.
      ++pos_;
    } else if (c == '\'') {
      ++pos_;
      readSingleQuoted(word);
    } else if (c == '"') {
      ++pos_;
      readDoubleQuoted(word);
    } else if (c == '\\') {
      ++pos_;
      if (pos_ < text_.size()) {
        word += text_[pos_++];
      }
    } else if (c == ' ' || c == '\t' || c == '#') {
      break;
    } else if (isWordBreak(c)) {
      // A run of break characters becomes a word of its own, over two calls. With "=" as a break
      // character, "--log=x" first gives "--log", leaving the position at "=" and the flag set;
      // the next call collects "=" and clears the flag; the third gives "x". Quotes end the run so
      // that they can open a quoted part.
      if (mergeWordBreaks) {
        while (pos_ < text_.size() && isWordBreak(text_[pos_]) && text_[pos_] != '"' &&
               text_[pos_] != '\'') {
          word += text_[pos_++];
        }
        mergeWordBreaks = false;
      } else {
        mergeWordBreaks = true;
      }
      break;
    } else {
      word += c;
      ++pos_;
    }
  }
  return word;
}

// Starts just after the opening quote. A backslash vanishes only before a single quote and
// otherwise stays with its character; a missing closing quote ends the part at the end of the
// text.
void CompletionLexer::readSingleQuoted(std::string& word) {
  while (pos_ < text_.size()) {
    const char c = text_[pos_++];
    if (c == '\'') {
      return;
    }
    if (isLineEnd(c)) {
      continue;
    }
    if (c == '\\' && pos_ < text_.size()) {
      const char escaped = text_[pos_++];
      if (escaped != '\'') {
        word += c;
      }
      word += escaped;
      continue;
    }
    word += c;
  }
}

void CompletionLexer::readDoubleQuoted(std::string& word) {
  while (pos_ < text_.size()) {
    const char c = text_[pos_++];
    if (c == '"') {
      return;
    }
    if (isLineEnd(c)) {
      continue;
    }
    if (c == '\\' && pos_ < text_.size()) {
      const char escaped = text_[pos_++];
      // Only these four characters lose their backslash, so \$ gives $ while \n keeps both
      // characters.
      if (escaped != '$' && escaped != '`' && escaped != '\\' && escaped != '"') {
        word += c;
      }
      word += escaped;
      continue;
    }
    word += c;
  }
}

std::vector<std::string> readCompletionWords(const ProcessContext& ctx) {
  const std::string line = lookupEnv(ctx, "COMP_LINE").value_or("");
  std::int64_t point = 0;
  try {
    point = parseIntValue(lookupEnv(ctx, "COMP_POINT").value_or("0"));
  } catch (const ValueError&) {
    return {};
  }
  const auto length = static_cast<std::int64_t>(line.size());
  // A cursor behind the last character is moved onto it, since the cut below includes the
  // character at `point`. For "app --lo", 8 becomes 7 and all 8 characters are kept. An empty line
  // gives -1 and so no words.
  if (point == length) {
    --point;
  }
  if (point < 0 || point > length) {
    return {};
  }
  CompletionLexer lexer(line.substr(0, static_cast<std::size_t>(point) + 1));
  std::vector<std::string> words;
  while (auto word = lexer.next()) {
    words.push_back(std::move(*word));
  }
  return words;
}

void printAllOptions(const CommandSpec& cmd, std::ostream& out) {
  for (const OptInfo& option : cmd.opts) {
    if (!option.name.empty()) {
      printName(option, out);
    }
    if (!option.abbr.empty()) {
      printAlias(option, out);
    }
  }
}

void printMatchingOptions(const CommandSpec& cmd, std::string_view prefix, MatchMode mode,
                          std::ostream& out) {
  const bool names = mode != MatchMode::aliases;
  const bool aliases = mode != MatchMode::names;
  for (const OptInfo& option : cmd.opts) {
    // An empty prefix, as left from "-" or "--", selects every option.
    const bool selected = prefix.empty() ||
                          (names && startsWithIgnoringStyle(option.name, prefix)) ||
                          (aliases && startsWithIgnoringStyle(option.abbr, prefix));
    if (!selected) {
      continue;
    }
    if (names && !option.name.empty()) {
      printName(option, out);
    }
    if (aliases && !option.abbr.empty()) {
      printAlias(option, out);
    }
  }
}

// Searches the last command first, so its options win over equal names in earlier ones. The
// pointer refers into `cmds` and is valid only as long as that vector is unchanged.
const OptInfo* findOption(const std::vector<CommandSpec>& cmds, std::string_view key) {
  for (auto cmd = cmds.rbegin(); cmd != cmds.rend(); ++cmd) {
    for (const OptInfo& option : cmd->opts) {
      // An empty name or alias means there is none: it never matches a key.
      if ((!option.name.empty() && equalsIgnoringStyle(option.name, key)) ||
          (!option.abbr.empty() && equalsIgnoringStyle(option.abbr, key))) {
        return &option;
      }
    }
  }
  return nullptr;
}

void answerCompletion(const std::vector<std::string>& words, const std::vector<CommandSpec>& cmds,
                      std::span<const OptionBinding> bindings, std::ostream& out) {
  // The client's commands have no sub-commands, so the stack stays as given
  // and plain words select nothing.
  const std::string& cur = words.back();
  const std::size_t count = words.size();
  // The limits here and below keep the first word, the program itself, from being taken for an
  // option.
  const std::string* prev = count > 2 ? &words[count - 2] : nullptr;
  const std::string* prevprev = count >= 4 ? &words[count - 3] : nullptr;

  const bool valueCompletion =
      prev != nullptr && !startsWithDash(cur) &&
      (startsWithDash(*prev) || (*prev == "=" && prevprev != nullptr && startsWithDash(*prevprev)));
  if (valueCompletion) {
    // A one-character `prev` is "=" or a bare "-", so the option must be the word before it. For
    // "app", "--log", "=", "de" that is "--log", and its completer is asked with "de".
    const std::string* optionWord = prev->size() == 1 ? prevprev : prev;
    if (optionWord != nullptr) {
      const OptInfo* option = findOption(cmds, withoutLeadingDashes(*optionWord));
      // `idx` is the option's place in `bindings`; one outside the range offers no values, the
      // same as an option without a completer.
      if (option != nullptr && option->idx >= 0 &&
          static_cast<std::size_t>(option->idx) < bindings.size()) {
        const OptionBinding& binding = bindings[static_cast<std::size_t>(option->idx)];
        if (binding.completer != nullptr) {
          for (const std::string& candidate : binding.completer(cur)) {
            out << candidate << '\n';
          }
        }
      }
    }
  } else if (!startsWithDash(cur)) {
    for (auto cmd = cmds.rbegin(); cmd != cmds.rend(); ++cmd) {
      printAllOptions(*cmd, out);
    }
  } else {
    // "--lo" looks at long names only, "-l" at aliases only, and a lone "-" lists both.
    const MatchMode mode = cur.starts_with("--") ? MatchMode::names
                           : cur == "-"          ? MatchMode::namesAndAliases
                                                 : MatchMode::aliases;
    for (auto cmd = cmds.rbegin(); cmd != cmds.rend(); ++cmd) {
      printMatchingOptions(*cmd, withoutLeadingDashes(cur), mode, out);
    }
  }
  out.flush();
}

}  // namespace core::config
