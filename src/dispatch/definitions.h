#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dispatch {

// Qt meta-type numbers used in class definitions. `Int` is Qt's 32-bit int; a value that is
// 64-bit in the program is declared as Qt's `LongLong`, so that QML keeps it whole.
enum class MetaType : int {
  UnknownType = 0,
  Bool = 1,
  Int = 2,
  LongLong = 4,
  Double = 6,
  QString = 10,
  VoidStar = 31,
  Float = 38,
  QObjectStar = 39,
  QVariant = 41,
  Void = 43,
};

struct ParameterDefinition {
  std::string name;
  MetaType metaType = MetaType::UnknownType;
};

struct SignalDefinition {
  std::string name;
  std::vector<ParameterDefinition> parameters;
};

struct SlotDefinition {
  std::string name;
  MetaType returnMetaType = MetaType::Void;
  std::vector<ParameterDefinition> parameters;
};

// `writeSlot` and `notifySignal` may be empty.
struct PropertyDefinition {
  std::string name;
  MetaType propertyMetaType = MetaType::UnknownType;
  std::string readSlot;
  std::string writeSlot;
  std::string notifySignal;
};

// Qt's name of a meta-type as signatures spell it ("QString", "bool", "int", "qlonglong").
std::string_view qtTypeName(MetaType type);

// A signal's signature as Qt connects it by text: "name(QString, bool)".
std::string signature(const SignalDefinition& signal);

}  // namespace dispatch
