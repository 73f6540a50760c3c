// A run of the application for the saved-image test: saves the data URL given on the command
// line through the bridge, writes the file's path, and deletes the application object once its
// standard input ends; with "quick-exit CODE" after the URL it ends through std::quick_exit
// with that code instead.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dispatch/dos_api.h"
#include "support/build_paths.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "quick-exit")) return 2;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_LIBRARY));
  const auto& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  char* saved = api.dos_save_byte_image_to_file(argv[1]);
  std::puts(saved != nullptr ? saved : "");
  std::fflush(stdout);
  api.dos_chararray_delete(saved);
  char byte = 0;
  while (::read(STDIN_FILENO, &byte, 1) > 0) {
  }
  if (argc == 4) std::quick_exit(std::atoi(argv[3]));
  api.dos_qguiapplication_delete();
  return 0;
}
