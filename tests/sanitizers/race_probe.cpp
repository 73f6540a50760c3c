// A data race of ours on purpose, for the tsan build's test that expects the tool to report
// it: a plain counter written by a std::thread and by a timer slot that the event loop runs
// (so with Qt's QCoreApplication::exec on the stack). No suppression may hide it.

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

void writeFromTimerSlot() {
  ++counter;
}

}  // namespace

int main() {
  if (!bridge_test::loadBridge(DOTHERSIDE_LIBRARY)) return 1;
  const auto& api = bridge_test::api();
  api.dos_qguiapplication_create();
  bool slotWrote = false;
  {
    void* meta = bridge_test::buildMeta(api.dos_qobject_qmetaobject(), "RaceProbe", {},
                                        {{"onTimeout", DosMetaTypeVoid, {}}});
    bridge_test::Probe receiver(meta, [&](const std::string&, int, DosQVariant**) {
      if (slotWrote || !threadWrote.load(std::memory_order_relaxed)) return;
      writeFromTimerSlot();
      slotWrote = true;
    });
    void* timer = api.dos_qtimer_create();
    api.dos_qtimer_set_interval(timer, 1);
    api.dos_qobject_connect_static(timer, "2timeout()", receiver.handle(), "1onTimeout()",
                                   DosAutoConnection);
    std::thread writer(writeFromThread);
    api.dos_qtimer_start(timer);
    bridge_test::pumpUntil([&] { return slotWrote; });
    writer.join();
    api.dos_qtimer_delete(timer);
    api.dos_qmetaobject_delete(meta);
  }
  api.dos_qguiapplication_delete();
  std::cout << "counter " << counter << (slotWrote ? "" : " (the slot never ran)") << "\n";
  return slotWrote ? 0 : 1;
}
