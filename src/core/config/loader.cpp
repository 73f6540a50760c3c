#include "core/config/loader.h"

#include <ostream>
#include <sstream>

#include "core/config/completion.h"
#include "core/config/help.h"
#include "core/config/option_values.h"
#include "core/config/tokenizer.h"
#include "core/error.h"

namespace core::config {

namespace {

const OptionBinding& bindingOf(const OptInfo& option) {
  return fieldSetters().at(static_cast<std::size_t>(option.idx));
}

// The help page's default texts; secrets are never shown.
std::vector<std::string> helpDefaultTexts(const ProcessContext& ctx) {
  std::vector<std::string> texts;
  const auto& bindings = fieldSetters();
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    std::string text = bindings[i].defaultText(ctx);
    texts.push_back(isCredentialOption(i) ? std::string() : std::move(text));
  }
  return texts;
}

[[noreturn]] void showClientHelp(const ProcessContext& ctx, const std::vector<CommandSpec>& cmds,
                                 std::string_view value) {
  HelpLayout layout;
  layout.appInvocation = appInvocationOf(ctx);
  layout.defaultValueDescs = helpDefaultTexts(ctx);
  if (value == "debug") {
    layout.flags |= hlpDebug;
  }
  showHelp(std::move(layout), cmds, ctx);
}

}  // namespace

void fillMissingOptions(const ProcessContext& ctx, RuntimeConfig& config,
                        const CommandSpec& command, std::vector<std::int64_t>& fieldCounters,
                        const SecondarySources& secondarySourcesRef) {
  for (const OptInfo& option : command.opts) {
    const auto idx = static_cast<std::size_t>(option.idx);
    if (fieldCounters.at(idx) != 0) {
      continue;
    }
    const OptionBinding& binding = bindingOf(option);
    if (auto value = lookupEnv(ctx, envVarName(option.name))) {
      try {
        binding.setter(config, *value, ctx);
      } catch (const ValueError& e) {
        reportBadValue(ctx, option.name, *value, e.what());
      }
      ++fieldCounters[idx];
      continue;
    }
    bool fromSecondary = false;
    for (const SecondaryValues& source : secondarySourcesRef) {
      if (source[idx]) {
        try {
          binding.setter(config, *source[idx], ctx);
        } catch (const ValueError& e) {
          reportDefaultFailed(ctx, option.name, e.what());
        }
        fromSecondary = true;
        break;
      }
    }
    if (fromSecondary) {
      continue;
    }
    if (option.hasDefault) {
      try {
        binding.setter(config, std::nullopt, ctx);
      } catch (const ValueError& e) {
        reportDefaultFailed(ctx, option.name, e.what());
      }
    } else if (binding.needsValue) {
      reportMissingOption(ctx, option.name);
    }
  }
}

void loadRuntimeConfig(const ProcessContext& ctx, const std::vector<std::string>& args,
                       const SecondarySources& secondarySourcesRef, RuntimeConfig& config) {
  config = RuntimeConfig{};
  const std::vector<CommandSpec> activeCommands{rootCommand()};
  std::vector<std::int64_t> fieldCounters(kOptionCount, 0);

  const std::vector<std::string> words = readCompletionWords(ctx);
  if (!words.empty()) {
    std::ostringstream discard;
    answerCompletion(words, activeCommands, fieldSetters(),
                     ctx.out != nullptr ? *ctx.out : discard);
    // Starting the client with an empty configuration would be wrong: the
    // shell only asked for candidates.
    endProcess(ctx, 0);
  }

  CommandLineTokenizer tokenizer(args, {}, {}, true);
  while (tokenizer.idx() < tokenizer.argCount()) {
    tokenizer.nextToken();
    if (tokenizer.kind() == TokenKind::cmdEnd) {
      break;
    }
    if (tokenizer.kind() == TokenKind::cmdArgument) {
      reportStrayArgument(ctx);
    }
    const std::string& key = tokenizer.key();
    const std::string& value = tokenizer.val();
    if (equalsIgnoringStyle(key, "help")) {
      showClientHelp(ctx, activeCommands, value);
    }
    const OptInfo* option = findOption(activeCommands, key);
    if (option == nullptr) {
      reportUnrecognizedOption(ctx, key);
    }
    try {
      bindingOf(*option).setter(config, value, ctx);
    } catch (const ValueError& e) {
      reportBadValue(ctx, option->name, value, e.what());
    }
    ++fieldCounters[static_cast<std::size_t>(option->idx)];
  }

  for (const CommandSpec& command : activeCommands) {
    fillMissingOptions(ctx, config, command, fieldCounters, secondarySourcesRef);
  }
}

}  // namespace core::config
