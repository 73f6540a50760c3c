/*
 * Spells meta-types and signal signatures as text.
 */
#include "dispatch/definitions.h"

namespace dispatch {

std::string_view qtTypeName(MetaType type) {
  // There is no default case, so a compiler that checks switches can point out a newly added
  // enumerator.
  switch (type) {
    case MetaType::Bool:
      return "bool";
    case MetaType::Int:
      return "int";
    case MetaType::LongLong:
      return "qlonglong";
    case MetaType::Double:
      return "double";
    case MetaType::QString:
      return "QString";
    case MetaType::VoidStar:
      return "void*";
    case MetaType::Float:
      return "float";
    case MetaType::QObjectStar:
      return "QObject*";
    case MetaType::QVariant:
      return "QVariant";
    case MetaType::Void:
      return "void";
    case MetaType::UnknownType:
      break;
  }
  // Reached for UnknownType and for a number outside the enumeration.
  return "";
}

std::string signature(const SignalDefinition& signal) {
  std::string out = signal.name + "(";
  for (std::size_t i = 0; i < signal.parameters.size(); ++i) {
    // Two parameters, QString and Bool, give "name(QString, bool)"; none gives "name()".
    if (i > 0) out += ", ";
    out += qtTypeName(signal.parameters[i].metaType);
  }
  return out + ")";
}

}  // namespace dispatch
