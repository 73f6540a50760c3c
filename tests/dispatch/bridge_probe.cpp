/*
 * Lets the dispatch tests read back, as plain text, numbers and handles, what reached one
 * recording fake bridge. fake() builds that bridge on first use and hooks its data-changed entry
 * point. Signals are rendered from the recorded calls on request, while data-changed notices are
 * collected as the calls happen. installFakeBridge empties both records, so a test that counts or
 * compares them calls it first.
 */
#include "bridge_probe.h"

#include <mutex>

namespace dispatch_test {

using test_support::FakeValue;

namespace {

// Doubles come out with six decimals, so 1.5 reads as 1.500000; a handle gets a fixed text because
// its address can differ between runs.
std::string render(const FakeValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (std::holds_alternative<const void*>(v)) return "<handle>";
  return "<none>";
}

std::mutex noticesMutex;
std::vector<std::vector<int>> notices;

}  // namespace

test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi* instance = [] {
    static test_support::FakeDosApi f;
    f.onCall("dos_qabstractitemmodel_dataChanged", [](const test_support::DosCall& call) {
      std::vector<int> notice{f.index(std::get<const void*>(call.args[1])).row};
      const auto* roles = static_cast<const int32_t*>(std::get<const void*>(call.args[3]));
      auto count = std::get<int64_t>(call.args[4]);
      // The roles are copied during the call, which carries only a pointer and a count: row 2 with
      // roles 5 and 6 becomes {2, 5, 6}.
      for (int64_t i = 0; i < count; ++i) notice.push_back(roles[i]);
      std::lock_guard lock(noticesMutex);
      notices.push_back(notice);
    });
    return &f;
  }();
  return *instance;
}

void installFakeBridge() {
  fake().clearCalls();
  std::lock_guard lock(noticesMutex);
  notices.clear();
}

std::size_t callCount(const std::string& entryPoint) {
  return fake().countOf(entryPoint);
}

std::vector<std::vector<std::string>> emittedSignals() {
  std::vector<std::vector<std::string>> out;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
    std::vector<std::string> line{render(call.args[1])};
    // The signal's arguments start at entry 4, so a call with six entries gives a line of three
    // texts, name first.
    for (std::size_t i = 4; i < call.args.size(); ++i) line.push_back(render(call.args[i]));
    out.push_back(line);
  }
  return out;
}

std::vector<std::vector<int>> dataChangedNotices() {
  std::lock_guard lock(noticesMutex);
  return notices;
}

std::string metaObjectClassName(DosQMetaObject* meta) {
  auto m = fake().metaObject(meta);
  return m ? m->className : "<unknown>";
}

// An unknown handle gives an empty list, just as a class without slots does.
std::vector<std::string> metaObjectSlots(DosQMetaObject* meta) {
  std::vector<std::string> out;
  if (auto m = fake().metaObject(meta)) {
    for (const auto& s : m->slots) out.push_back(s.name);
  }
  return out;
}

const void* superOf(DosQMetaObject* meta) {
  auto m = fake().metaObject(meta);
  return m ? m->superClass : nullptr;
}

const void* metaObjectOfObject(DosQObject* object) {
  auto o = fake().object(object);
  return o ? o->metaObject : nullptr;
}

DosQHashIntQByteArray* newRoleHash() {
  return fake().api().dos_qhash_int_qbytearray_create();
}

std::map<int, std::string> roleHashContents(DosQHashIntQByteArray* hash) {
  return fake().roleHash(hash);
}

DosQModelIndex* newIndex(int row, bool valid) {
  return fake().makeIndex(row, 0, valid);
}

const void* variantObject(DosQVariant* variant) {
  FakeValue v = fake().variantValue(variant);
  auto* p = std::get_if<const void*>(&v);
  return p ? *p : nullptr;
}

std::size_t liveVariants() {
  return fake().liveVariantCount();
}

}  // namespace dispatch_test
