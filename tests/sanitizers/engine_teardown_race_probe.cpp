// A data race of ours on purpose inside the QML engine's teardown, for the tsan build's test that
// expects the tool to report it: a plain counter written by a std::thread and by a program slot
// that a QML object's Component.onDestruction calls while the engine is deleted. The bridge
// hides Qt's own teardown from the tool, never the program's slots.

#include <atomic>
#include <iostream>
#include <thread>

#include "platform/dotherside/bridge_test_support.h"
#include "support/build_paths.h"

namespace {

int counter = 0;  // plain: this is the race
// Relaxed, so that it orders nothing for the tool: it only lets the slot wait for the thread.
std::atomic<bool> threadWrote{false};

void writeFromThread() {
  ++counter;
  threadWrote.store(true, std::memory_order_relaxed);
}

void writeFromDestructionSlot() {
  ++counter;
}

constexpr const char* kQml = R"(import QtQml
QtObject {
    Component.onDestruction: probe.gone()
}
)";

}  // namespace

int main() {
  if (!bridge_test::loadBridge(DOTHERSIDE_LIBRARY)) return 1;
  const auto& api = bridge_test::api();
  api.dos_qguiapplication_create();
  bool slotWrote = false;
  {
    void* meta = bridge_test::buildMeta(api.dos_qobject_qmetaobject(), "TeardownProbe", {},
                                        {{"gone", DosMetaTypeVoid, {}}});
    bridge_test::Probe probe(meta, [&](const std::string& slot, int, DosQVariant**) {
      if (slot != "gone") return;
      writeFromDestructionSlot();
      slotWrote = true;
    });
    void* engine = api.dos_qqmlapplicationengine_create();
    void* variant = api.dos_qvariant_create_qobject(probe.handle());
    api.dos_qqmlcontext_setcontextproperty(api.dos_qqmlapplicationengine_context(engine), "probe",
                                           variant);
    api.dos_qvariant_delete(variant);
    api.dos_qqmlapplicationengine_load_data(engine, kQml);
    std::thread writer(writeFromThread);
    while (!threadWrote.load(std::memory_order_relaxed)) std::this_thread::yield();
    api.dos_qqmlapplicationengine_delete(engine);
    writer.join();
    api.dos_qmetaobject_delete(meta);
  }
  api.dos_qguiapplication_delete();
  std::cout << "counter " << counter << (slotWrote ? "" : " (the slot never ran)") << "\n";
  return slotWrote ? 0 : 1;
}
