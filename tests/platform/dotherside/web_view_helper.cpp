// A start-up as the client makes it (web view initialisation, then the application) that prints
// whether the web engine is loaded, whether Qt Quick holds the context every other shares, and
// again after the web view module comes in, as the QML import of QtWebView brings it with the
// first web view.

#include <dlfcn.h>

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <cstdio>
#include <fstream>
#include <string>

#include "dispatch/dos_api.h"
#include "support/build_paths.h"

namespace {

bool engineLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("libQt6WebEngineCore.so") != std::string::npos) return true;
  }
  return false;
}

void say(const char* what, bool yes) {
  std::printf("%s: %s\n", what, yes ? "yes" : "no");
}

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_LIBRARY));
  const auto& api = dispatch::dosApi();
  api.dos_qtwebview_initialize();
  api.dos_qguiapplication_create();
  QOpenGLContext* shared = QOpenGLContext::globalShareContext();
  say("engine", engineLoaded());
  say("shared context",
      QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts) && shared != nullptr);
  say("opengl", QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGLRhi);
  void* module = dlopen("libQt6WebView.so.6", RTLD_NOW | RTLD_GLOBAL);
  say("web view module", module != nullptr);
  say("engine", engineLoaded());
  say("same shared context", QOpenGLContext::globalShareContext() == shared);
  std::fflush(stdout);
  api.dos_qguiapplication_delete();
  return 0;
}
