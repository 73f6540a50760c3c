/*
 * Flattens a class's registered properties, signals and slots into lines of text, so that a test
 * can compare a whole QML interface with one expected table. Definitions are walked in the order
 * the class info gives them, so a changed order makes two tables unequal.
 */
#include "class_table.h"

#include <ostream>

#include "dispatch/definitions.h"

namespace shared_test {

namespace {

// Void is spelled out here rather than looked up through qtTypeName.
std::string typeName(dispatch::MetaType type) {
  return type == dispatch::MetaType::Void ? "void" : std::string(dispatch::qtTypeName(type));
}

// An empty list gives "()", and two entries give "(a: int, b: bool)".
std::string parameters(const std::vector<dispatch::ParameterDefinition>& list) {
  std::string out = "(";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ", ";
    out += list[i].name + ": " + typeName(list[i].metaType);
  }
  return out + ")";
}

}  // namespace

ClassTable classTable(const dispatch::ClassInfo& info) {
  ClassTable table{info.name(), {}, {}, {}};
  for (const auto& p : info.propertyDefinitions()) {
    std::string line =
        "property " + p.name + ": " + typeName(p.propertyMetaType) + " read " + p.readSlot;
    // A property without a write slot or notify signal simply lacks that part, so a read-only one
    // ends after its getter.
    if (!p.writeSlot.empty()) line += " write " + p.writeSlot;
    if (!p.notifySignal.empty()) line += " notify " + p.notifySignal;
    table.properties.push_back(line);
  }
  for (const auto& s : info.signalDefinitions()) {
    table.signals.push_back("signal " + s.name + parameters(s.parameters));
  }
  for (const auto& s : info.slotDefinitions()) {
    table.slots.push_back("slot " + s.name + parameters(s.parameters) + ": " +
                          typeName(s.returnMetaType));
  }
  return table;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClassTable.
void PrintTo(const ClassTable& table, std::ostream* out) {
  *out << "class " << table.className << "\n";
  for (const auto* list : {&table.properties, &table.signals, &table.slots}) {
    for (const auto& line : *list) *out << "  " << line << "\n";
  }
}

}  // namespace shared_test
