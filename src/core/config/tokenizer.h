#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace core::config {

enum class TokenKind { cmdEnd = 0, cmdArgument = 1, cmdLongOption = 2, cmdShortOption = 3 };

// Splits the arguments into plain arguments, long options (--key=value) and
// short options (-k=value, or runs such as -ab). Works on bytes.
class CommandLineTokenizer {
 public:
  CommandLineTokenizer(std::vector<std::string> cmds, std::bitset<256> shortNoVal,
                       std::vector<std::string> longNoVal, bool allowWhitespaceAfterColon);

  // Reads the token at (idx, pos). Call only while idx() < argCount().
  void nextToken();

  std::size_t idx() const { return idx_; }
  std::size_t argCount() const { return cmds_.size(); }
  TokenKind kind() const { return kind_; }
  const std::string& key() const { return key_; }
  const std::string& val() const { return val_; }

 private:
  void readLongOption(std::size_t start);
  void readShortOption();
  bool takesNoShortValue(unsigned char key) const;
  bool isLongNoVal(const std::string& key) const;

  std::size_t pos_ = 0;
  bool inShortState_ = false;
  bool allowWhitespaceAfterColon_;
  std::bitset<256> shortNoVal_;
  std::vector<std::string> longNoVal_;
  std::vector<std::string> cmds_;
  std::size_t idx_ = 0;
  TokenKind kind_ = TokenKind::cmdEnd;
  std::string key_;
  std::string val_;
};

}  // namespace core::config
