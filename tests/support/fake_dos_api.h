#pragma once

// A recording stand-in for the bridge: a DosApi table whose entry points record every
// call with its arguments, hand out distinct fake handles and model the little state
// the program relies on (QVariant values, texts, role hashes, model indexes, settings,
// created objects and queued dos_signal calls), so unit tests run without Qt.
//
// Constructing a FakeDosApi installs it as dispatch::dosApi(); destroying it puts the
// previous table back. One fake at a time. Entry points may be called from any thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dispatch/dos_api.h"

namespace test_support {

// One recorded argument or result: nothing (a null text, or no value), a bool, an
// integer (every integer type), a floating value, a text, or an address (handles,
// arrays and callbacks).
using FakeValue = std::variant<std::monostate, bool, int64_t, double, std::string, const void*>;

struct DosCall {
  std::string name;
  std::vector<FakeValue> args;
};

struct FakeParameter {
  std::string name;
  int metaType = 0;
};
struct FakeSignal {
  std::string name;
  std::vector<FakeParameter> parameters;
};
struct FakeSlot {
  std::string name;
  int returnMetaType = 0;
  std::vector<FakeParameter> parameters;
};
struct FakeProperty {
  std::string name;
  int metaType = 0;
  std::string readSlot, writeSlot, notifySignal;
};
struct FakeMetaObject {
  const void* superClass = nullptr;
  std::string className;
  std::vector<FakeSignal> signals;
  std::vector<FakeSlot> slots;
  std::vector<FakeProperty> properties;
};

struct FakeObject {
  std::string kind;  // "qobject", "listmodel", "tablemodel"
  void* self = nullptr;
  const void* metaObject = nullptr;
  DosQObjectCallBack callback = nullptr;
  std::optional<DosQAbstractItemModelCallbacks> modelCallbacks;
  bool deleted = false;
};

struct QueuedSignal {
  const void* receiver = nullptr;
  std::string payload;
  std::string slot;
};

struct FakeIndex {
  int row = -1;
  int column = -1;
  bool valid = false;
};

class FakeDosApi {
 public:
  FakeDosApi();
  ~FakeDosApi();
  FakeDosApi(const FakeDosApi&) = delete;
  FakeDosApi& operator=(const FakeDosApi&) = delete;

  const dispatch::DosApi& api() const { return api_; }

  // ---- recording ----
  std::vector<DosCall> calls() const;
  std::vector<DosCall> callsTo(std::string_view name) const;
  std::vector<std::string> callNames() const;
  std::size_t countOf(std::string_view name) const;
  void clearCalls();
  // Misuse seen by the fake: a handle deleted twice, an unknown handle, ...
  std::vector<std::string> errors() const;

  // ---- scripting ----
  // Every later call of name answers value (after any queued values).
  void setResult(std::string_view name, FakeValue value);
  // The next call of name answers value; queued values are used first, in order.
  void queueResult(std::string_view name, FakeValue value);
  // Runs after each call of name is recorded (outside the fake's lock).
  void onCall(std::string_view name, std::function<void(const DosCall&)> hook);

  // ---- QVariants and texts ----
  void* makeVariant(FakeValue value);
  FakeValue variantValue(const void* variant) const;  // monostate for unknown handles
  bool isLiveVariant(const void* variant) const;
  std::size_t liveVariantCount() const;
  std::size_t liveTextCount() const;  // texts handed out and not yet released

  // ---- objects ----
  std::optional<FakeObject> object(const void* handle) const;
  bool isLiveObject(const void* handle) const;
  // Calls the object's slot callback as Qt would: argument 0 starts as returnDefault;
  // answers argument 0 after the call. Every variant made for the call is deleted.
  FakeValue callSlot(const void* handle, std::string_view slot, std::vector<FakeValue> params = {},
                     FakeValue returnDefault = {});
  // Model callbacks of a list or table model, as Qt would call them.
  int rowCount(const void* model);
  FakeValue data(const void* model, int row, int role);
  std::map<int, std::string> roleNames(const void* model);
  bool canFetchMore(const void* model);
  void fetchMore(const void* model);
  bool setData(const void* model, int row, FakeValue value, int role);

  // ---- meta-objects ----
  std::optional<FakeMetaObject> metaObject(const void* handle) const;
  // The meta-object an object was made with.
  std::optional<FakeMetaObject> metaObjectOf(const void* object) const;
  const void* qobjectMetaObject() const;
  const void* listModelMetaObject() const;

  // ---- queued slot calls (dos_signal) ----
  std::vector<QueuedSignal> queuedSignals() const;
  // Takes the queued calls out without delivering them (a test delivers them one by one).
  std::vector<QueuedSignal> takeSignals();
  // Delivers the queued calls in order on this thread (to live objects only) and
  // answers how many reached a slot callback.
  std::size_t deliverSignals();

  // ---- role hashes, indexes, settings ----
  std::map<int, std::string> roleHash(const void* hash) const;
  void* makeIndex(int row, int column = 0, bool valid = true);
  FakeIndex index(const void* index) const;
  // Stored values of a settings object, keys with their group prefix ("global/x").
  std::map<std::string, FakeValue> settingsValues(const void* settings) const;

  // Used by the fake's entry points.
  struct State;
  static FakeDosApi& current();
  State& state() { return *state_; }

 private:
  dispatch::DosApi api_;
  dispatch::DosApi previous_;
  std::unique_ptr<State> state_;
};

}  // namespace test_support
