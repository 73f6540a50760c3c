/*
 * Turns the calls that reach the recording fake bridge into text lines, which tests drain per
 * object or all together. The first use of fake() installs the hooks; signals and data changes are
 * recorded at once, while a begin notice parks its text until the matching end records it. One
 * mutex guards the lines, the parked texts and the observer. This state lasts for the whole
 * program, so a test clears it before it starts.
 */
#include "bridge_events.h"

#include <map>
#include <mutex>
#include <utility>

namespace shared_test {

namespace {

using test_support::DosCall;

struct Event {
  const void* object;
  std::string line;
};

std::mutex mutex;
std::vector<Event> events;
std::map<const void*, std::pair<std::string, std::string>> pending;  // begun, not yet ended
LineObserver observer;

// The observer is copied under the lock and called after it is released. The mutex is not
// recursive, so an observer that called take or observeLines from inside the lock would deadlock.
void record(const void* object, std::string line) {
  LineObserver watching;
  {
    std::lock_guard lock(mutex);
    events.push_back({object, line});
    watching = observer;
  }
  if (watching) watching(object, line);
}

// Each hooked call carries the object's handle as its first argument; std::get throws if the
// argument is of another kind.
const void* handleOf(const DosCall& call) {
  return std::get<const void*>(call.args[0]);
}

// One text is parked per object, so a second begin before the end replaces the first.
void begin(const DosCall& call, std::string line) {
  std::lock_guard lock(mutex);
  pending[handleOf(call)].first = std::move(line);
}

// When nothing was begun, operator[] makes an entry with an empty text, and the line says so
// instead of vanishing. The inner block ends before record is called, since record takes the same
// mutex.
void end(const DosCall& call) {
  std::string line;
  {
    std::lock_guard lock(mutex);
    line = std::move(pending[handleOf(call)].first);
  }
  record(handleOf(call), line.empty() ? "end without begin" : line);
}

// Arguments 2 and 3 are the first and last row, so a notice for the single row 3 gives "3 3".
std::string rows(const DosCall& call) {
  return std::to_string(std::get<int64_t>(call.args[2])) + " " +
         std::to_string(std::get<int64_t>(call.args[3]));
}

}  // namespace

test_support::FakeDosApi& fake() {
  // Both statics are initialised once, which keeps the hooks from being installed twice. The inner
  // lambdas can use f without capturing it because it is static.
  static test_support::FakeDosApi* instance = [] {
    static test_support::FakeDosApi f;
    f.onCall("dos_qobject_signal_emit", [](const DosCall& call) {
      record(handleOf(call), std::get<std::string>(call.args[1]));
    });
    f.onCall("dos_qabstractitemmodel_beginInsertRows",
             [](const DosCall& call) { begin(call, "insert " + rows(call)); });
    f.onCall("dos_qabstractitemmodel_beginRemoveRows",
             [](const DosCall& call) { begin(call, "remove " + rows(call)); });
    f.onCall("dos_qabstractitemmodel_beginMoveRows", [](const DosCall& call) {
      begin(call, "move " + rows(call) + " to " + std::to_string(std::get<int64_t>(call.args[5])));
    });
    f.onCall("dos_qabstractitemmodel_beginResetModel",
             [](const DosCall& call) { begin(call, "reset"); });
    // One handler serves all four ends: the text was already complete at the begin.
    for (const char* name :
         {"dos_qabstractitemmodel_endInsertRows", "dos_qabstractitemmodel_endRemoveRows",
          "dos_qabstractitemmodel_endResetModel", "dos_qabstractitemmodel_endMoveRows"}) {
      f.onCall(name, end);
    }
    // The row range arrives as two index handles, which the fake resolves to rows. The roles are a
    // bare int array whose length is argument 4, so they are turned into text within the call. The
    // format must stay equal to that of changedLine.
    f.onCall("dos_qabstractitemmodel_dataChanged", [](const DosCall& call) {
      std::string line = "dataChanged " +
                         std::to_string(f.index(std::get<const void*>(call.args[1])).row) + " " +
                         std::to_string(f.index(std::get<const void*>(call.args[2])).row) + ":";
      const auto* roles = static_cast<const int*>(std::get<const void*>(call.args[3]));
      const auto count = std::get<int64_t>(call.args[4]);
      for (int64_t i = 0; i < count; ++i) line += " " + std::to_string(roles[i]);
      record(handleOf(call), line);
    });
    return &f;
  }();
  return *instance;
}

// A double prints with six decimals, so 1.5 becomes "1.500000".
std::string render(const test_support::FakeValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return std::to_string(*d);
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (std::holds_alternative<const void*>(value)) return "<object>";
  return "<none>";
}

std::string dataText(const dispatch::QObjectBase& model, int row, int role) {
  return render(fake().data(model.vptr(), row, role));
}

const void* objectOf(const dispatch::QVariant& value) {
  const auto recorded = fake().variantValue(value.vptr());
  const auto* handle = std::get_if<const void*>(&recorded);
  return handle ? *handle : nullptr;
}

// Roles are written in the order given, so callers must name them in the order the model reports
// them.
std::string changedLine(int first, int last, const std::vector<std::string_view>& roles,
                        const dispatch::RoleTable& table) {
  std::string line = "dataChanged " + std::to_string(first) + " " + std::to_string(last) + ":";
  for (auto name : roles) line += " " + std::to_string(table.number(name));
  return line;
}

void observeLines(LineObserver watch) {
  std::lock_guard lock(mutex);
  observer = std::move(watch);
}

// Calling fake() first makes sure the hooks exist before a test acts. The observer stays in place;
// only observeLines replaces it.
void clearEvents() {
  fake();
  std::lock_guard lock(mutex);
  events.clear();
  pending.clear();
  fake().clearCalls();
}

// Lines of other objects are kept in their order for a later take.
std::vector<std::string> take(const dispatch::QObjectBase& object) {
  std::lock_guard lock(mutex);
  std::vector<std::string> lines;
  std::vector<Event> kept;
  for (auto& event : events) {
    if (event.object == object.vptr()) {
      lines.push_back(std::move(event.line));
    } else {
      kept.push_back(std::move(event));
    }
  }
  events = std::move(kept);
  return lines;
}

// The map's size is read before the insertion, so the first object gets 0 and the next new one 1,
// while a known object keeps its number: events from A, B, A are prefixed 0, 1, 0. Numbering
// restarts with each call.
std::vector<std::string> takeAll() {
  std::lock_guard lock(mutex);
  std::map<const void*, int> numbers;
  std::vector<std::string> lines;
  for (const auto& event : events) {
    const int number =
        numbers.try_emplace(event.object, static_cast<int>(numbers.size())).first->second;
    lines.push_back(std::to_string(number) + " " + event.line);
  }
  events.clear();
  return lines;
}

}  // namespace shared_test
