#include "core/config/help.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <sstream>

#include "core/config/console_style.h"
#include "core/config/text_wrap.h"

namespace core::config {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string spaces(std::int64_t count) {
  return std::string(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), ' ');
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class HelpPrinter {
 public:
  HelpPrinter(const HelpLayout& layout, std::ostream& out, bool colors)
      : layout_(layout), out_(out), colors_(colors) {}

  void optionRow(const OptInfo& option, bool hasDefaultText) {
    if (!option.separator.empty()) {
      out_ << option.separator << kCrLf;
    }
    out_ << ' ';
    if (!option.abbr.empty()) {
      writeStyled(out_, colors_, Style::BrightBlue, "-" + option.abbr + ", ");
    } else if (layout_.hasAbbrs) {
      out_ << "    ";
    }
    if (!option.name.empty()) {
      const std::string dashed = "--" + option.name;
      writeStyled(out_, colors_, Style::BrightBlue, dashed);
      out_ << spaces(layout_.namesWidth - static_cast<std::int64_t>(dashed.size()));
    } else {
      out_ << spaces(layout_.namesWidth + 2);
    }
    if (!option.desc.empty()) {
      std::string defaultText;
      if (hasDefaultText && option.idx >= 0 &&
          static_cast<std::size_t>(option.idx) < layout_.defaultValueDescs.size()) {
        defaultText = layout_.defaultValueDescs[static_cast<std::size_t>(option.idx)];
      }
      description(replaceAll(option.desc, "%t", option.typename_), defaultText);
      longDescription(option.longDesc);
    }
    out_ << kCrLf;
  }

 private:
  void description(std::string_view desc, std::string_view defaultText) {
    const std::int64_t descIndent = 5 + layout_.namesWidth + 2;
    const std::int64_t remaining = layout_.terminalWidth - descIndent;
    std::string full(desc);
    if (!defaultText.empty()) {
      full += " [=";
      full += defaultText;
      full += "]";
    }
    full += ".";
    if (remaining < 36) {
      out_ << "\r\n " << wrapWords(full, layout_.terminalWidth - 2, "\r\n ");
    } else {
      const std::string newline = std::string(kCrLf) + spaces(descIndent);
      out_ << "  " << wrapWords(full, std::min<std::int64_t>(remaining, 80), newline);
    }
  }

  void longDescription(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find_first_of("\r\n", start);
      if (end == std::string_view::npos) {
        end = text.size();
      }
      const std::string_view piece = text.substr(start, end - start);
      if (!piece.empty()) {
        out_ << kCrLf << spaces(5 + layout_.namesWidth);
        description(piece, "");
      }
      start = end + 1;
    }
  }

  const HelpLayout& layout_;
  std::ostream& out_;
  bool colors_;
};

std::ostream& errorStream(const ProcessContext& ctx, std::ostringstream& fallback) {
  return ctx.err != nullptr ? *ctx.err : fallback;
}

// Writes the message's end and the hint, then ends the process.
[[noreturn]] void endUsageError(const ProcessContext& ctx, std::ostream& err) {
  resetStyle(err, ctx.errColors);
  err << kCrLf;
  suggestCallingHelp(ctx);
}

}  // namespace

std::string appInvocationOf(const ProcessContext& ctx) {
  return ctx.appInvocation ? ctx.appInvocation() : std::string();
}

void showHelp(HelpLayout layout, const std::vector<CommandSpec>& cmds, const ProcessContext& ctx) {
  std::ostringstream discard;
  std::ostream& out = ctx.out != nullptr ? *ctx.out : discard;
  const bool colors = ctx.outColors;
  const OptionFlags excluded = (layout.flags & hlpDebug) != 0
                                   ? OptionFlags{optHidden | optObsolete}
                                   : OptionFlags{optHidden | optDebug | optObsolete};
  const auto isShown = [&](const OptInfo& option) {
    return option.kind == OptionKind::CliSwitch && (option.flags & excluded) == 0;
  };

  std::vector<const OptInfo*> shown;
  for (const CommandSpec& cmd : cmds) {
    for (const OptInfo& option : cmd.opts) {
      if (isShown(option)) {
        shown.push_back(&option);
      }
      if ((option.flags & optDebug) != 0 && (option.flags & (optHidden | optObsolete)) == 0) {
        layout.hasDebugOpts = true;
      }
    }
  }
  for (const OptInfo* option : shown) {
    layout.maxNameLen = std::max(layout.maxNameLen, static_cast<std::int64_t>(option->name.size()));
    layout.hasAbbrs = layout.hasAbbrs || !option->abbr.empty();
  }
  if (layout.terminalWidth == 0) {
    layout.terminalWidth = ctx.terminalWidth ? ctx.terminalWidth() : 80;
  }
  layout.namesWidth = std::min<std::int64_t>(layout.maxNameLen + 6, 24);

  if (!layout.copyrightBanner.empty()) {
    out << layout.copyrightBanner << "\r\n\r\n";
  }
  writeStyled(out, colors, Style::Yellow, "Usage: \r\n");
  setStyle(out, colors, Style::Bright);
  out << kCrLf;
  writeStyled(out, colors, Style::Cyan, layout.appInvocation);
  if (!shown.empty()) {
    out << " [OPTIONS]...";
  }
  out << kCrLf;
  out << "\r\nThe following options are available:\r\n\r\n";

  HelpPrinter printer(layout, out, colors);
  OptInfo helpRow;
  helpRow.name = "help";
  helpRow.desc = "Show this help message and exit";
  if (layout.hasDebugOpts) {
    helpRow.desc += ". Available arguments: debug";
  }
  printer.optionRow(helpRow, false);
  if (layout.hasVersion) {
    OptInfo versionRow;
    versionRow.name = "version";
    versionRow.desc = "Show program's version and exit";
    printer.optionRow(versionRow, false);
  }
  for (const OptInfo* option : shown) {
    printer.optionRow(*option, true);
  }
  out << kCrLf;
  endProcess(ctx, 0);
}

void suggestCallingHelp(const ProcessContext& ctx) {
  std::ostringstream discard;
  std::ostream& err = errorStream(ctx, discard);
  err << "Try ";
  writeStyled(err, ctx.errColors, Style::Cyan, appInvocationOf(ctx) + " --help");
  err << " for more information.\r\n";
  endProcess(ctx, 1);
}

void reportUnrecognizedOption(const ProcessContext& ctx, std::string_view key) {
  std::ostringstream discard;
  std::ostream& err = errorStream(ctx, discard);
  err << "Unrecognized option '" << key << "'";
  endUsageError(ctx, err);
}

void reportBadValue(const ProcessContext& ctx, std::string_view optionName, std::string_view value,
                    std::string_view message) {
  std::ostringstream discard;
  std::ostream& err = errorStream(ctx, discard);
  err << "Error while processing the ";
  writeStyled(err, ctx.errColors, Style::Blue, std::string(optionName) + "=" + std::string(value));
  err << " parameter: " << message;
  endUsageError(ctx, err);
}

void reportStrayArgument(const ProcessContext& ctx) {
  std::ostringstream discard;
  std::ostream& err = errorStream(ctx, discard);
  err << appInvocationOf(ctx) << " does not accept arguments";
  endUsageError(ctx, err);
}

void reportDefaultFailed(const ProcessContext& ctx, std::string_view optionName,
                         std::string_view message) {
  std::ostringstream discard;
  std::ostream& err = errorStream(ctx, discard);
  err << "Option '" << optionName << "' failed to parse: '" << message << "'";
  endUsageError(ctx, err);
}

void reportMissingOption(const ProcessContext& ctx, std::string_view optionName) {
  std::ostringstream discard;
  std::ostream& err = errorStream(ctx, discard);
  err << "The required option '" << optionName << "' was not specified";
  endUsageError(ctx, err);
}

}  // namespace core::config
