#pragma once

#include <exception>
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
// A number outside the values its field may hold.
MIRVOK_DECLARE_ERROR(RangeError, ValueError);
MIRVOK_DECLARE_ERROR(IndexDefect, Error);
MIRVOK_DECLARE_ERROR(OSError, Error);
MIRVOK_DECLARE_ERROR(IOError, Error);

// The kind name of a failure ("RpcException", "ValueError", ..., "OutOfMemDefect"
// for exhausted memory, "Exception" for anything else).
std::string failureKind(const std::exception& error);
// The failure's message, or its kind name when the message is empty, so a
// failure never reads as an empty (successful) error text.
std::string failureText(const std::exception& error);
// Assertions, index and overflow faults and exhausted memory: never caught as an ordinary
// failure.
bool isProgramFault(const std::exception& error);

}  // namespace core
