// The peer of the start-up benchmark: a bare Qt Quick program that shows one window with one
// rectangle and writes the client's own last line before its event loop, so that both are
// timed alike.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <cstdio>

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  QQmlApplicationEngine engine;
  engine.loadData(
      "import QtQuick\n"
      "Window { width: 640; height: 480; visible: true\n"
      "  Rectangle { anchors.fill: parent; anchors.margins: 20; color: \"steelblue\" } }\n");
  if (engine.rootObjects().isEmpty()) return 1;
  std::printf("starting application...\n");
  std::fflush(stdout);
  return app.exec();
}
