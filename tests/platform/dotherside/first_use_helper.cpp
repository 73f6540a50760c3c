// A run that never enters the event loop, so that its classes are built when first used: two
// classes, one derived from a third, are first used by connections made on eight threads at
// once. Prints how many listeners then heard their own ping, and exits non-zero when one did
// not.

#include <cstdio>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dispatch/dos_api.h"
#include "support/build_paths.h"

namespace {

constexpr int kPairs = 8;

struct Listener {
  std::mutex mutex;
  std::vector<std::string> heard;
};

// Records "slot:argument", such as "onPing:3". Argument 0 is the return value's place, so the text
// is argument 1. Both texts are copied into the record before they are released.
void listen(void* self, DosQVariant* slot, int32_t argc, DosQVariant** argv) {
  const auto& api = dispatch::dosApi();
  auto* listener = static_cast<Listener*>(self);
  char* name = api.dos_qvariant_toString(slot);
  char* text = argc > 1 ? api.dos_qvariant_toString(argv[1]) : nullptr;
  {
    std::lock_guard lock(listener->mutex);
    listener->heard.push_back(std::string(name) + ":" + (text != nullptr ? text : ""));
  }
  api.dos_chararray_delete(text);
  api.dos_chararray_delete(name);
}

void ignore(void*, DosQVariant*, int32_t, DosQVariant**) {}

DosQMetaObject* declare(DosQMetaObject* super, const char* name,
                        const std::vector<DosSignalDefinition>& signals,
                        const std::vector<DosSlotDefinition>& slots) {
  const DosSignalDefinitions signalList{static_cast<int32_t>(signals.size()),
                                        signals.empty() ? nullptr : signals.data()};
  const DosSlotDefinitions slotList{static_cast<int32_t>(slots.size()),
                                    slots.empty() ? nullptr : slots.data()};
  const DosPropertyDefinitions none{0, nullptr};
  return dispatch::dosApi().dos_qmetaobject_create(super, name, &signalList, &slotList, &none);
}

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_LIBRARY));
  const auto& api = dispatch::dosApi();
  api.dos_qguiapplication_create();

  // The definitions point at this one parameter, so it has to outlive the calls to declare.
  DosParameterDefinition text{"text", DosMetaTypeQString};
  DosQMetaObject* pinger =
      declare(api.dos_qobject_qmetaobject(), "Pinger", {{"ping", 1, &text}}, {});
  // The senders are of this class but ping belongs to its base, so the first connection needs both
  // classes ready.
  DosQMetaObject* loudPinger = declare(pinger, "LoudPinger", {{"shout", 1, &text}}, {});
  DosQMetaObject* listenerClass = declare(api.dos_qobject_qmetaobject(), "Listener", {},
                                          {{"onPing", DosMetaTypeVoid, 1, &text}});

  // Sized once, because each receiver keeps the address of its element and a Listener, holding a
  // mutex, cannot be moved.
  std::vector<Listener> listeners(kPairs);
  std::vector<DosQObject*> senders, receivers;
  for (int i = 0; i < kPairs; ++i) {
    senders.push_back(api.dos_qobject_create(nullptr, loudPinger, &ignore));
    receivers.push_back(api.dos_qobject_create(&listeners[i], listenerClass, &listen));
  }

  std::latch start(kPairs);
  // Ints rather than bools: vector<bool> packs neighbours into one word, and threads writing to it
  // at the same time would race.
  std::vector<int> connected(kPairs, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kPairs; ++i) {
    threads.emplace_back([&, i] {
      // Holds each thread until all eight have arrived, so that the first uses really overlap.
      start.arrive_and_wait();
      // A direct connection runs the slot inside the emit, so the pings are heard without an event
      // loop.
      connected[i] = api.dos_qobject_connect_static(senders[i], "2ping(QString)", receivers[i],
                                                    "1onPing(QString)", DosDirectConnection);
    });
  }
  // After the joins the results in connected can be read without a lock.
  for (auto& thread : threads) thread.join();

  for (int i = 0; i < kPairs; ++i) {
    DosQVariant* value = api.dos_qvariant_create_string(std::to_string(i).c_str());
    api.dos_qobject_signal_emit(senders[i], "ping", 1, &value);
    api.dos_qvariant_delete(value);
  }
  int heard = 0;
  for (int i = 0; i < kPairs; ++i) {
    // The whole list is compared: listener 3 must hold exactly "onPing:3", so a missing ping, a
    // doubled one or another pair's is not counted.
    const std::vector<std::string> expected{"onPing:" + std::to_string(i)};
    if (connected[i] != 0 && listeners[i].heard == expected) ++heard;
  }
  std::printf("%d of %d listeners heard their own ping\n", heard, kPairs);
  std::fflush(stdout);

  // Objects go before the classes they were made from, and the derived class goes before its base.
  for (int i = 0; i < kPairs; ++i) {
    api.dos_qobject_delete(senders[i]);
    api.dos_qobject_delete(receivers[i]);
  }
  api.dos_qmetaobject_delete(listenerClass);
  api.dos_qmetaobject_delete(loudPinger);
  api.dos_qmetaobject_delete(pinger);
  api.dos_qguiapplication_delete();
  return heard == kPairs ? 0 : 1;
}
