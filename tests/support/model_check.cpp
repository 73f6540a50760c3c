#include "support/model_check.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>
#include <mutex>

namespace test_support {

namespace {

// The tester reports through Qt's log (category "qt.modeltest"); the check that is running
// collects what it says.
std::mutex reportMutex;
std::vector<std::string>* collecting = nullptr;
QtMessageHandler previousHandler = nullptr;

void collectTesterReports(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  {
    std::lock_guard lock(reportMutex);
    if (collecting != nullptr && context.category != nullptr &&
        qstrcmp(context.category, "qt.modeltest") == 0) {
      collecting->push_back("Qt's model tester: " + text.toStdString());
      return;
    }
  }
  if (previousHandler != nullptr) previousHandler(type, context, text);
}

std::string describe(const QVariant& value) {
  if (!value.isValid()) return "(none)";
  if (value.metaType().flags() & QMetaType::PointerToQObject)
    return "object " + std::to_string(reinterpret_cast<std::uintptr_t>(value.value<QObject*>()));
  return value.toString().toStdString();
}

bool same(const QVariant& a, const QVariant& b) {
  if (a.isValid() != b.isValid()) return false;
  if ((a.metaType().flags() & QMetaType::PointerToQObject) ||
      (b.metaType().flags() & QMetaType::PointerToQObject))
    return a.value<QObject*>() == b.value<QObject*>();
  return a == b;
}

}  // namespace

struct ModelCheck::State {
  QAbstractItemModel* model = nullptr;
  std::unique_ptr<QAbstractItemModelTester> tester;
  QHash<int, QByteArray> roles;
  QList<QHash<int, QVariant>> shadow;  // one entry per row: role -> value
  std::vector<std::string> faults;
  std::vector<std::string> reports;  // the tester's, not yet given an operation
  std::string operation = "attaching";
  QList<QMetaObject::Connection> connections;

  QHash<int, QVariant> readRow(int row) const {
    QHash<int, QVariant> values;
    const QModelIndex index = model->index(row, 0);
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
      values.insert(it.key(), index.data(it.key()));
    return values;
  }
  void readAll() {
    shadow.clear();
    for (int row = 0; row < model->rowCount(); ++row) shadow.push_back(readRow(row));
  }
  void fault(const std::string& what) { faults.push_back(operation + ": " + what); }

  void watch() {
    connections << QObject::connect(model, &QAbstractItemModel::rowsInserted,
                                    [this](const QModelIndex& parent, int first, int last) {
                                      if (parent.isValid()) fault("rows inserted under a row");
                                      for (int row = first; row <= last; ++row)
                                        shadow.insert(row, readRow(row));
                                    });
    connections << QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                                    [this](const QModelIndex& parent, int first, int last) {
                                      if (parent.isValid()) fault("rows removed under a row");
                                      if (first < 0 || last >= shadow.size()) {
                                        fault("removal of rows it did not have");
                                        return;
                                      }
                                      shadow.remove(first, last - first + 1);
                                    });
    connections << QObject::connect(
        model, &QAbstractItemModel::rowsMoved,
        [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
          QList<QHash<int, QVariant>> moved = shadow.mid(first, last - first + 1);
          shadow.remove(first, last - first + 1);
          const int at = destination > last ? destination - (last - first + 1) : destination;
          for (int i = 0; i < moved.size(); ++i) shadow.insert(at + i, moved[i]);
        });
    connections << QObject::connect(model, &QAbstractItemModel::modelReset, [this] { readAll(); });
    connections << QObject::connect(model, &QAbstractItemModel::layoutChanged,
                                    [this] { readAll(); });
    connections << QObject::connect(
        model, &QAbstractItemModel::dataChanged,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
               const QList<int>& changed) {
          if (!topLeft.isValid() || !bottomRight.isValid()) {
            fault("data changed on an invalid index");
            return;
          }
          if (topLeft.model() != model || bottomRight.model() != model) {
            fault("data changed on another model's index");
            return;
          }
          for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            if (row < 0 || row >= shadow.size()) {
              fault("data changed on row " + std::to_string(row) + " of " +
                    std::to_string(shadow.size()));
              continue;
            }
            const QModelIndex index = model->index(row, 0);
            if (changed.isEmpty()) {
              shadow[row] = readRow(row);
            } else {
              for (int role : changed) shadow[row].insert(role, index.data(role));
            }
          }
        });
  }

  // The model's answers against the shadow; every difference is a fault.
  void compare() {
    for (const auto& report : reports) fault(report);
    reports.clear();
    const int rows = model->rowCount();
    if (rows != shadow.size()) {
      fault("the model has " + std::to_string(rows) + " rows, its notices " +
            std::to_string(shadow.size()));
      readAll();
      return;
    }
    for (int row = 0; row < rows; ++row) {
      const QModelIndex index = model->index(row, 0);
      for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        const QVariant shown = index.data(it.key());
        const QVariant announced = shadow[row].value(it.key());
        if (same(shown, announced)) continue;
        fault("row " + std::to_string(row) + " role " + it.value().toStdString() + " shows '" +
              describe(shown) + "', its notices '" + describe(announced) + "'");
        shadow[row].insert(it.key(), shown);
      }
    }
  }
};

ModelCheck::ModelCheck(const dispatch::QObjectBase& model) : state_(std::make_unique<State>()) {
  state_->model = qobject_cast<QAbstractItemModel*>(static_cast<QObject*>(model.vptr()));
  if (state_->model == nullptr) {
    state_->faults.push_back("not a list model of the bridge");
    return;
  }
  {
    std::lock_guard lock(reportMutex);
    collecting = &state_->reports;
    previousHandler = qInstallMessageHandler(collectTesterReports);
  }
  state_->roles = state_->model->roleNames();
  state_->readAll();
  state_->watch();
  state_->tester = std::make_unique<QAbstractItemModelTester>(
      state_->model, QAbstractItemModelTester::FailureReportingMode::Warning);
  state_->compare();
}

ModelCheck::~ModelCheck() {
  state_->tester.reset();
  for (const auto& connection : state_->connections) QObject::disconnect(connection);
  std::lock_guard lock(reportMutex);
  if (collecting == &state_->reports) {
    qInstallMessageHandler(previousHandler);
    collecting = nullptr;
    previousHandler = nullptr;
  }
}

void ModelCheck::run(const std::string& name, const std::function<void()>& operation) {
  if (state_->model == nullptr) return;
  state_->operation = name;
  operation();
  state_->compare();
}

void ModelCheck::drive(const std::vector<ModelOperation>& operations, int steps,
                       std::uint32_t seed) {
  Random random(seed);
  for (int step = 0; step < steps; ++step) {
    const ModelOperation& op = pick(random, operations);
    run("step " + std::to_string(step) + " " + op.name, [&] { op.run(random); });
  }
}

const std::vector<std::string>& ModelCheck::faults() const {
  return state_->faults;
}

int ModelCheck::shadowRows() const {
  return static_cast<int>(state_->shadow.size());
}

}  // namespace test_support
