#include "core/error.h"

#include <new>

namespace core {

std::string failureKind(const std::exception& error) {
  if (const auto* failure = dynamic_cast<const Error*>(&error)) return failure->kind();
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "OutOfMemDefect";
  return "Exception";
}

std::string failureText(const std::exception& error) {
  std::string text = error.what();
  return text.empty() ? failureKind(error) : text;
}

bool isProgramFault(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return true;
  const auto* failure = dynamic_cast<const Error*>(&error);
  return failure != nullptr && failure->kind().ends_with("Defect");
}

}  // namespace core
