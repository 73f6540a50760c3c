#pragma once

// The model check every list model of the program goes through once, over the real bridge:
// Qt's own model tester (QAbstractItemModelTester) watches the model's notices, and a shadow
// copy of every row and role, kept up to date by those notices alone, is compared with what
// the model answers after each operation. A value that changed unannounced, a notice for an
// invalid index or a broken notice sequence is a fault, reported with the operation that made
// it. Operations are drawn at random (from a fixed seed) out of a table the test gives.
//
//   test_support::ModelCheck check(*model);
//   check.run("removeItems", [&] { model->removeItems(keys); });
//   EXPECT_EQ(check.faults(), Lines{});
//   check.drive({{"addItem", [&](Random& r) { ... }}, ...}, 200, 7);
//
// UI thread only; the bridge and the application object must exist.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dispatch/qobject_base.h"

namespace test_support {

using Random = std::mt19937;

struct ModelOperation {
  std::string name;
  std::function<void(Random&)> run;
};

class ModelCheck {
 public:
  explicit ModelCheck(const dispatch::QObjectBase& model);
  ~ModelCheck();
  ModelCheck(const ModelCheck&) = delete;
  ModelCheck& operator=(const ModelCheck&) = delete;

  // Runs one operation, then compares the shadow with the model.
  void run(const std::string& name, const std::function<void()>& operation);
  // `steps` operations drawn from `operations` with a generator seeded with `seed`, then `steps`
  // more from the second seed (secondSeed(seed)).
  void drive(const std::vector<ModelOperation>& operations, int steps, std::uint32_t seed);
  // Holds a persistent index of a row from now on, as a view holds its current item.
  void holdRow(int row);
  // Every fault found so far, in order.
  const std::vector<std::string>& faults() const;
  // The rows the shadow holds now.
  int shadowRows() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The second seed every drive runs after the fixed one.
std::uint32_t secondSeed(std::uint32_t seed);

// The list model classes the check covers. Each file of checks names the classes it drives,
// at namespace scope: `const bool covered = coverModels({&Model::staticClassInfo()});`; a test
// compares them with every list model class of the program.
bool coverModels(std::initializer_list<const dispatch::ClassInfo*> classes);
const std::vector<const dispatch::ClassInfo*>& coveredModels();

// A random element of a small list.
template <class T>
const T& pick(Random& random, const std::vector<T>& values) {
  return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
}
inline int upTo(Random& random, int last) {
  return std::uniform_int_distribution<int>(0, last)(random);
}
inline bool coin(Random& random) {
  return upTo(random, 1) == 1;
}

}  // namespace test_support
