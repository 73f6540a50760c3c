#pragma once

// The recording fake bridge shared by the settings tests (meta-objects are
// built once per process, so their handles must stay known), a fresh folder
// per test and what the settings objects did to the fake.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/fake_dos_api.h"

namespace settings_test {

using test_support::FakeValue;

inline test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake().clearCalls();
    char tmpl[] = "/tmp/mirvok-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    qtDir = (dir / "qt").string();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  // Names of the signals emitted on `object`, in order.
  static std::vector<std::string> emitted(const void* object) {
    std::vector<std::string> names;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
      if (std::get<const void*>(call.args[0]) == object)
        names.push_back(std::get<std::string>(call.args[1]));
    }
    return names;
  }
  // Keys written, in order.
  static std::vector<std::string> writtenKeys() {
    std::vector<std::string> keys;
    for (const auto& call : fake().callsTo("dos_qsettings_set_value"))
      keys.push_back(std::get<std::string>(call.args[1]));
    return keys;
  }
  static FakeValue slot(const void* object, const std::string& name,
                        std::vector<FakeValue> params = {}) {
    return fake().callSlot(object, name, std::move(params));
  }

  std::filesystem::path dir;
  std::string qtDir;
};

}  // namespace settings_test
