#pragma once

// What the shared items and models tell the bridge, as one ordered list of lines per object:
// "countChanged" for a signal, "insert 2 3", "remove 0 0", "move 2 2 to 0", "reset", "dataChanged 1
// 4: 260 261" for the model notices (begin and end of an insert, remove or reset count as one line,
// written at the end). Runs over the recording fake bridge, one for the whole test program.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "dispatch/role_table.h"
#include "support/fake_dos_api.h"

namespace shared_test {

test_support::FakeDosApi& fake();

// Forgets everything recorded so far.
void clearEvents();
// Called with each line as it is recorded (outside the lock; the end of a notice runs it once
// the bridge call is over), until replaced; an empty one stops.
using LineObserver = std::function<void(const void* object, const std::string& line)>;
void observeLines(LineObserver watch);
// The lines of one object since the last take (or clear), then forgets them.
std::vector<std::string> take(const dispatch::QObjectBase& object);
// The lines of every object, each prefixed with the object's number in order of first appearance.
std::vector<std::string> takeAll();

// A recorded value as text: "true", "42", "text", "<object>" or "<none>" (no value).
std::string render(const test_support::FakeValue& value);
// The data of a row and role of a model as QML asks for it, rendered.
std::string dataText(const dispatch::QObjectBase& model, int row, int role);
// The handle of the QObject a variant holds (null when it holds none).
const void* objectOf(const dispatch::QVariant& value);
// The line of a data-changed notice for rows first..last with the named roles of a table.
std::string changedLine(int first, int last, const std::vector<std::string_view>& roles,
                        const dispatch::RoleTable& table);

}  // namespace shared_test
