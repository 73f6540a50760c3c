// A second process for the single-instance tests.
//   helper <socket> <key> <link>: opens the guard on the socket path with the key and link and
//     exits with 10 when it was first, 20 when it was not.
//   helper --race <socket> <key> <link>: the same, but it writes "ready" once the application
//     exists, opens the guard only when its standard input ends (so that several helpers claim
//     at one moment), writes "first" or "second", and keeps the guard until SIGTERM.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dispatch/dos_api.h"
#include "support/build_paths.h"

int main(int argc, char** argv) {
  const bool race = argc == 5 && std::strcmp(argv[1], "--race") == 0;
  if (argc != 4 && !race) return 2;
  char** params = race ? argv + 2 : argv + 1;
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_LIBRARY));
  const auto& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  api.dos_singleinstance_set_socket_path(params[0]);
  if (race) {
    std::puts("ready");
    std::fflush(stdout);
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
  }
  void* guard = api.dos_singleinstance_create(params[1], params[2]);
  const bool first = api.dos_singleinstance_isfirst(guard);
  if (race) {
    std::puts(first ? "first" : "second");
    std::fflush(stdout);
    int received = 0;
    sigwait(&stop, &received);
  }
  api.dos_singleinstance_delete(guard);
  api.dos_qguiapplication_delete();
  return first ? 10 : 20;
}
