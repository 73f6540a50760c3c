#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// Base of every failure the program raises. `kind()` is the failure's name
// ("ValueError", "RpcException", ...), used where a failure is logged or
// turned into an "error" member.
class Error : public std::runtime_error {
 public:
  Error(std::string_view kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}

  const std::string& kind() const noexcept { return kind_; }

 private:
  std::string kind_;
};

// Declares a failure kind whose name is the class name.
#define MIRVOK_DECLARE_ERROR(Name, Base)                                             \
  class Name : public Base {                                                         \
   public:                                                                           \
    explicit Name(const std::string& message) : Base(#Name, message) {}              \
                                                                                     \
   protected:                                                                        \
    Name(std::string_view kind, const std::string& message) : Base(kind, message) {} \
  }

MIRVOK_DECLARE_ERROR(ValueError, Error);
MIRVOK_DECLARE_ERROR(KeyError, Error);
MIRVOK_DECLARE_ERROR(IndexDefect, Error);
MIRVOK_DECLARE_ERROR(OSError, Error);
MIRVOK_DECLARE_ERROR(IOError, Error);

}  // namespace core
