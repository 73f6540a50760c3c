// A second process for the single-instance test: opens the guard on the socket path with
// the key and link given on the command line and exits with 10 when it was first, 20 when
// it was not.

#include <iostream>

#include "dispatch/dos_api.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_LIBRARY));
  const auto& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  api.dos_singleinstance_set_socket_path(argv[1]);
  void* guard = api.dos_singleinstance_create(argv[2], argv[3]);
  const bool first = api.dos_singleinstance_isfirst(guard);
  api.dos_singleinstance_delete(guard);
  api.dos_qguiapplication_delete();
  return first ? 10 : 20;
}
