/*
 * Creates the shared fake bridge on first use and picks one object's signal names out of its
 * recorded calls, in the order of emission.
 */
#include "bridge.h"

#include <variant>

namespace chat_test {

test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

std::vector<std::string> signalsOn(const void* handle) {
  std::vector<std::string> names;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
    if (std::get<const void*>(call.args.at(0)) == handle)
      names.push_back(std::get<std::string>(call.args.at(1)));
  }
  return names;
}

}  // namespace chat_test
