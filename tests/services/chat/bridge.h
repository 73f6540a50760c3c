#pragma once

// The recording fake bridge these tests share: meta-objects are built once per
// program and keep their handles, so there is one fake for the whole binary.

#include <string>
#include <vector>

#include "support/fake_dos_api.h"

namespace chat_test {

test_support::FakeDosApi& fake();

// The names of the signals emitted on one bridge object since the last clearCalls.
std::vector<std::string> signalsOn(const void* handle);

}  // namespace chat_test
