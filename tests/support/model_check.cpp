#include "support/model_check.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSignalSpy>
#include <QVariant>
#include <map>
#include <mutex>
#include <set>

namespace test_support {

namespace {

// The tester reports through Qt's log (category "qt.modeltest"); the check made last of those
// that live collects what it says.
std::mutex reportMutex;
std::vector<std::vector<std::string>*> collectors;
QtMessageHandler previousHandler = nullptr;

void collectTesterReports(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  {
    std::lock_guard lock(reportMutex);
    if (!collectors.empty() && context.category != nullptr &&
        qstrcmp(context.category, "qt.modeltest") == 0) {
      collectors.back()->push_back("Qt's model tester: " + text.toStdString());
      return;
    }
  }
  if (previousHandler != nullptr) previousHandler(type, context, text);
}

void startCollecting(std::vector<std::string>* reports) {
  std::lock_guard lock(reportMutex);
  if (collectors.empty()) previousHandler = qInstallMessageHandler(collectTesterReports);
  collectors.push_back(reports);
}

void stopCollecting(std::vector<std::string>* reports) {
  std::lock_guard lock(reportMutex);
  std::erase(collectors, reports);
  if (!collectors.empty()) return;
  qInstallMessageHandler(previousHandler);
  previousHandler = nullptr;
}

bool holdsObject(const QVariant& value) {
  return value.isValid() && (value.metaType().flags() & QMetaType::PointerToQObject);
}

std::string describe(const QVariant& value) {
  if (!value.isValid()) return "(none)";
  if (holdsObject(value))
    return "object " + std::to_string(reinterpret_cast<std::uintptr_t>(value.value<QObject*>()));
  return value.toString().toStdString();
}

bool same(const QVariant& a, const QVariant& b) {
  if (a.isValid() != b.isValid()) return false;
  if (holdsObject(a) || holdsObject(b)) return a.value<QObject*>() == b.value<QObject*>();
  return a == b;
}

// Turns of the event loop: queued slot calls (the release queues among them) and deferred
// deletes run, as they would between two things the user does.
void turnEventLoop() {
  for (int turn = 0; turn < 2; ++turn) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace

// What every check of one run shares: its faults, the tester's reports not yet given an
// operation, and the operation that runs.
struct Run {
  std::vector<std::string> faults;
  std::vector<std::string> reports;
  std::string operation = "attaching";
};

// The shadow of one model: the top model, or a model one of its rows hands out (a sub-model),
// which is compared for as long as a row of its owner shows it.
class Shadow {
 public:
  Shadow(QAbstractItemModel* model, Run& run, std::string prefix, bool nested)
      : model_(model), alive_(model), run_(run), prefix_(std::move(prefix)) {
    roles_ = model_->roleNames();
    readAll();
    watch();
    watchCount();
    // A sub-model's tester goes with it.
    tester_ = new QAbstractItemModelTester(
        model_, QAbstractItemModelTester::FailureReportingMode::Warning, nested ? model_ : nullptr);
  }
  ~Shadow() {
    subModels_.clear();
    for (const auto& connection : connections_) QObject::disconnect(connection);
    if (tester_ != nullptr) delete tester_.data();
  }
  Shadow(const Shadow&) = delete;
  Shadow& operator=(const Shadow&) = delete;

  // The model's answers against the shadow; every difference is a fault.
  void compare() {
    checkSubModelsHeld();
    checkCount();
    const int rows = model_->rowCount();
    if (rows != shadow_.size()) {
      fault("the model has " + std::to_string(rows) + " rows, its notices " +
            std::to_string(shadow_.size()));
      readAll();
      return;
    }
    for (int row = 0; row < rows; ++row) {
      const QModelIndex index = model_->index(row, 0);
      for (auto it = roles_.cbegin(); it != roles_.cend(); ++it) {
        const QVariant shown = index.data(it.key());
        const QVariant announced = shadow_[row].value(it.key());
        if (same(shown, announced)) continue;
        fault("row " + std::to_string(row) + " role " + it.value().toStdString() + " shows '" +
              describe(shown) + "', its notices '" + describe(announced) + "'");
        shadow_[row].insert(it.key(), shown);
        track(shown, row, it.key());
      }
    }
    dropSubModelsNotShown();
    for (auto& [object, sub] : subModels_) sub->compare();
  }

  int rows() const { return static_cast<int>(shadow_.size()); }
  bool isAlive() const { return !alive_.isNull(); }

 private:
  void fault(const std::string& what) {
    run_.faults.push_back(run_.operation + ": " + prefix_ + what);
  }

  QHash<int, QVariant> readRow(int row) {
    QHash<int, QVariant> values;
    const QModelIndex index = model_->index(row, 0);
    for (auto it = roles_.cbegin(); it != roles_.cend(); ++it) {
      QVariant value = index.data(it.key());
      track(value, row, it.key());
      values.insert(it.key(), std::move(value));
    }
    return values;
  }
  void readAll() {
    // A reset makes every row new: the sub-models are read anew.
    subModels_.clear();
    shadow_.clear();
    for (int row = 0; row < model_->rowCount(); ++row) shadow_.push_back(readRow(row));
  }

  // A model a row hands out is compared from now on, while a row shows it.
  void track(const QVariant& value, int row, int role) {
    if (!holdsObject(value)) return;
    QObject* object = value.value<QObject*>();
    auto* sub = qobject_cast<QAbstractItemModel*>(object);
    if (sub == nullptr || sub == model_) return;
    const auto known = subModels_.find(object);
    if (known != subModels_.end()) {
      if (known->second->isAlive()) return;
      subModels_.erase(known);  // a new model at a freed one's address
    }
    subModels_.emplace(
        object, std::make_unique<Shadow>(sub, run_,
                                         prefix_ + "the model of row " + std::to_string(row) +
                                             " role " + roles_.value(role).toStdString() + ": ",
                                         true));
  }
  std::set<const QObject*> objectsShown() const {
    std::set<const QObject*> shown;
    for (const auto& row : shadow_)
      for (const QVariant& value : row)
        if (holdsObject(value)) shown.insert(value.value<QObject*>());
    return shown;
  }
  // A sub-model freed while a row still shows it: QML, which may hold it, would read freed
  // memory.
  void checkSubModelsHeld() {
    if (subModels_.empty()) return;  // nothing handed out to check (the rows are not walked)
    const auto shown = objectsShown();
    for (auto it = subModels_.begin(); it != subModels_.end();) {
      if (it->second->isAlive()) {
        ++it;
        continue;
      }
      if (shown.contains(it->first)) {
        for (int row = 0; row < shadow_.size(); ++row)
          for (auto role = shadow_[row].cbegin(); role != shadow_[row].cend(); ++role)
            if (holdsObject(*role) && role->value<QObject*>() == it->first)
              fault("row " + std::to_string(row) + " role " +
                    roles_.value(role.key()).toStdString() +
                    ": the model it handed out was freed while the row still holds it");
      }
      it = subModels_.erase(it);
    }
  }
  // Read anew after its row went or its owner's reset.
  void dropSubModelsNotShown() {
    if (subModels_.empty()) return;
    const auto shown = objectsShown();
    std::erase_if(subModels_, [&](const auto& entry) { return !shown.contains(entry.first); });
  }

  // A `count` property agrees with the row count and announces every move.
  void watchCount() {
    const QMetaObject* meta = model_->metaObject();
    const int at = meta->indexOfProperty("count");
    if (at < 0) return;
    count_ = meta->property(at);
    if (count_.hasNotifySignal())
      countSpy_ = std::make_unique<QSignalSpy>(model_, count_.notifySignal());
    announcedCount_ = count_.read(model_).toLongLong();
  }
  void checkCount() {
    if (!count_.isValid()) return;
    const qint64 count = count_.read(model_).toLongLong();
    const qint64 rows = model_->rowCount();
    if (count != rows) fault("count " + std::to_string(count) + ", rows " + std::to_string(rows));
    const bool announced = countSpy_ != nullptr && !countSpy_->isEmpty();
    if (count != announcedCount_ && !announced)
      fault("count moved from " + std::to_string(announcedCount_) + " to " + std::to_string(count) +
            " without " + (countSpy_ != nullptr ? "its notice" : "a notify signal"));
    if (countSpy_ != nullptr) countSpy_->clear();
    announcedCount_ = count;
  }

  void watch() {
    connections_ << QObject::connect(model_, &QAbstractItemModel::rowsInserted,
                                     [this](const QModelIndex& parent, int first, int last) {
                                       if (parent.isValid()) fault("rows inserted under a row");
                                       for (int row = first; row <= last; ++row)
                                         shadow_.insert(row, readRow(row));
                                     });
    connections_ << QObject::connect(model_, &QAbstractItemModel::rowsRemoved,
                                     [this](const QModelIndex& parent, int first, int last) {
                                       if (parent.isValid()) fault("rows removed under a row");
                                       if (first < 0 || last >= shadow_.size()) {
                                         fault("removal of rows it did not have");
                                         return;
                                       }
                                       shadow_.remove(first, last - first + 1);
                                     });
    connections_ << QObject::connect(
        model_, &QAbstractItemModel::rowsMoved,
        [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
          QList<QHash<int, QVariant>> moved = shadow_.mid(first, last - first + 1);
          shadow_.remove(first, last - first + 1);
          const int at = destination > last ? destination - (last - first + 1) : destination;
          for (int i = 0; i < moved.size(); ++i) shadow_.insert(at + i, moved[i]);
        });
    connections_ << QObject::connect(model_, &QAbstractItemModel::modelReset,
                                     [this] { readAll(); });
    connections_ << QObject::connect(model_, &QAbstractItemModel::layoutChanged,
                                     [this] { readAll(); });
    connections_ << QObject::connect(
        model_, &QAbstractItemModel::dataChanged,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
               const QList<int>& changed) {
          if (!topLeft.isValid() || !bottomRight.isValid()) {
            fault("data changed on an invalid index");
            return;
          }
          if (topLeft.model() != model_ || bottomRight.model() != model_) {
            fault("data changed on another model's index");
            return;
          }
          for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            if (row < 0 || row >= shadow_.size()) {
              fault("data changed on row " + std::to_string(row) + " of " +
                    std::to_string(shadow_.size()));
              continue;
            }
            const QModelIndex index = model_->index(row, 0);
            if (changed.isEmpty()) {
              shadow_[row] = readRow(row);
            } else {
              for (int role : changed) {
                QVariant value = index.data(role);
                track(value, row, role);
                shadow_[row].insert(role, std::move(value));
              }
            }
          }
        });
  }

  QAbstractItemModel* model_;
  QPointer<QAbstractItemModel> alive_;
  Run& run_;
  std::string prefix_;
  QPointer<QAbstractItemModelTester> tester_;
  QHash<int, QByteArray> roles_;
  QList<QHash<int, QVariant>> shadow_;  // one entry per row: role -> value
  QList<QMetaObject::Connection> connections_;
  QMetaProperty count_;
  std::unique_ptr<QSignalSpy> countSpy_;
  qint64 announcedCount_ = 0;
  std::map<const QObject*, std::unique_ptr<Shadow>> subModels_;
};

struct ModelCheck::State {
  Run run;
  std::unique_ptr<Shadow> shadow;
  QAbstractItemModel* model = nullptr;
  QList<QPersistentModelIndex> held;

  void compare() {
    for (const auto& report : run.reports) run.faults.push_back(run.operation + ": " + report);
    run.reports.clear();
    if (shadow) shadow->compare();
  }
};

ModelCheck::ModelCheck(const dispatch::QObjectBase& model) : state_(std::make_unique<State>()) {
  auto* qtModel = qobject_cast<QAbstractItemModel*>(static_cast<QObject*>(model.vptr()));
  if (qtModel == nullptr) {
    state_->run.faults.push_back("not a list model of the bridge");
    return;
  }
  startCollecting(&state_->run.reports);
  state_->model = qtModel;
  state_->shadow = std::make_unique<Shadow>(qtModel, state_->run, "", false);
  state_->compare();
}

ModelCheck::~ModelCheck() {
  state_->held.clear();
  const bool collected = state_->shadow != nullptr;
  state_->shadow.reset();
  if (collected) stopCollecting(&state_->run.reports);
}

void ModelCheck::run(const std::string& name, const std::function<void()>& operation) {
  if (!state_->shadow) return;
  state_->run.operation = name;
  operation();
  turnEventLoop();
  state_->compare();
}

void ModelCheck::drive(const std::vector<ModelOperation>& operations, int steps,
                       std::uint32_t seed) {
  for (const std::uint32_t from : {seed, secondSeed(seed)}) {
    Random random(from);
    for (int step = 0; step < steps; ++step) {
      const ModelOperation& op = pick(random, operations);
      run("seed " + std::to_string(from) + " step " + std::to_string(step) + " " + op.name,
          [&] { op.run(random); });
    }
  }
}

std::uint32_t secondSeed(std::uint32_t seed) {
  return seed ^ 0x5bd1e995u;
}

namespace {

std::vector<const dispatch::ClassInfo*>& covered() {
  static std::vector<const dispatch::ClassInfo*> classes;
  return classes;
}

}  // namespace

bool coverModels(std::initializer_list<const dispatch::ClassInfo*> classes) {
  covered().insert(covered().end(), classes.begin(), classes.end());
  return true;
}

const std::vector<const dispatch::ClassInfo*>& coveredModels() {
  return covered();
}

void ModelCheck::holdRow(int row) {
  if (state_->model != nullptr)
    state_->held.push_back(QPersistentModelIndex(state_->model->index(row, 0)));
}

const std::vector<std::string>& ModelCheck::faults() const {
  return state_->run.faults;
}

int ModelCheck::shadowRows() const {
  return state_->shadow ? state_->shadow->rows() : 0;
}

}  // namespace test_support
