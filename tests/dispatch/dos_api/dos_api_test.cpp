/*
 * Checks that loading the bridge library fails with a message naming the missing file or the
 * missing entry point, and that the process-wide table of entry points is swapped whole.
 */
#include "dispatch/dos_api.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/build_paths.h"

namespace {

std::string loadError(const std::string& path) {
  try {
    dispatch::loadDosApi(path);
  } catch (const core::OSError& e) {
    return e.what();
  }
  // Empty stands for a load that succeeded; find on it gives npos, so the callers' checks then
  // fail.
  return "";
}

TEST(LoadDosApi, MissingLibraryNamesIt) {
  const std::string error = loadError("/nonexistent/libDOtherSide.so");
  EXPECT_NE(error.find("/nonexistent/libDOtherSide.so"), std::string::npos) << error;
}

TEST(LoadDosApi, LibraryWithoutEveryEntryPointIsRefused) {
  // The fixture has the first entry point only, so the second one is reported.
  const std::string error = loadError(PARTIAL_BRIDGE_PATH);
  EXPECT_NE(error.find("dos_qtwebview_initialize"), std::string::npos) << error;
}

TEST(DosApiTable, SetReplacesTheProcessWideTable) {
  // A copy, put back at the end; otherwise later tests in this process would run on the nearly
  // empty table.
  const dispatch::DosApi saved = dispatch::dosApi();
  dispatch::DosApi api;
  api.dos_chararray_delete = [](char*) {};
  dispatch::setDosApi(api);
  EXPECT_EQ(dispatch::dosApi().dos_chararray_delete, api.dos_chararray_delete);
  // The old table is not merged in: a field left unset in api reads back as null.
  EXPECT_EQ(dispatch::dosApi().dos_signal, nullptr);
  dispatch::setDosApi(saved);
}

TEST(DosApiTable, CountsEveryEntryPoint) {
  EXPECT_GE(dispatch::dosEntryPointCount, 106);
}

}  // namespace
