/*
 * Runs a small QML document against the real bridge library to show that properties, slots and
 * model roles declared in C++ are usable by name from QML. The test loads the entry points,
 * creates the application, builds the meta-objects and publishes three objects as context
 * properties. While the document loads, its completion handlers call the probe's report slot,
 * which fills the shared reports vector that the test then compares. Two of the classes are both
 * called "View", so the run also shows that equal names do not mix up slots.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dispatch/class_builder.h"
#include "dispatch/class_info.h"
#include "dispatch/dos_api.h"
#include "dispatch/list_model_base.h"
#include "dispatch/qml_application_engine.h"
#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "support/build_paths.h"

namespace {

using dispatch::ClassBuilder;
using dispatch::ClassInfo;

// What QML reports back through the probe's "report" slot.
std::vector<std::string> reports;

class Probe : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string getGreeting() const { return "hello"; }
  std::int64_t add(std::int64_t a, std::int64_t b) { return a + b; }
  void report(const std::string& line) { reports.push_back(line); }
};

const ClassInfo& Probe::staticClassInfo() {
  // A function-local static is built on the first call and shared afterwards, so the meta-object's
  // description stays at one address for the life of the process.
  static const ClassInfo info = ClassBuilder<Probe>("View")
                                    .signal("greetingChanged")
                                    .property("greeting", &Probe::getGreeting, "greetingChanged")
                                    .slot("add", &Probe::add, {"a", "b"})
                                    .slot("report", &Probe::report, {"line"})
                                    .build();
  return info;
}

// A second class with the same class name and a slot of the same name.
class OtherView : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Multiplies where Probe adds, so the same call add(40, 2) gives 80 here and 42 there, and the
  // reported number tells which class was reached.
  std::int64_t add(std::int64_t a, std::int64_t b) { return a * b; }
};

const ClassInfo& OtherView::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<OtherView>("View").slot("add", &OtherView::add, {"a", "b"}).build();
  return info;
}

constexpr std::string_view rowRoleNames[] = {"name", "position"};
// Roles are numbered from 257 in the order of the names: "name" is 257 and "position" is 258.
// Reordering rowRoleNames would require changing the numbers in data() as well.
constexpr dispatch::RoleTable rowRoles{"RowsModel", 257, rowRoleNames};

class RowsModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::vector<std::string> rows{"alpha", "beta"};
  std::size_t rowCount() const override { return rows.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override {
    int row = index.row();
    // The sign is tested before the cast, because a negative row would turn into a huge unsigned
    // number.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return std::nullopt;
    if (role == 257) return dispatch::QVariant(rows[row]);
    if (role == 258) return dispatch::QVariant(row);
    return std::nullopt;
  }
};

const ClassInfo& RowsModel::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<RowsModel>("RowsModel").roles(rowRoles).build();
  return info;
}

// The delegate's required properties are filled from the roles of the same names, so a role
// missing from the table would keep the row from being created and reported.
constexpr const char* document = R"(
import QtQuick
Item {
  Repeater {
    model: rowsModel
    delegate: Item {
      required property string name
      required property int position
      Component.onCompleted: probe.report("row " + name + " " + position)
    }
  }
  Component.onCompleted: {
    probe.report("greeting " + probe.greeting + " sum " + probe.add(40, 2));
    probe.report("other " + other.add(40, 2));
  }
}
)";

TEST(QmlDispatchTest, QmlReadsPropertiesCallsSlotsAndReadsRolesByName) {
  // Has to come first: the calls below go through this table.
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
  const dispatch::DosApi& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  const ClassInfo* classes[] = {&Probe::staticClassInfo(), &OtherView::staticClassInfo(),
                                &RowsModel::staticClassInfo()};
  dispatch::buildMetaObjects(classes);
  {
    // Declared before the engine and the variants, so they are destroyed after them; QML holds
    // references to these objects while the engine lives.
    auto probe = dispatch::make<Probe>();
    auto other = dispatch::make<OtherView>();
    auto model = dispatch::make<RowsModel>();
    dispatch::QmlApplicationEngine engine;
    dispatch::QVariant probeVariant(*probe);
    dispatch::QVariant otherVariant(*other);
    dispatch::QVariant modelVariant(*model);
    engine.setRootContextProperty("probe", probeVariant);
    engine.setRootContextProperty("other", otherVariant);
    engine.setRootContextProperty("rowsModel", modelVariant);
    engine.loadData(document);

    std::vector<std::string> sorted = reports;
    // QML does not define the order in which completion handlers of different items run, so the
    // lines are sorted before the comparison.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"greeting hello sum 42", "other 80", "row alpha 0",
                                                "row beta 1"}));
    // The engine goes while the objects it refers to still exist, and the enclosing scope ends
    // before the application is deleted.
    engine.release();
  }
  api.dos_qguiapplication_delete();
}

}  // namespace
