// Loads the bridge, creates the application offscreen and runs the tests in it.

#include <gtest/gtest.h>

#include <iostream>

#include "bridge_test_support.h"
#include "support/build_paths.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!bridge_test::loadBridge(DOTHERSIDE_LIBRARY)) return 1;
  const auto& api = bridge_test::api();
  bridge_test::makeEarlyProbe();  // as start-up does, before the application
  api.dos_qtwebview_initialize();
  api.dos_qguiapplication_create();
  if (!api.dos_qresource_register(DOTHERSIDE_TEST_RCC)) {
    std::cerr << "cannot register " << DOTHERSIDE_TEST_RCC << "\n";
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  bridge_test::dropEarlyProbe();
  api.dos_qguiapplication_delete();
  return result;
}
