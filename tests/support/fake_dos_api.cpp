/*
 * Stands in for the Qt bridge's C entry points, so code that calls them can be tested without Qt.
 * Constructing the fake fills a table with one function per entry point and installs it: generic
 * ones answer scripted or default values, modelled ones keep variants, indexes, objects and
 * settings in maps keyed by invented handles. Each call passes a `Recorder`, which logs it and
 * fetches its script and hook, and then works on the shared `State` under its mutex. Misused
 * handles go to an error list. Tests play Qt's part through `callSlot`, `rowCount`, `data` and the
 * like.
 */
#include "support/fake_dos_api.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

namespace test_support {

// What the entry points and the test share. The helpers that take a `State&` expect the caller to
// hold the mutex.
struct FakeDosApi::State {
  // Not recursive: `Recorder` takes and frees it before the entry point locks again, and callbacks
  // into the code under test run while it is free.
  mutable std::mutex mutex;
  std::vector<DosCall> calls;
  std::vector<std::string> errors;
  // Answers used up one per call, ahead of the lasting ones in `results`.
  std::map<std::string, std::deque<FakeValue>, std::less<>> queued;
  std::map<std::string, FakeValue, std::less<>> results;
  std::map<std::string, std::function<void(const DosCall&)>, std::less<>> hooks;

  // Handles are numbers, not memory: the first is 0x10010, the next 0x10020. None is given out
  // twice, so a stale one is recognised as unknown.
  uintptr_t nextHandle = 0x10000;
  std::unordered_map<const void*, FakeValue> variants;
  // Texts handed out and not yet deleted. Unlike the handles these are real heap blocks, because
  // callers read them.
  std::set<const char*> texts;
  std::unordered_map<const void*, std::map<int, std::string>> hashes;
  std::unordered_map<const void*, FakeIndex> indexes;
  // Entries stay after a deletion, marked as deleted, so that a second one can be told from an
  // unknown handle.
  std::unordered_map<const void*, FakeObject> objects;
  std::unordered_map<const void*, FakeMetaObject> metaObjects;
  struct Settings {
    std::string fileName;
    std::vector<std::string> groups;
    std::map<std::string, FakeValue> values;
    // Deleted settings keep their entry, so a test can still read the values afterwards.
    bool deleted = false;
  };
  std::unordered_map<const void*, Settings> settings;
  std::vector<QueuedSignal> signals;
  // In the order QObject, item model, list model, table model; `baseMetaObject` and the
  // constructor rely on these positions.
  const void* baseMetaObjects[4] = {};

  void* newHandle() {
    nextHandle += 16;
    return reinterpret_cast<void*>(nextHandle);
  }
};

namespace {

// The installed fake. The entry points are plain C functions with no context argument, so this is
// how they reach their state.
FakeDosApi* active = nullptr;

// ---- turning arguments into recorded values ----

FakeValue toFake(bool v) {
  return v;
}
// Integers are widened to 64 bits, so a recorded `int32_t` has to be compared as `int64_t`.
FakeValue toFake(int32_t v) {
  return int64_t{v};
}
FakeValue toFake(int64_t v) {
  return v;
}
FakeValue toFake(double v) {
  return v;
}
FakeValue toFake(float v) {
  return double{v};
}
// The text is copied, since the caller's buffer may be gone when the test looks. Null is recorded
// as the empty alternative, distinct from an empty string.
FakeValue toFake(const char* v) {
  if (v == nullptr) return std::monostate{};
  return std::string(v);
}
// Without this overload a `char*` would match the pointer template below and be recorded as an
// address.
FakeValue toFake(char* v) {
  return toFake(static_cast<const char*>(v));
}
// Other pointers are recorded by address; what they point to is not kept.
template <typename T>
FakeValue toFake(T* v) {
  return static_cast<const void*>(v);
}
// Function pointers do not convert to `const void*` with a static cast, hence a template of their
// own.
template <typename R, typename... A>
FakeValue toFake(R (*v)(A...)) {
  return reinterpret_cast<const void*>(v);
}

// ---- reading values like QVariant would ----

std::string asText(const FakeValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) {
    // `std::to_string` writes six decimals, and the zeros and a bare point are cut: 1.5 goes from
    // "1.500000" to "1.5", and 2.0 from "2.000000" through "2." to "2".
    std::string s = std::to_string(*d);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  return {};
}

// Doubles lose their fraction, so 2.9 gives 2. Text is read up to the first character that does
// not fit: "12ab" gives 12 and "abc" gives 0.
int64_t asInt(const FakeValue& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  if (auto* s = std::get_if<std::string>(&v)) return std::strtoll(s->c_str(), nullptr, 10);
  return 0;
}

// Booleans and integers go through `asInt`; null and addresses end as 0.
double asDouble(const FakeValue& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) return std::strtod(s->c_str(), nullptr);
  return static_cast<double>(asInt(v));
}

// The texts "", "0" and "false" are false and other texts are true, so "no" is true.
bool asBool(const FakeValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* s = std::get_if<std::string>(&v)) return !s->empty() && *s != "0" && *s != "false";
  if (auto* p = std::get_if<const void*>(&v)) return *p != nullptr;
  if (auto* d = std::get_if<double>(&v)) return *d != 0;
  return asInt(v) != 0;
}

const void* asAddress(const FakeValue& v) {
  if (auto* p = std::get_if<const void*>(&v)) return *p;
  return nullptr;
}

// Copies the text with its terminator into a malloc block and registers it.
// `fake_dos_chararray_delete` frees it, or the fake's destructor if nobody did. The caller holds
// the mutex.
char* newText(FakeDosApi::State& st, const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  st.texts.insert(out);
  return out;
}

// ---- the generic entry point: record, then answer the scripted or default value ----

template <typename R>
R fromFake(FakeDosApi::State& st, const std::optional<FakeValue>& scripted) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_same_v<R, bool>) {
    return scripted ? asBool(*scripted) : false;
  } else if constexpr (std::is_integral_v<R>) {
    return scripted ? static_cast<R>(asInt(*scripted)) : R{0};
  } else if constexpr (std::is_floating_point_v<R>) {
    return scripted ? static_cast<R>(asDouble(*scripted)) : R{0};
  } else if constexpr (std::is_same_v<R, char*>) {
    // Has to come before the general pointer case, which would answer a handle that cannot be read
    // as text.
    return newText(st, scripted ? asText(*scripted) : std::string());
  } else {
    static_assert(std::is_pointer_v<R>);
    // A scripted value that is not an address comes back as a null pointer.
    if (scripted) return static_cast<R>(const_cast<void*>(asAddress(*scripted)));
    return static_cast<R>(st.newHandle());
  }
}

// Records the call; answers the scripted value, if any. Runs the hook afterwards.
struct Recorder {
  FakeDosApi::State& st;
  std::optional<FakeValue> scripted;
  std::function<void(const DosCall&)> hook;
  DosCall call;

  // Holds the mutex for this constructor alone, so the entry point can lock it next.
  Recorder(const char* name, std::vector<FakeValue> args) : st(FakeDosApi::current().state()) {
    call = DosCall{name, std::move(args)};
    std::lock_guard lock(st.mutex);
    st.calls.push_back(call);
    // With 1 and 2 queued and 9 set as the lasting result, four calls get 1, 2, 9 and 9.
    if (auto q = st.queued.find(call.name); q != st.queued.end() && !q->second.empty()) {
      scripted = q->second.front();
      q->second.pop_front();
    } else if (auto r = st.results.find(call.name); r != st.results.end()) {
      scripted = r->second;
    }
    // The hook is copied, so one replaced during the call takes effect from the next call.
    if (auto h = st.hooks.find(call.name); h != st.hooks.end()) hook = h->second;
  }
  // The entry points declare their lock after the recorder, so it is released first. The hook thus
  // runs with the mutex free and may call the fake itself.
  ~Recorder() {
    if (hook) hook(call);
  }
};

// The tag carries the entry point's name as a type, so each entry point gets a function of its own
// even where two signatures are the same.
template <typename Tag, typename F>
struct Generic;

// Unpacks the function pointer type, so `call` has exactly the signature its place in the table
// needs.
template <typename Tag, typename R, typename... A>
struct Generic<Tag, R (*)(A...)> {
  static R call(A... a) {
    Recorder rec(Tag::name, {toFake(a)...});
    std::lock_guard lock(rec.st.mutex);
    return fromFake<R>(rec.st, rec.scripted);
  }
};

// Expanded for each name in the entry point list; the tag's name is the text that scripts, hooks
// and recorded calls go by.
#define MIRVOK_FAKE_DECLARE_TAG(fn)          \
  struct fn##_tag {                          \
    static constexpr const char* name = #fn; \
  };
MIRVOK_DOS_ENTRY_POINTS(MIRVOK_FAKE_DECLARE_TAG)
#undef MIRVOK_FAKE_DECLARE_TAG

#define REC(...) Recorder rec(__func__ + 5, {__VA_ARGS__})

// ---- modelled entry points (names are "fake_" + the entry point) ----

void* newVariant(FakeDosApi::State& st, FakeValue value) {
  // The variant lives until `dos_qvariant_delete` or the fake's own clean-up erases it.
  void* h = st.newHandle();
  st.variants[h] = std::move(value);
  return h;
}

// Null is reported as unknown too. The pointer is good while the caller holds the mutex and the
// variant exists.
FakeValue* variantAt(FakeDosApi::State& st, const void* h, const char* who) {
  auto it = st.variants.find(h);
  if (it == st.variants.end()) {
    st.errors.push_back(std::string(who) + ": unknown QVariant");
    return nullptr;
  }
  return &it->second;
}

// `value` is what the call log shows, `stored` what the variant holds. They can differ: a null
// string is logged as null but stored as an empty text.
template <typename T>
void* createVariant(const char* fn, T value, FakeValue stored) {
  Recorder rec(fn, {toFake(value)});
  std::lock_guard lock(rec.st.mutex);
  // The scripted address is passed on as it is. To be read later it has to be a live variant, such
  // as one from `makeVariant`.
  if (rec.scripted) return const_cast<void*>(asAddress(*rec.scripted));
  return newVariant(rec.st, std::move(stored));
}

// `REC` skips the five characters of "fake_" in the function's name, so this call is recorded as
// "dos_chararray_delete".
void fake_dos_chararray_delete(char* text) {
  REC(toFake(text));
  std::lock_guard lock(rec.st.mutex);
  if (text == nullptr) return;
  // The erase tells whether the text is still out. One that is not gets reported and is not freed,
  // so a double delete shows as an error in place of a damaged heap.
  if (rec.st.texts.erase(text) == 0) {
    rec.st.errors.push_back("dos_chararray_delete: text not handed out by the bridge");
    return;
  }
  std::free(text);
}

DosQVariant* fake_dos_qvariant_create() {
  REC();
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return const_cast<void*>(asAddress(*rec.scripted));
  return newVariant(rec.st, std::monostate{});
}
DosQVariant* fake_dos_qvariant_create_int(int32_t v) {
  return createVariant("dos_qvariant_create_int", v, int64_t{v});
}
DosQVariant* fake_dos_qvariant_create_longlong(int64_t v) {
  return createVariant("dos_qvariant_create_longlong", v, v);
}
DosQVariant* fake_dos_qvariant_create_bool(bool v) {
  return createVariant("dos_qvariant_create_bool", v, v);
}
DosQVariant* fake_dos_qvariant_create_string(const char* v) {
  return createVariant("dos_qvariant_create_string", v, std::string(v ? v : ""));
}
DosQVariant* fake_dos_qvariant_create_double(double v) {
  return createVariant("dos_qvariant_create_double", v, v);
}
DosQVariant* fake_dos_qvariant_create_float(float v) {
  return createVariant("dos_qvariant_create_float", v, double{v});
}
// The variant holds the object's address and has no part in its lifetime.
DosQVariant* fake_dos_qvariant_create_qobject(DosQObject* v) {
  return createVariant("dos_qvariant_create_qobject", v, static_cast<const void*>(v));
}
DosQVariant* fake_dos_qvariant_create_qvariant(const DosQVariant* other) {
  REC(toFake(other));
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return const_cast<void*>(asAddress(*rec.scripted));
  FakeValue* v = variantAt(rec.st, other, "dos_qvariant_create_qvariant");
  // An unknown source is reported and yields a null variant, so the caller still gets a handle it
  // can delete.
  return newVariant(rec.st, v ? *v : FakeValue{});
}
void fake_dos_qvariant_delete(DosQVariant* h) {
  REC(toFake(h));
  std::lock_guard lock(rec.st.mutex);
  if (rec.st.variants.erase(h) == 0)
    rec.st.errors.push_back("dos_qvariant_delete: unknown QVariant");
}
void fake_dos_qvariant_assign(DosQVariant* h, const DosQVariant* other) {
  REC(toFake(h), toFake(other));
  std::lock_guard lock(rec.st.mutex);
  // Both handles are looked up before the test, so two bad ones leave two errors.
  FakeValue* to = variantAt(rec.st, h, "dos_qvariant_assign");
  FakeValue* from = variantAt(rec.st, other, "dos_qvariant_assign");
  if (to && from) *to = *from;
}

// A scripted answer is given before the handle is looked up, so it works for an unknown handle
// without an error. Otherwise an unknown handle reads as null: 0 for `toInt`, true for `isnull`.
template <typename R, typename Read>
R readVariant(const char* fn, const DosQVariant* h, Read read) {
  Recorder rec(fn, {toFake(h)});
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return fromFake<R>(rec.st, rec.scripted);
  FakeValue* v = variantAt(rec.st, h, fn);
  return read(v ? *v : FakeValue{});
}

bool fake_dos_qvariant_isnull(const DosQVariant* h) {
  return readVariant<bool>("dos_qvariant_isnull", h, [](const FakeValue& v) {
    return std::holds_alternative<std::monostate>(v);
  });
}
int32_t fake_dos_qvariant_userType(const DosQVariant* h) {
  return readVariant<int32_t>("dos_qvariant_userType", h, [](const FakeValue& v) -> int32_t {
    // The cases follow the order of the alternatives in `FakeValue`; changing that order would
    // change these answers without a compile error. Integers are stored widened, so a variant made
    // with `create_int` answers 4 as well.
    switch (v.index()) {
      case 1:
        return DosMetaTypeBool;
      case 2:
        return 4;  // qlonglong
      case 3:
        return DosMetaTypeDouble;
      case 4:
        return DosMetaTypeQString;
      case 5:
        return DosMetaTypeQObjectStar;
      default:
        return DosMetaTypeUnknown;
    }
  });
}
int32_t fake_dos_qvariant_toInt(const DosQVariant* h) {
  return readVariant<int32_t>("dos_qvariant_toInt", h,
                              [](const FakeValue& v) { return static_cast<int32_t>(asInt(v)); });
}
int64_t fake_dos_qvariant_toLongLong(const DosQVariant* h) {
  return readVariant<int64_t>("dos_qvariant_toLongLong", h, asInt);
}
bool fake_dos_qvariant_toBool(const DosQVariant* h) {
  return readVariant<bool>("dos_qvariant_toBool", h, asBool);
}
double fake_dos_qvariant_toDouble(const DosQVariant* h) {
  return readVariant<double>("dos_qvariant_toDouble", h, asDouble);
}
float fake_dos_qvariant_toFloat(const DosQVariant* h) {
  return readVariant<float>("dos_qvariant_toFloat", h,
                            [](const FakeValue& v) { return static_cast<float>(asDouble(v)); });
}
DosQObject* fake_dos_qvariant_toQObject(const DosQVariant* h) {
  return readVariant<DosQObject*>("dos_qvariant_toQObject", h, [](const FakeValue& v) {
    return const_cast<void*>(asAddress(v));
  });
}
// Written out and not passed through `readVariant`, because the new text has to be registered in
// the state, which the reader functions do not see.
char* fake_dos_qvariant_toString(const DosQVariant* h) {
  Recorder rec("dos_qvariant_toString", {toFake(h)});
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return fromFake<char*>(rec.st, rec.scripted);
  FakeValue* v = variantAt(rec.st, h, "dos_qvariant_toString");
  return newText(rec.st, v ? asText(*v) : std::string());
}

// Replaces the content and with it the type: an integer variant given a string answers as a string
// from then on.
template <typename T>
void setVariant(const char* fn, DosQVariant* h, T value, FakeValue stored) {
  Recorder rec(fn, {toFake(h), toFake(value)});
  std::lock_guard lock(rec.st.mutex);
  if (FakeValue* v = variantAt(rec.st, h, fn)) *v = std::move(stored);
}
void fake_dos_qvariant_setInt(DosQVariant* h, int32_t v) {
  setVariant("dos_qvariant_setInt", h, v, int64_t{v});
}
void fake_dos_qvariant_setLongLong(DosQVariant* h, int64_t v) {
  setVariant("dos_qvariant_setLongLong", h, v, v);
}
void fake_dos_qvariant_setBool(DosQVariant* h, bool v) {
  setVariant("dos_qvariant_setBool", h, v, v);
}
void fake_dos_qvariant_setString(DosQVariant* h, const char* v) {
  setVariant("dos_qvariant_setString", h, v, std::string(v ? v : ""));
}
void fake_dos_qvariant_setDouble(DosQVariant* h, double v) {
  setVariant("dos_qvariant_setDouble", h, v, v);
}
void fake_dos_qvariant_setFloat(DosQVariant* h, float v) {
  setVariant("dos_qvariant_setFloat", h, v, double{v});
}
void fake_dos_qvariant_setQObject(DosQVariant* h, DosQObject* v) {
  setVariant("dos_qvariant_setQObject", h, v, static_cast<const void*>(v));
}

// ---- role hashes ----

DosQHashIntQByteArray* fake_dos_qhash_int_qbytearray_create() {
  REC();
  std::lock_guard lock(rec.st.mutex);
  void* h = rec.st.newHandle();
  // The subscript adds an empty entry, which makes the handle known before its first insert.
  rec.st.hashes[h];
  return h;
}
void fake_dos_qhash_int_qbytearray_delete(DosQHashIntQByteArray* h) {
  REC(toFake(h));
  std::lock_guard lock(rec.st.mutex);
  if (rec.st.hashes.erase(h) == 0)
    rec.st.errors.push_back("dos_qhash_int_qbytearray_delete: unknown hash");
}
void fake_dos_qhash_int_qbytearray_insert(DosQHashIntQByteArray* h, int32_t key,
                                          const char* value) {
  REC(toFake(h), toFake(key), toFake(value));
  std::lock_guard lock(rec.st.mutex);
  auto it = rec.st.hashes.find(h);
  if (it == rec.st.hashes.end()) {
    rec.st.errors.push_back("dos_qhash_int_qbytearray_insert: unknown hash");
    return;
  }
  // A key inserted again replaces the earlier name.
  it->second[key] = value ? value : "";
}
char* fake_dos_qhash_int_qbytearray_value(const DosQHashIntQByteArray* h, int32_t key) {
  REC(toFake(h), toFake(key));
  std::lock_guard lock(rec.st.mutex);
  // An unknown hash or key leaves this empty and reports no error. The caller still has to delete
  // the text it gets.
  std::string value;
  if (auto it = rec.st.hashes.find(h); it != rec.st.hashes.end()) {
    if (auto v = it->second.find(key); v != it->second.end()) value = v->second;
  }
  return newText(rec.st, value);
}

// ---- model indexes ----

void* newIndex(FakeDosApi::State& st, FakeIndex index) {
  // Each call makes a new index, which its receiver has to delete, also where two describe the
  // same cell.
  void* h = st.newHandle();
  st.indexes[h] = index;
  return h;
}
// Null counts as the invalid root index and is no error, while an unknown handle is reported. Both
// read as a default `FakeIndex`.
FakeIndex indexAt(FakeDosApi::State& st, const void* h) {
  if (h == nullptr) return {};
  auto it = st.indexes.find(h);
  if (it == st.indexes.end()) {
    st.errors.push_back("unknown QModelIndex");
    return {};
  }
  return it->second;
}

DosQModelIndex* fake_dos_qmodelindex_create() {
  REC();
  std::lock_guard lock(rec.st.mutex);
  return newIndex(rec.st, {});
}
DosQModelIndex* fake_dos_qmodelindex_create_qmodelindex(const DosQModelIndex* other) {
  REC(toFake(other));
  std::lock_guard lock(rec.st.mutex);
  return newIndex(rec.st, indexAt(rec.st, other));
}
void fake_dos_qmodelindex_delete(DosQModelIndex* h) {
  REC(toFake(h));
  std::lock_guard lock(rec.st.mutex);
  if (rec.st.indexes.erase(h) == 0)
    rec.st.errors.push_back("dos_qmodelindex_delete: unknown QModelIndex");
}
int32_t fake_dos_qmodelindex_row(const DosQModelIndex* h) {
  REC(toFake(h));
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return static_cast<int32_t>(asInt(*rec.scripted));
  return indexAt(rec.st, h).row;
}
int32_t fake_dos_qmodelindex_column(const DosQModelIndex* h) {
  REC(toFake(h));
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return static_cast<int32_t>(asInt(*rec.scripted));
  return indexAt(rec.st, h).column;
}
bool fake_dos_qmodelindex_isValid(const DosQModelIndex* h) {
  REC(toFake(h));
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return asBool(*rec.scripted);
  return indexAt(rec.st, h).valid;
}
void fake_dos_qmodelindex_assign(DosQModelIndex* h, const DosQModelIndex* other) {
  REC(toFake(h), toFake(other));
  std::lock_guard lock(rec.st.mutex);
  // The source is read first, so it is reported even when the target is unknown as well.
  FakeIndex from = indexAt(rec.st, other);
  // Checked before the subscript below, which would otherwise create an index under an unknown
  // handle.
  if (rec.st.indexes.count(h) == 0) {
    rec.st.errors.push_back("dos_qmodelindex_assign: unknown QModelIndex");
    return;
  }
  rec.st.indexes[h] = from;
}
// The models here are flat, so an index below a valid parent is invalid. The model's row count is
// not asked: row 99 of a model with three rows is valid here.
DosQModelIndex* modelIndex(const char* fn, void* model, int32_t row, int32_t column,
                           const DosQModelIndex* parent) {
  Recorder rec(fn, {toFake(model), toFake(row), toFake(column), toFake(parent)});
  std::lock_guard lock(rec.st.mutex);
  bool valid = row >= 0 && column >= 0 && !indexAt(rec.st, parent).valid;
  return newIndex(rec.st, valid ? FakeIndex{row, column, true} : FakeIndex{});
}
DosQModelIndex* fake_dos_qabstractlistmodel_index(DosQAbstractListModel* m, int32_t row,
                                                  int32_t column, const DosQModelIndex* parent) {
  return modelIndex("dos_qabstractlistmodel_index", m, row, column, parent);
}
DosQModelIndex* fake_dos_qabstracttablemodel_index(DosQAbstractTableModel* m, int32_t row,
                                                   int32_t column, const DosQModelIndex* parent) {
  return modelIndex("dos_qabstracttablemodel_index", m, row, column, parent);
}
DosQModelIndex* fake_dos_qabstractitemmodel_index(DosQAbstractItemModel* m, int32_t row,
                                                  int32_t column, const DosQModelIndex* parent) {
  return modelIndex("dos_qabstractitemmodel_index", m, row, column, parent);
}
// Qt's rule for a move under one parent: refused when the destination lies inside the moved
// rows or right below them (the rows would stay where they are), or outside the rows.
bool fake_dos_qabstractitemmodel_beginMoveRows(DosQAbstractItemModel* m,
                                               const DosQModelIndex* sourceParent, int32_t first,
                                               int32_t last,
                                               const DosQModelIndex* destinationParent,
                                               int32_t destination) {
  Recorder rec("dos_qabstractitemmodel_beginMoveRows",
               {toFake(m), toFake(sourceParent), toFake(first), toFake(last),
                toFake(destinationParent), toFake(destination)});
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return asBool(*rec.scripted);
  // Moving rows 2 to 3, destinations 2, 3 and 4 are refused, while 1 and 5 are accepted. The row
  // count is not known here, so a destination beyond the end is accepted too.
  return first >= 0 && last >= first && destination >= 0 &&
         (destination < first || destination > last + 1);
}
DosQModelIndex* fake_dos_qabstractitemmodel_createIndex(DosQAbstractItemModel* m, int32_t row,
                                                        int32_t column) {
  Recorder rec("dos_qabstractitemmodel_createIndex", {toFake(m), toFake(row), toFake(column)});
  std::lock_guard lock(rec.st.mutex);
  // No parent is involved, so the signs of the row and column alone decide whether the index is
  // valid.
  return newIndex(rec.st, FakeIndex{row, column, row >= 0 && column >= 0});
}
DosQModelIndex* fake_dos_qabstractlistmodel_parent(DosQAbstractListModel* m,
                                                   const DosQModelIndex* child) {
  Recorder rec("dos_qabstractlistmodel_parent", {toFake(m), toFake(child)});
  std::lock_guard lock(rec.st.mutex);
  // Items of a flat model hang below the root, so the parent is an invalid index. The child is
  // recorded but not looked up.
  return newIndex(rec.st, {});
}
DosQModelIndex* fake_dos_qabstracttablemodel_parent(DosQAbstractTableModel* m,
                                                    const DosQModelIndex* child) {
  Recorder rec("dos_qabstracttablemodel_parent", {toFake(m), toFake(child)});
  std::lock_guard lock(rec.st.mutex);
  return newIndex(rec.st, {});
}
int32_t fake_dos_qabstractlistmodel_columnCount(DosQAbstractListModel* m,
                                                const DosQModelIndex* parent) {
  REC(toFake(m), toFake(parent));
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return static_cast<int32_t>(asInt(*rec.scripted));
  // One column at the root and none below an item, as a list has no children.
  return indexAt(rec.st, parent).valid ? 0 : 1;
}

// ---- meta-objects and objects ----

std::vector<FakeParameter> copyParameters(int32_t count, const DosParameterDefinition* p) {
  std::vector<FakeParameter> out;
  for (int32_t i = 0; i < count; ++i) out.push_back({p[i].name ? p[i].name : "", p[i].metaType});
  return out;
}

DosQMetaObject* fake_dos_qmetaobject_create(DosQMetaObject* superClass, const char* className,
                                            const DosSignalDefinitions* signalDefinitions,
                                            const DosSlotDefinitions* slotDefinitions,
                                            const DosPropertyDefinitions* propertyDefinitions) {
  REC(toFake(superClass), toFake(className), toFake(signalDefinitions), toFake(slotDefinitions),
      toFake(propertyDefinitions));
  // Filled without the mutex, since nothing else can see it yet. A null list of definitions leaves
  // its part empty.
  FakeMetaObject mo;
  mo.superClass = superClass;
  mo.className = className ? className : "";
  if (signalDefinitions) {
    for (int32_t i = 0; i < signalDefinitions->count; ++i) {
      const auto& d = signalDefinitions->definitions[i];
      mo.signals.push_back({d.name ? d.name : "", copyParameters(d.parametersCount, d.parameters)});
    }
  }
  if (slotDefinitions) {
    for (int32_t i = 0; i < slotDefinitions->count; ++i) {
      const auto& d = slotDefinitions->definitions[i];
      mo.slots.push_back({d.name ? d.name : "", d.returnMetaType,
                          copyParameters(d.parametersCount, d.parameters)});
    }
  }
  if (propertyDefinitions) {
    for (int32_t i = 0; i < propertyDefinitions->count; ++i) {
      const auto& d = propertyDefinitions->definitions[i];
      // An accessor that was not given becomes an empty name, so a property with a null write slot
      // has an empty `writeSlot`.
      auto text = [](const char* s) { return std::string(s ? s : ""); };
      mo.properties.push_back({text(d.name), d.propertyMetaType, text(d.readSlot),
                               text(d.writeSlot), text(d.notifySignal)});
    }
  }
  std::lock_guard lock(rec.st.mutex);
  void* h = rec.st.newHandle();
  rec.st.metaObjects[h] = std::move(mo);
  return h;
}

// Answers a handle the constructor made, so repeated calls give the same one, as with Qt's static
// meta-objects. A script has no effect here.
DosQMetaObject* baseMetaObject(const char* fn, int which) {
  Recorder rec(fn, {});
  std::lock_guard lock(rec.st.mutex);
  return const_cast<void*>(rec.st.baseMetaObjects[which]);
}
DosQMetaObject* fake_dos_qobject_qmetaobject() {
  return baseMetaObject("dos_qobject_qmetaobject", 0);
}
DosQMetaObject* fake_dos_qabstractitemmodel_qmetaobject() {
  return baseMetaObject("dos_qabstractitemmodel_qmetaobject", 1);
}
DosQMetaObject* fake_dos_qabstractlistmodel_qmetaobject() {
  return baseMetaObject("dos_qabstractlistmodel_qmetaobject", 2);
}
DosQMetaObject* fake_dos_qabstracttablemodel_qmetaobject() {
  return baseMetaObject("dos_qabstracttablemodel_qmetaobject", 3);
}

// `self` is the pointer that `callSlot` and the model calls later hand back to the callbacks.
void* createObject(const char* fn, const char* kind, void* self, DosQMetaObject* mo,
                   DosQObjectCallBack callback, const DosQAbstractItemModelCallbacks* callbacks) {
  std::vector<FakeValue> args{toFake(self), toFake(mo), toFake(callback)};
  // Recorded for models alone: a plain object's creation shows three arguments, a model's four.
  if (callbacks) args.push_back(toFake(callbacks));
  Recorder rec(fn, std::move(args));
  std::lock_guard lock(rec.st.mutex);
  // A scripted object is not registered, so `object` and `callSlot` do not know it.
  if (rec.scripted) return const_cast<void*>(asAddress(*rec.scripted));
  void* h = rec.st.newHandle();
  FakeObject obj{kind, self, mo, callback, std::nullopt, false};
  // The table of callbacks is copied, so the caller's may go away after the call.
  if (callbacks) obj.modelCallbacks = *callbacks;
  rec.st.objects[h] = obj;
  return h;
}
DosQObject* fake_dos_qobject_create(void* self, DosQMetaObject* mo, DosQObjectCallBack cb) {
  return createObject("dos_qobject_create", "qobject", self, mo, cb, nullptr);
}
DosQAbstractListModel* fake_dos_qabstractlistmodel_create(
    void* self, DosQMetaObject* mo, DosQObjectCallBack cb,
    const DosQAbstractItemModelCallbacks* callbacks) {
  return createObject("dos_qabstractlistmodel_create", "listmodel", self, mo, cb, callbacks);
}
DosQAbstractTableModel* fake_dos_qabstracttablemodel_create(
    void* self, DosQMetaObject* mo, DosQObjectCallBack cb,
    const DosQAbstractItemModelCallbacks* callbacks) {
  return createObject("dos_qabstracttablemodel_create", "tablemodel", self, mo, cb, callbacks);
}
void fake_dos_qobject_delete(DosQObject* h) {
  REC(toFake(h));
  std::lock_guard lock(rec.st.mutex);
  auto it = rec.st.objects.find(h);
  if (it == rec.st.objects.end()) return;  // timers, notifications, ... are not modelled
  if (it->second.deleted) rec.st.errors.push_back("dos_qobject_delete: deleted twice");
  // Marked and not erased, so `metaObjectOf` still works and a second deletion is noticed.
  it->second.deleted = true;
}
void fake_dos_qobject_signal_emit(DosQObject* h, const char* name, int32_t argc,
                                  DosQVariant** argv) {
  // The handle, name, count and array address come first, then the value of each argument, so the
  // first argument's value is at position 4 of the recorded call.
  std::vector<FakeValue> args{toFake(h), toFake(name), toFake(argc), toFake(argv)};
  {
    // The values are read now because the caller may delete its variants after the emit. The block
    // ends the lock before `Recorder` takes the same mutex.
    std::lock_guard lock(FakeDosApi::current().state().mutex);
    auto& st = FakeDosApi::current().state();
    for (int32_t i = 0; i < argc && argv != nullptr; ++i) {
      FakeValue* v = variantAt(st, argv[i], "dos_qobject_signal_emit");
      args.push_back(v ? *v : FakeValue{});
    }
  }
  Recorder rec("dos_qobject_signal_emit", std::move(args));
}
// Just queues the call, with its own copies of the texts. The slot runs when `deliverSignals` is
// called, as with a queued connection in Qt.
void fake_dos_signal(DosQObject* receiver, const char* payload, const char* slot) {
  REC(toFake(receiver), toFake(payload), toFake(slot));
  std::lock_guard lock(rec.st.mutex);
  rec.st.signals.push_back({receiver, payload ? payload : "", slot ? slot : ""});
}
int32_t fake_dos_deliver_queued_slot_calls() {
  { REC(); }
  // The recorder's block has ended, so the call is logged and its hook has run before the first
  // slot does.
  return static_cast<int32_t>(FakeDosApi::current().deliverSignals());
}

// ---- settings ----

std::string settingsKey(const FakeDosApi::State::Settings& s, const char* key) {
  std::string full;
  for (const auto& g : s.groups) full += g + "/";
  return full + (key ? key : "");
}
// Settings that were deleted are reported like unknown ones.
FakeDosApi::State::Settings* settingsAt(FakeDosApi::State& st, const void* h, const char* fn) {
  auto it = st.settings.find(h);
  if (it == st.settings.end() || it->second.deleted) {
    st.errors.push_back(std::string(fn) + ": unknown settings");
    return nullptr;
  }
  return &it->second;
}
// Starts empty and reads no file, so two settings of one file name do not share their values.
DosQSettings* fake_dos_qsettings_create(const char* fileName, int32_t format) {
  REC(toFake(fileName), toFake(format));
  std::lock_guard lock(rec.st.mutex);
  void* h = rec.st.newHandle();
  rec.st.settings[h].fileName = fileName ? fileName : "";
  return h;
}
void fake_dos_qsettings_delete(DosQSettings* h) {
  REC(toFake(h));
  std::lock_guard lock(rec.st.mutex);
  if (auto* s = settingsAt(rec.st, h, "dos_qsettings_delete")) s->deleted = true;
}
DosQVariant* fake_dos_qsettings_value(DosQSettings* h, const char* key, const DosQVariant* def) {
  REC(toFake(h), toFake(key), toFake(def));
  std::lock_guard lock(rec.st.mutex);
  // The script here is the value itself, not a handle, so it is wrapped in a new variant that the
  // caller deletes like the others.
  if (rec.scripted) return newVariant(rec.st, *rec.scripted);
  // The default goes in first and a stored value replaces it; with neither, the answer is a null
  // variant.
  FakeValue value;
  if (def) {
    if (FakeValue* d = variantAt(rec.st, def, "dos_qsettings_value")) value = *d;
  }
  if (auto* s = settingsAt(rec.st, h, "dos_qsettings_value")) {
    if (auto it = s->values.find(settingsKey(*s, key)); it != s->values.end()) value = it->second;
  }
  return newVariant(rec.st, value);
}
void fake_dos_qsettings_set_value(DosQSettings* h, const char* key, const DosQVariant* value) {
  REC(toFake(h), toFake(key), toFake(value));
  std::lock_guard lock(rec.st.mutex);
  auto* s = settingsAt(rec.st, h, "dos_qsettings_set_value");
  FakeValue* v = variantAt(rec.st, value, "dos_qsettings_set_value");
  // Stores a copy of the value, so the caller can delete its variant right away.
  if (s && v) s->values[settingsKey(*s, key)] = *v;
}
void fake_dos_qsettings_remove(DosQSettings* h, const char* key) {
  REC(toFake(h), toFake(key));
  std::lock_guard lock(rec.st.mutex);
  auto* s = settingsAt(rec.st, h, "dos_qsettings_remove");
  if (!s) return;
  const std::string full = settingsKey(*s, key);
  for (auto it = s->values.begin(); it != s->values.end();) {
    // Takes the key and what lies below it: removing "a" drops "a" and "a/b" but keeps "ab". An
    // empty full key clears everything.
    bool below = full.empty() || it->first == full || it->first.rfind(full + "/", 0) == 0;
    // Erasing invalidates the iterator, so the loop goes on from the one `erase` returns.
    it = below ? s->values.erase(it) : std::next(it);
  }
}
void fake_dos_qsettings_begin_group(DosQSettings* h, const char* group) {
  REC(toFake(h), toFake(group));
  std::lock_guard lock(rec.st.mutex);
  if (auto* s = settingsAt(rec.st, h, "dos_qsettings_begin_group"))
    s->groups.push_back(group ? group : "");
}
void fake_dos_qsettings_end_group(DosQSettings* h) {
  REC(toFake(h));
  std::lock_guard lock(rec.st.mutex);
  auto* s = settingsAt(rec.st, h, "dos_qsettings_end_group");
  // An end without an open group is ignored.
  if (s && !s->groups.empty()) s->groups.pop_back();
}

// ---- texts ----

char* fake_dos_escape_html(const char* text) {
  REC(toFake(text));
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return newText(rec.st, asText(*rec.scripted));
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += *p;
    }
  }
  return newText(rec.st, out);
}
char* fake_dos_plain_text(const char* html) {
  REC(toFake(html));
  std::lock_guard lock(rec.st.mutex);
  if (rec.scripted) return newText(rec.st, asText(*rec.scripted));
  // Keeps the characters outside tags. Entities are not decoded, a closing bracket is dropped
  // wherever it stands, and a tag left open swallows the rest.
  std::string out;
  bool inTag = false;
  for (const char* p = html ? html : ""; *p; ++p) {
    if (*p == '<')
      inTag = true;
    else if (*p == '>')
      inTag = false;
    else if (!inTag)
      out += *p;
  }
  return newText(rec.st, out);
}
char* fake_dos_qguiapplication_application_dir_path() {
  REC();
  std::lock_guard lock(rec.st.mutex);
  // Without a script this is a fixed path, so results do not depend on where the test binary lies.
  return newText(rec.st, rec.scripted ? asText(*rec.scripted) : "/fake/bin");
}
// Modelled for its default: the generic version would answer false, and the program would take
// itself for a second instance. It reads just its own recorder, so it needs no lock.
bool fake_dos_singleinstance_isfirst(DosSingleInstance* h) {
  REC(toFake(h));
  return rec.scripted ? asBool(*rec.scripted) : true;
}

#undef REC

}  // namespace

// Reached by each entry point through `Recorder`, so a call into the fake's functions after it is
// gone throws and does not touch freed state.
FakeDosApi& FakeDosApi::current() {
  if (active == nullptr) throw std::logic_error("no FakeDosApi installed");
  return *active;
}

// Installing is part of construction. A second fake is refused, because `active` has room for one.
FakeDosApi::FakeDosApi() : state_(std::make_unique<State>()) {
  if (active != nullptr) throw std::logic_error("a FakeDosApi is already installed");
// The signature is taken from the bridge's declaration with `decltype`, which does not evaluate
// the name, so the real library need not be linked for it.
#define MIRVOK_FAKE_GENERIC(fn) api_.fn = &Generic<fn##_tag, decltype(&::fn)>::call;
  // Fills the whole table with generic versions first. The modelled ones below overwrite their
  // places, so they have to come second.
  MIRVOK_DOS_ENTRY_POINTS(MIRVOK_FAKE_GENERIC)
#undef MIRVOK_FAKE_GENERIC
#define MODEL(fn) api_.fn = &fake_##fn;
  MODEL(dos_chararray_delete)
  MODEL(dos_qvariant_create)
  MODEL(dos_qvariant_create_int)
  MODEL(dos_qvariant_create_longlong)
  MODEL(dos_qvariant_create_bool)
  MODEL(dos_qvariant_create_string)
  MODEL(dos_qvariant_create_double)
  MODEL(dos_qvariant_create_float)
  MODEL(dos_qvariant_create_qobject)
  MODEL(dos_qvariant_create_qvariant)
  MODEL(dos_qvariant_delete)
  MODEL(dos_qvariant_assign)
  MODEL(dos_qvariant_isnull)
  MODEL(dos_qvariant_userType)
  MODEL(dos_qvariant_toInt)
  MODEL(dos_qvariant_toLongLong)
  MODEL(dos_qvariant_toBool)
  MODEL(dos_qvariant_toString)
  MODEL(dos_qvariant_toDouble)
  MODEL(dos_qvariant_toFloat)
  MODEL(dos_qvariant_toQObject)
  MODEL(dos_qvariant_setInt)
  MODEL(dos_qvariant_setLongLong)
  MODEL(dos_qvariant_setBool)
  MODEL(dos_qvariant_setString)
  MODEL(dos_qvariant_setDouble)
  MODEL(dos_qvariant_setFloat)
  MODEL(dos_qvariant_setQObject)
  MODEL(dos_qhash_int_qbytearray_create)
  MODEL(dos_qhash_int_qbytearray_delete)
  MODEL(dos_qhash_int_qbytearray_insert)
  MODEL(dos_qhash_int_qbytearray_value)
  MODEL(dos_qmodelindex_create)
  MODEL(dos_qmodelindex_create_qmodelindex)
  MODEL(dos_qmodelindex_delete)
  MODEL(dos_qmodelindex_row)
  MODEL(dos_qmodelindex_column)
  MODEL(dos_qmodelindex_isValid)
  MODEL(dos_qmodelindex_assign)
  MODEL(dos_qabstractlistmodel_index)
  MODEL(dos_qabstracttablemodel_index)
  MODEL(dos_qabstractitemmodel_index)
  MODEL(dos_qabstractitemmodel_createIndex)
  MODEL(dos_qabstractitemmodel_beginMoveRows)
  MODEL(dos_qabstractlistmodel_parent)
  MODEL(dos_qabstracttablemodel_parent)
  MODEL(dos_qabstractlistmodel_columnCount)
  MODEL(dos_qmetaobject_create)
  MODEL(dos_qobject_qmetaobject)
  MODEL(dos_qabstractitemmodel_qmetaobject)
  MODEL(dos_qabstractlistmodel_qmetaobject)
  MODEL(dos_qabstracttablemodel_qmetaobject)
  MODEL(dos_qobject_create)
  MODEL(dos_qabstractlistmodel_create)
  MODEL(dos_qabstracttablemodel_create)
  MODEL(dos_qobject_delete)
  MODEL(dos_qobject_signal_emit)
  MODEL(dos_signal)
  MODEL(dos_deliver_queued_slot_calls)
  MODEL(dos_qsettings_create)
  MODEL(dos_qsettings_delete)
  MODEL(dos_qsettings_value)
  MODEL(dos_qsettings_set_value)
  MODEL(dos_qsettings_remove)
  MODEL(dos_qsettings_begin_group)
  MODEL(dos_qsettings_end_group)
  MODEL(dos_escape_html)
  MODEL(dos_plain_text)
  MODEL(dos_qguiapplication_application_dir_path)
  MODEL(dos_singleinstance_isfirst)
#undef MODEL
  for (auto& base : state_->baseMetaObjects) {
    // The base meta-objects get handles and entries like created ones, so `metaObject` finds them
    // when a test follows a `superClass`.
    base = state_->newHandle();
    state_->metaObjects[base] = FakeMetaObject{};
  }
  state_->metaObjects[state_->baseMetaObjects[0]].className = "QObject";
  state_->metaObjects[state_->baseMetaObjects[1]].className = "QAbstractItemModel";
  state_->metaObjects[state_->baseMetaObjects[2]].className = "QAbstractListModel";
  state_->metaObjects[state_->baseMetaObjects[3]].className = "QAbstractTableModel";
  // Kept so that the destructor can put back whatever table was installed before.
  previous_ = dispatch::dosApi();
  // Set before the table is installed, since the new entry points look for it.
  active = this;
  dispatch::setDosApi(api_);
}

// The earlier table goes back first, so no new call lands in a fake that is being destroyed.
FakeDosApi::~FakeDosApi() {
  dispatch::setDosApi(previous_);
  active = nullptr;
  // Texts the code under test did not delete are freed here; a test that cares asks
  // `liveTextCount` before this point.
  for (const char* text : state_->texts) std::free(const_cast<char*>(text));
}

// A copy, so it stays as it is while further calls are recorded.
std::vector<DosCall> FakeDosApi::calls() const {
  std::lock_guard lock(state_->mutex);
  return state_->calls;
}

std::vector<DosCall> FakeDosApi::callsTo(std::string_view name) const {
  std::lock_guard lock(state_->mutex);
  std::vector<DosCall> out;
  for (const auto& c : state_->calls) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

std::vector<std::string> FakeDosApi::callNames() const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::string> out;
  for (const auto& c : state_->calls) out.push_back(c.name);
  return out;
}

std::size_t FakeDosApi::countOf(std::string_view name) const {
  return callsTo(name).size();
}

// Forgets the log alone: scripts, hooks, errors and live handles remain.
void FakeDosApi::clearCalls() {
  std::lock_guard lock(state_->mutex);
  state_->calls.clear();
}

std::vector<std::string> FakeDosApi::errors() const {
  std::lock_guard lock(state_->mutex);
  return state_->errors;
}

// Holds for each later call that finds no queued answer; setting it again replaces it.
void FakeDosApi::setResult(std::string_view name, FakeValue value) {
  std::lock_guard lock(state_->mutex);
  state_->results[std::string(name)] = std::move(value);
}

// Each queued value serves one call, in the order they were added.
void FakeDosApi::queueResult(std::string_view name, FakeValue value) {
  std::lock_guard lock(state_->mutex);
  state_->queued[std::string(name)].push_back(std::move(value));
}

// One hook per entry point, the latest one. It runs after the entry point has done its work, and
// an empty function switches it off.
void FakeDosApi::onCall(std::string_view name, std::function<void(const DosCall&)> hook) {
  std::lock_guard lock(state_->mutex);
  state_->hooks[std::string(name)] = std::move(hook);
}

// Makes a variant without recording a call, so the log shows just what the code under test did.
// The test can release it through `dos_qvariant_delete`.
void* FakeDosApi::makeVariant(FakeValue value) {
  std::lock_guard lock(state_->mutex);
  return newVariant(*state_, std::move(value));
}

// Unknown handles give a null value and leave no error, so looking does not disturb what `errors`
// reports. `isLiveVariant` tells a missing variant from a null one.
FakeValue FakeDosApi::variantValue(const void* variant) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->variants.find(variant);
  return it == state_->variants.end() ? FakeValue{} : it->second;
}

bool FakeDosApi::isLiveVariant(const void* variant) const {
  std::lock_guard lock(state_->mutex);
  return state_->variants.count(variant) != 0;
}

// Variants created and not yet deleted; comparing the count before and after an action shows what
// it left behind.
std::size_t FakeDosApi::liveVariantCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->variants.size();
}

std::size_t FakeDosApi::liveTextCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->texts.size();
}

// Hands out a copy, so the callers below can use the callbacks without holding the mutex. Deleted
// objects are found too.
std::optional<FakeObject> FakeDosApi::object(const void* handle) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->objects.find(handle);
  if (it == state_->objects.end()) return std::nullopt;
  return it->second;
}

bool FakeDosApi::isLiveObject(const void* handle) const {
  auto obj = object(handle);
  return obj && !obj->deleted;
}

// Calls a slot as Qt would, through the callback the object was created with. `returnDefault` is
// what comes back if the slot sets no result.
FakeValue FakeDosApi::callSlot(const void* handle, std::string_view slot,
                               std::vector<FakeValue> params, FakeValue returnDefault) {
  auto obj = object(handle);
  if (!obj || obj->deleted || obj->callback == nullptr) {
    throw std::logic_error("callSlot on an unknown or deleted object");
  }
  void* name = makeVariant(std::string(slot));
  // Position 0 is for the return value and the parameters follow, so a slot with two parameters is
  // called with a count of 3.
  std::vector<void*> argv{makeVariant(std::move(returnDefault))};
  for (auto& p : params) argv.push_back(makeVariant(std::move(p)));
  // The mutex has to be free here, because the code under test calls entry points that take it.
  obj->callback(obj->self, name, static_cast<int32_t>(argv.size()), argv.data());
  // Read before the variants are erased below.
  FakeValue result = variantValue(argv[0]);
  std::lock_guard lock(state_->mutex);
  // Erased directly in the map, so the log shows no deletions the code under test did not make.
  for (void* v : argv) state_->variants.erase(v);
  state_->variants.erase(name);
  return result;
}

namespace {

// The reference points into the caller's optional, which therefore has to be a named variable that
// outlives its use.
const DosQAbstractItemModelCallbacks& modelCallbacks(const std::optional<FakeObject>& obj) {
  if (!obj || obj->deleted || !obj->modelCallbacks) {
    throw std::logic_error("not a live model of the fake");
  }
  return *obj->modelCallbacks;
}

}  // namespace

int FakeDosApi::rowCount(const void* model) {
  auto obj = object(model);
  const auto& cb = modelCallbacks(obj);
  // An invalid parent stands for the root, whose rows are the list's rows.
  void* parent = makeIndex(-1, -1, false);
  int32_t count = 0;
  // The answer comes back through the pointer; a callback that does not write it leaves 0.
  cb.rowCount(obj->self, parent, &count);
  std::lock_guard lock(state_->mutex);
  state_->indexes.erase(parent);
  return count;
}

FakeValue FakeDosApi::data(const void* model, int row, int role) {
  auto obj = object(model);
  const auto& cb = modelCallbacks(obj);
  // The index counts as valid for whatever row is given, so a test can see how a model answers one
  // out of range.
  void* index = makeIndex(row, 0, true);
  void* result = makeVariant({});
  cb.data(obj->self, index, role, result);
  // The model has written its answer into this variant, which is erased once it has been read. A
  // model that writes nothing gives a null value.
  FakeValue value = variantValue(result);
  std::lock_guard lock(state_->mutex);
  state_->indexes.erase(index);
  state_->variants.erase(result);
  return value;
}

std::map<int, std::string> FakeDosApi::roleNames(const void* model) {
  auto obj = object(model);
  const auto& cb = modelCallbacks(obj);
  void* hash = nullptr;
  {
    std::lock_guard lock(state_->mutex);
    hash = state_->newHandle();
    state_->hashes[hash];
  }
  // The model fills the hash with calls to `dos_qhash_int_qbytearray_insert`, which lock the
  // mutex, so it is free here. Those inserts do show up in the call log.
  cb.roleNames(obj->self, hash);
  std::lock_guard lock(state_->mutex);
  auto out = state_->hashes[hash];
  state_->hashes.erase(hash);
  return out;
}

bool FakeDosApi::canFetchMore(const void* model) {
  auto obj = object(model);
  const auto& cb = modelCallbacks(obj);
  void* parent = makeIndex(-1, -1, false);
  bool answer = false;
  // Stays false if the model does not write an answer.
  cb.canFetchMore(obj->self, parent, &answer);
  std::lock_guard lock(state_->mutex);
  state_->indexes.erase(parent);
  return answer;
}

void FakeDosApi::fetchMore(const void* model) {
  auto obj = object(model);
  const auto& cb = modelCallbacks(obj);
  void* parent = makeIndex(-1, -1, false);
  // Rows the model adds in answer show up as recorded calls, as the callback itself returns
  // nothing.
  cb.fetchMore(obj->self, parent);
  std::lock_guard lock(state_->mutex);
  state_->indexes.erase(parent);
}

bool FakeDosApi::setData(const void* model, int row, FakeValue value, int role) {
  auto obj = object(model);
  const auto& cb = modelCallbacks(obj);
  // A negative row gives an invalid index, unlike in `data`, so a test can check that the model
  // refuses it.
  void* index = makeIndex(row, 0, row >= 0);
  void* v = makeVariant(std::move(value));
  bool answer = false;
  cb.setData(obj->self, index, v, role, &answer);
  std::lock_guard lock(state_->mutex);
  state_->indexes.erase(index);
  state_->variants.erase(v);
  return answer;
}

std::optional<FakeMetaObject> FakeDosApi::metaObject(const void* handle) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->metaObjects.find(handle);
  if (it == state_->metaObjects.end()) return std::nullopt;
  return it->second;
}

// Works for a deleted object as well, since its record stays. The parameter hides the method of
// the same name, hence `this`.
std::optional<FakeMetaObject> FakeDosApi::metaObjectOf(const void* object) const {
  const auto record = this->object(object);
  if (!record) return std::nullopt;
  return metaObject(record->metaObject);
}

// Read without the mutex: the handles are set in the constructor and not changed after it.
const void* FakeDosApi::qobjectMetaObject() const {
  return state_->baseMetaObjects[0];
}
const void* FakeDosApi::listModelMetaObject() const {
  return state_->baseMetaObjects[2];
}

std::vector<QueuedSignal> FakeDosApi::queuedSignals() const {
  std::lock_guard lock(state_->mutex);
  return state_->signals;
}

// Empties the queue without running a slot, for tests that check what was sent or want to drop it.
std::vector<QueuedSignal> FakeDosApi::takeSignals() {
  std::vector<QueuedSignal> pending;
  std::lock_guard lock(state_->mutex);
  pending.swap(state_->signals);
  return pending;
}

// Runs the queued slots in order and answers how many ran.
std::size_t FakeDosApi::deliverSignals() {
  std::vector<QueuedSignal> pending;
  {
    std::lock_guard lock(state_->mutex);
    // The queue is taken out first, so a signal that a slot sends now waits for the next delivery,
    // and the slots run with the mutex free.
    pending.swap(state_->signals);
  }
  std::size_t delivered = 0;
  for (const auto& s : pending) {
    // Checked right before each call, because an earlier slot may have deleted a later receiver.
    // With three signals queued and one receiver gone, the answer is 2.
    if (!isLiveObject(s.receiver)) continue;
    callSlot(s.receiver, s.slot, {s.payload});
    ++delivered;
  }
  return delivered;
}

std::map<int, std::string> FakeDosApi::roleHash(const void* hash) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->hashes.find(hash);
  return it == state_->hashes.end() ? std::map<int, std::string>{} : it->second;
}

void* FakeDosApi::makeIndex(int row, int column, bool valid) {
  std::lock_guard lock(state_->mutex);
  // For an invalid index the row and column given are dropped and the defaults used.
  return newIndex(*state_, valid ? FakeIndex{row, column, true} : FakeIndex{});
}

// Unlike `indexAt`, an unknown handle leaves no error here.
FakeIndex FakeDosApi::index(const void* index) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->indexes.find(index);
  return it == state_->indexes.end() ? FakeIndex{} : it->second;
}

// The keys are full ones with their groups, as in "a/b/c". Settings that were deleted still
// answer.
std::map<std::string, FakeValue> FakeDosApi::settingsValues(const void* settings) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->settings.find(settings);
  return it == state_->settings.end() ? std::map<std::string, FakeValue>{} : it->second.values;
}

}  // namespace test_support
