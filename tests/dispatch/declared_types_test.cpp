// The types every program class declares to Qt: a property has the type its read slot returns
// and its write slot takes, so that QML, which converts to the declared type, keeps the whole
// value (a 64-bit integer declared as Qt's int would reach QML cut to 32 bits). A property
// declared as a QVariant holds whatever its slot gives. Chain ids are 64-bit wherever they cross.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/class_list.h"
#include "dispatch/class_info.h"
#include "dispatch/definitions.h"

namespace {

using dispatch::ClassInfo;
using dispatch::MetaType;
using dispatch::SlotDefinition;

// The slot of that name the class or one of its program bases declares.
const SlotDefinition* slotOf(const ClassInfo& info, const std::string& name) {
  for (const ClassInfo* at = &info; at != nullptr; at = at->base())
    for (const SlotDefinition& slot : at->slotDefinitions())
      if (slot.name == name) return &slot;
  return nullptr;
}

std::string typeName(MetaType type) {
  const auto name = dispatch::qtTypeName(type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

TEST(DeclaredTypesTest, EveryPropertyHasTheTypeOfItsSlots) {
  std::vector<std::string> mismatches;
  std::size_t compared = 0;
  for (const ClassInfo* info : app::programClasses()) {
    for (const auto& property : info->propertyDefinitions()) {
      if (property.propertyMetaType == MetaType::QVariant) continue;
      const std::string where = info->name() + "." + property.name;
      if (const SlotDefinition* read = slotOf(*info, property.readSlot)) {
        ++compared;
        if (read->returnMetaType != property.propertyMetaType)
          mismatches.push_back(where + " is " + typeName(property.propertyMetaType) + ", " +
                               read->name + " returns " + typeName(read->returnMetaType));
      }
      if (const SlotDefinition* write = slotOf(*info, property.writeSlot);
          write != nullptr && write->parameters.size() == 1 &&
          write->parameters[0].metaType != property.propertyMetaType)
        mismatches.push_back(where + " is " + typeName(property.propertyMetaType) + ", " +
                             write->name + " takes " + typeName(write->parameters[0].metaType));
    }
  }
  std::string listed;
  for (const auto& mismatch : mismatches) listed += "\n  " + mismatch;
  EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " declared apart:" << listed;
  EXPECT_GT(compared, 100u);
}

// A name that holds a chain id ("chainId", "fromChainID", ...), whatever its letter case.
bool namesAChainId(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.find("chainid") != std::string::npos;
}

// Chain ids are 64-bit (a chain may take any id): an integer parameter of a slot or a signal, or
// an integer property, that holds one is declared as Qt's 64-bit integer, so that neither QML's
// call nor the program's emit cuts it.
TEST(DeclaredTypesTest, EveryChainIdIsDeclaredSixtyFourBits) {
  std::vector<std::string> narrow;
  std::size_t seen = 0;
  const auto check = [&](const std::string& where, const std::string& name, MetaType type) {
    if (!namesAChainId(name) || (type != MetaType::Int && type != MetaType::LongLong)) return;
    ++seen;
    if (type == MetaType::Int) narrow.push_back(where + " " + name);
  };
  for (const ClassInfo* info : app::programClasses()) {
    for (const auto& slot : info->slotDefinitions()) {
      for (const auto& parameter : slot.parameters)
        check(info->name() + "." + slot.name, parameter.name, parameter.metaType);
      if (slot.name.starts_with("get")) check(info->name(), slot.name, slot.returnMetaType);
    }
    for (const auto& signal : info->signalDefinitions())
      for (const auto& parameter : signal.parameters)
        check(info->name() + "." + signal.name, parameter.name, parameter.metaType);
    for (const auto& property : info->propertyDefinitions())
      check(info->name(), property.name, property.propertyMetaType);
  }
  std::string listed;
  for (const auto& entry : narrow) listed += "\n  " + entry;
  EXPECT_TRUE(narrow.empty()) << narrow.size() << " chain ids declared as int:" << listed;
  EXPECT_GT(seen, 50u);
}

}  // namespace
