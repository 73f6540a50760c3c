#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/option_types.h"
#include "core/config/process_context.h"

namespace core::config {

// Splits a shell line into words the way the shell does for completion.
class CompletionLexer {
 public:
  explicit CompletionLexer(std::string text);

  // The next word, or nullopt at the end.
  std::optional<std::string> next();

  bool preserveTrailingWs = true;
  bool mergeWordBreaks = false;
  std::string wordBreakChars = "\"'@><=;|&(:";

 private:
  void readSingleQuoted(std::string& word);
  void readDoubleQuoted(std::string& word);
  bool isWordBreak(char c) const;

  std::string text_;
  std::size_t pos_ = 0;
  bool done_ = false;
};

// The words of the completion request in COMP_LINE and COMP_POINT; empty when
// there is no request.
std::vector<std::string> readCompletionWords(const ProcessContext& ctx);

enum class MatchMode { names, aliases, namesAndAliases };

// Every candidate is followed by a single LF.
void printAllOptions(const CommandSpec& cmd, std::ostream& out);
void printMatchingOptions(const CommandSpec& cmd, std::string_view prefix, MatchMode mode,
                          std::ostream& out);

// The option named by `key` (its name or alias, ignoring ASCII case and
// underscores), searched from the last command to the first.
const OptInfo* findOption(const std::vector<CommandSpec>& cmds, std::string_view key);

// Prints the candidates for the request in `words` (the first word is the program).
void answerCompletion(const std::vector<std::string>& words, const std::vector<CommandSpec>& cmds,
                      std::span<const OptionBinding> bindings, std::ostream& out);

}  // namespace core::config
