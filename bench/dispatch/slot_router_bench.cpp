// Cost of a slot call through the router for a class with 40 slots, with 1, 50
// and 200 classes declared: the lookup goes by the object's own class, so the
// figure should not move with the number of classes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "dispatch/qobject_base.h"
#include "dispatch/slot_router.h"

namespace {

// A bridge just big enough for slot calls: QVariants are heap values, the rest
// hands out dummy handles. Keeps the figure about the program's side. Handles
// are owned like the bridge's: made by create, freed by delete.
struct Value {
  std::variant<std::monostate, bool, int64_t, double, std::string> v;
};
Value* val(const void* p) {
  return static_cast<Value*>(const_cast<void*>(p));
}
int dummy;

dispatch::DosApi benchApi() {
  dispatch::DosApi api;
  api.dos_qvariant_create = []() -> DosQVariant* { return new Value{}; };
  api.dos_qvariant_create_longlong = [](int64_t x) -> DosQVariant* { return new Value{x}; };
  api.dos_qvariant_create_string = [](const char* s) -> DosQVariant* {
    return new Value{std::string(s)};
  };
  api.dos_qvariant_create_qvariant = [](const DosQVariant* o) -> DosQVariant* {
    return new Value{*val(o)};
  };
  api.dos_qvariant_delete = [](DosQVariant* p) { delete val(p); };
  api.dos_qvariant_assign = [](DosQVariant* a, const DosQVariant* b) { *val(a) = *val(b); };
  api.dos_qvariant_toLongLong = [](const DosQVariant* p) -> int64_t {
    auto* x = std::get_if<int64_t>(&val(p)->v);
    return x ? *x : 0;
  };
  api.dos_qvariant_setLongLong = [](DosQVariant* p, int64_t x) { val(p)->v = x; };
  api.dos_qvariant_toString = [](const DosQVariant* p) -> char* {
    auto* s = std::get_if<std::string>(&val(p)->v);
    return strdup(s ? s->c_str() : "");
  };
  api.dos_chararray_delete = [](char* s) { std::free(s); };
  api.dos_qobject_qmetaobject = []() -> DosQMetaObject* { return &dummy; };
  api.dos_qmetaobject_create =
      [](DosQMetaObject*, const char*, const DosSignalDefinitions*, const DosSlotDefinitions*,
         const DosPropertyDefinitions*) -> DosQMetaObject* { return &dummy; };
  api.dos_qobject_create = [](void*, DosQMetaObject*, DosQObjectCallBack) -> DosQObject* {
    return &dummy;
  };
  api.dos_qobject_delete = [](DosQObject*) {};
  return api;
}

// An object whose class is chosen at run time, so that many classes can be declared.
class BenchObject : public dispatch::QObjectBase {
 public:
  explicit BenchObject(const dispatch::ClassInfo& info) : info_(info) {}
  const dispatch::ClassInfo& classInfo() const override { return info_; }

 private:
  const dispatch::ClassInfo& info_;
};

std::deque<dispatch::ClassInfo>& declaredClasses() {
  static std::deque<dispatch::ClassInfo> classes;
  return classes;
}

const dispatch::ClassInfo& declareClass(int number) {
  dispatch::ClassBuilder<BenchObject> builder("View");
  for (int64_t i = 0; i < 40; ++i) {
    builder.slot("slotNumber" + std::to_string(i) + "_" + std::to_string(number),
                 [i](BenchObject&, int64_t x) { return x + i; });
  }
  return declaredClasses().emplace_back(builder.build());
}

void ensureClasses(std::size_t count) {
  static bool installed = false;
  if (!installed) {
    dispatch::setDosApi(benchApi());
    installed = true;
  }
  while (declaredClasses().size() < count) declareClass(static_cast<int>(declaredClasses().size()));
}

// The whole C callback: copies of the arguments, routing, the result written back.
void BM_SlotCallback(benchmark::State& state) {
  auto classes = static_cast<std::size_t>(state.range(0));
  ensureClasses(classes);
  int number = static_cast<int>(classes) - 1;
  auto object = dispatch::make<BenchObject>(declaredClasses()[number]);
  std::string name = "slotNumber39_" + std::to_string(number);
  DosQVariant* slotName = new Value{name};
  DosQVariant* argv[] = {new Value{}, new Value{int64_t{1}}};
  for (auto _ : state) {
    dispatch::slotCallback(object.get(), slotName, 2, argv);
    benchmark::DoNotOptimize(val(argv[0])->v);
  }
  delete val(slotName);
  delete val(argv[0]);
  delete val(argv[1]);
}
BENCHMARK(BM_SlotCallback)->Arg(1)->Arg(50)->Arg(200);

// The router alone: name lookup in the object's class and the typed handler.
void BM_Router(benchmark::State& state) {
  auto classes = static_cast<std::size_t>(state.range(0));
  ensureClasses(classes);
  int number = static_cast<int>(classes) - 1;
  auto object = dispatch::make<BenchObject>(declaredClasses()[number]);
  std::string name = "slotNumber39_" + std::to_string(number);
  std::vector<dispatch::QVariant> args;
  args.emplace_back();
  args.emplace_back(std::int64_t{1});
  dispatch::SlotArgs slotArgs(args);
  for (auto _ : state) {
    dispatch::onSlotCalled(*object, name, slotArgs);
    benchmark::DoNotOptimize(args[0].vptr());
  }
}
BENCHMARK(BM_Router)->Arg(1)->Arg(50)->Arg(200);

// An undeclared name: the lookup that finds nothing.
void BM_RouterUndeclared(benchmark::State& state) {
  ensureClasses(200);
  auto object = dispatch::make<BenchObject>(declaredClasses()[199]);
  std::vector<dispatch::QVariant> args;
  args.emplace_back();
  dispatch::SlotArgs slotArgs(args);
  for (auto _ : state) {
    dispatch::onSlotCalled(*object, "slotNumber39_x", slotArgs);
  }
}
BENCHMARK(BM_RouterUndeclared);

}  // namespace
