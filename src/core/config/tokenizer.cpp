#include "core/config/tokenizer.h"

#include <algorithm>
#include <utility>

namespace core::config {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

bool isSeparator(char c) {
  return c == ':' || c == '=';
}

std::size_t skipBlanks(const std::string& text, std::size_t i) {
  while (i < text.size() && isBlank(text[i])) {
    ++i;
  }
  return i;
}

}  // namespace

CommandLineTokenizer::CommandLineTokenizer(std::vector<std::string> cmds,
                                           std::bitset<256> shortNoVal,
                                           std::vector<std::string> longNoVal,
                                           bool allowWhitespaceAfterColon)
    : allowWhitespaceAfterColon_(allowWhitespaceAfterColon),
      shortNoVal_(shortNoVal),
      longNoVal_(std::move(longNoVal)),
      cmds_(std::move(cmds)) {}

void CommandLineTokenizer::nextToken() {
  const std::string& arg = cmds_[idx_];
  std::size_t i = skipBlanks(arg, pos_);
  pos_ = i;
  key_.clear();
  val_.clear();
  if (inShortState_) {
    inShortState_ = false;
    readShortOption();
    return;
  }
  if (i < arg.size() && arg[i] == '-') {
    if (i + 1 < arg.size() && arg[i + 1] == '-') {
      readLongOption(i + 2);
    } else {
      pos_ = i + 1;
      readShortOption();
    }
    return;
  }
  kind_ = TokenKind::cmdArgument;
  key_ = arg;
  ++idx_;
  pos_ = 0;
}

void CommandLineTokenizer::readLongOption(std::size_t start) {
  const std::string& arg = cmds_[idx_];
  kind_ = TokenKind::cmdLongOption;
  std::size_t i = start;
  if (i < arg.size() && arg[i] == '"') {
    ++i;
    const std::size_t quote = arg.find('"', i);
    if (quote == std::string::npos) {
      key_ = arg.substr(i);
      i = arg.size();
    } else {
      key_ = arg.substr(i, quote - i);
      i = quote + 1;
    }
  } else {
    std::size_t end = i;
    while (end < arg.size() && !isBlank(arg[end]) && !isSeparator(arg[end])) {
      ++end;
    }
    key_ = arg.substr(i, end - i);
    i = end;
  }
  i = skipBlanks(arg, i);
  const bool hasNext = idx_ + 1 < cmds_.size();
  if (i < arg.size() && isSeparator(arg[i])) {
    i = skipBlanks(arg, i + 1);
    if (i < arg.size()) {
      val_ = arg.substr(i);
    } else if (allowWhitespaceAfterColon_ && hasNext) {
      const std::string& next = cmds_[idx_ + 1];
      if (next.empty() || next.front() != '-') {
        val_ = next;
        ++idx_;
      }
    }
  } else if (!longNoVal_.empty() && !isLongNoVal(key_) && hasNext) {
    val_ = cmds_[idx_ + 1];
    ++idx_;
  }
  ++idx_;
  pos_ = 0;
}

void CommandLineTokenizer::readShortOption() {
  const std::string& arg = cmds_[idx_];
  kind_ = TokenKind::cmdShortOption;
  std::size_t p = pos_;
  if (p < arg.size()) {
    key_ = std::string(1, arg[p]);
    ++p;
  }
  inShortState_ = true;
  const std::size_t afterBlanks = skipBlanks(arg, p);
  if (afterBlanks != p) {
    inShortState_ = false;
  }
  p = afterBlanks;
  const bool takesValue =
      p < arg.size() &&
      (isSeparator(arg[p]) || (shortNoVal_.any() && !key_.empty() &&
                               !takesNoShortValue(static_cast<unsigned char>(key_.front()))));
  if (takesValue) {
    if (isSeparator(arg[p])) {
      ++p;
    }
    p = skipBlanks(arg, p);
    val_ = arg.substr(p);
    inShortState_ = false;
    pos_ = 0;
    ++idx_;
    return;
  }
  pos_ = p;
  if (p >= arg.size()) {
    inShortState_ = false;
    pos_ = 0;
    ++idx_;
  }
}

bool CommandLineTokenizer::takesNoShortValue(unsigned char key) const {
  return shortNoVal_.test(key);
}

bool CommandLineTokenizer::isLongNoVal(const std::string& key) const {
  return std::find(longNoVal_.begin(), longNoVal_.end(), key) != longNoVal_.end();
}

}  // namespace core::config
