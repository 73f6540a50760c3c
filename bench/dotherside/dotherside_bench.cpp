// The bridge's two hot paths next to the same work done by a moc-compiled class:
// - a QML-to-program slot call with arguments and a return value, three ways: the moc slot;
//   the bridge's share (a callback that only reads the two arguments and writes the result);
//   and the client's own slot callback over the same bridge, which adds the copies every
//   call makes on the program side (the name and each argument copied, the name read as
//   text, the result copied back, the copies deleted);
// - a queued slot call with a text argument from a worker thread (dos_signal).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "dispatch/qobject_base.h"
#include "peer.h"
#include "support/build_paths.h"

namespace {

const dispatch::DosApi& api() {
  return dispatch::dosApi();
}

void* buildMeta(const char* className, const DosSignalDefinitions& signals,
                const DosSlotDefinitions& slots) {
  const DosPropertyDefinitions none{0, nullptr};
  return api().dos_qmetaobject_create(api().dos_qobject_qmetaobject(), className, &signals, &slots,
                                      &none);
}

// The least any program does for the call: read the two arguments, write the result. The
// object has this one slot, so the name needs no look.
struct Adder {
  static void slot(void*, DosQVariant*, int32_t argc, DosQVariant** argv) {
    if (argc != 3) return;
    const int64_t a = api().dos_qvariant_toLongLong(argv[1]);
    const int64_t b = api().dos_qvariant_toLongLong(argv[2]);
    api().dos_qvariant_setLongLong(argv[0], a + b);
  }
};

// The same slot as a class of the client, reached through its slot callback and router.
class RoutedAdder : public dispatch::QObjectBase {
  MIRVOK_QOBJECT
 public:
  int64_t add(int64_t a, int64_t b) { return a + b; }
};

const dispatch::ClassInfo& RoutedAdder::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<RoutedAdder>("RoutedAdder")
                                              .slot("add", &RoutedAdder::add, {"a", "b"})
                                              .build();
  return info;
}

struct Receiver {
  int received = 0;
  int target = 0;
  static void slot(void* self, DosQVariant* name, int32_t argc, DosQVariant** argv) {
    auto* me = static_cast<Receiver*>(self);
    char* slotName = api().dos_qvariant_toString(name);
    if (std::strcmp(slotName, "onAsyncResult") == 0 && argc == 2) {
      char* payload = api().dos_qvariant_toString(argv[1]);
      api().dos_chararray_delete(payload);
      if (++me->received == me->target) api().dos_qguiapplication_exit(0);
    }
    api().dos_chararray_delete(slotName);
  }
};

void ignore(void*, DosQVariant*, int32_t, DosQVariant**) {}

struct Env {
  void* driver = nullptr;
  void* adder = nullptr;
  std::shared_ptr<RoutedAdder> routed;
  void* receiver = nullptr;
  void* peer = nullptr;
  void* engine = nullptr;
  Receiver receiverState;

  Env() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_LIBRARY));
    api().dos_qguiapplication_create();
    api().dos_qresource_register(DOTHERSIDE_BENCH_RCC);

    const DosParameterDefinition count[] = {{"n", DosMetaTypeInt}};
    const DosSignalDefinition driverSignals[] = {
        {"runBridge", 1, count}, {"runRouted", 1, count}, {"runMoc", 1, count}};
    const DosSlotDefinition driverSlots[] = {{"done", DosMetaTypeVoid, 1, count}};
    driver = api().dos_qobject_create(
        nullptr, buildMeta("Driver", {3, driverSignals}, {1, driverSlots}), &ignore);

    const DosParameterDefinition pair[] = {{"a", DosMetaTypeInt}, {"b", DosMetaTypeInt}};
    const DosSlotDefinition adderSlots[] = {{"add", DosMetaTypeInt, 2, pair}};
    adder = api().dos_qobject_create(nullptr, buildMeta("Adder", {0, nullptr}, {1, adderSlots}),
                                     &Adder::slot);
    static const dispatch::ClassInfo* const routedClasses[] = {&RoutedAdder::staticClassInfo()};
    dispatch::buildMetaObjects(routedClasses);
    routed = dispatch::make<RoutedAdder>();

    const DosParameterDefinition text[] = {{"result", DosMetaTypeQString}};
    const DosSlotDefinition receiverSlots[] = {{"onAsyncResult", DosMetaTypeVoid, 1, text}};
    receiver = api().dos_qobject_create(
        &receiverState, buildMeta("Service", {0, nullptr}, {1, receiverSlots}), &Receiver::slot);

    peer = mocpeer_create();

    engine = api().dos_qqmlapplicationengine_create();
    void* context = api().dos_qqmlapplicationengine_context(engine);
    for (auto [name, object] : {std::pair{"driver", driver}, std::pair{"bridgeTarget", adder},
                                std::pair{"routedTarget", static_cast<void*>(routed->vptr())},
                                std::pair{"mocTarget", peer}}) {
      void* variant = api().dos_qvariant_create_qobject(object);
      api().dos_qqmlcontext_setcontextproperty(context, name, variant);
      api().dos_qvariant_delete(variant);
    }
    void* url = api().dos_qurl_create("qrc:/dotherside_bench/bench.qml", 0);
    api().dos_qqmlapplicationengine_load_url(engine, url);
    api().dos_qurl_delete(url);
  }
};

Env& env() {
  static Env* instance = new Env;  // lives until the process ends
  return *instance;
}

constexpr int callsPerBatch = 1000;

void runQmlLoop(benchmark::State& state, const char* signal) {
  Env& e = env();
  void* n = api().dos_qvariant_create_int(callsPerBatch);
  for (auto _ : state) api().dos_qobject_signal_emit(e.driver, signal, 1, &n);
  api().dos_qvariant_delete(n);
  state.SetItemsProcessed(state.iterations() * callsPerBatch);
}

void BM_QmlSlotCall_Bridge(benchmark::State& state) {
  runQmlLoop(state, "runBridge");
}
void BM_QmlSlotCall_BridgeAndClientCallback(benchmark::State& state) {
  runQmlLoop(state, "runRouted");
}
void BM_QmlSlotCall_Moc(benchmark::State& state) {
  runQmlLoop(state, "runMoc");
}

constexpr int postsPerBatch = 20000;
const char* payload = "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{\"chatId\":\"0x1234\"}}";

void BM_CrossThreadSlotCall_Bridge(benchmark::State& state) {
  Env& e = env();
  for (auto _ : state) {
    e.receiverState.received = 0;
    e.receiverState.target = postsPerBatch;
    std::thread worker([&] {
      for (int i = 0; i < postsPerBatch; ++i)
        api().dos_signal(e.receiver, payload, "onAsyncResult");
    });
    api().dos_qguiapplication_exec();
    worker.join();
  }
  state.SetItemsProcessed(state.iterations() * postsPerBatch);
}

void BM_CrossThreadSlotCall_Moc(benchmark::State& state) {
  Env& e = env();
  for (auto _ : state) {
    mocpeer_expect(e.peer, postsPerBatch);
    std::thread worker([&] {
      for (int i = 0; i < postsPerBatch; ++i) mocpeer_post(e.peer, payload);
    });
    api().dos_qguiapplication_exec();
    worker.join();
  }
  state.SetItemsProcessed(state.iterations() * postsPerBatch);
}

}  // namespace

BENCHMARK(BM_QmlSlotCall_Bridge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QmlSlotCall_BridgeAndClientCallback)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QmlSlotCall_Moc)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossThreadSlotCall_Bridge)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CrossThreadSlotCall_Moc)->Unit(benchmark::kMillisecond)->UseRealTime();
