// The types every program class declares to Qt: a property has the type its read slot returns
// and its write slot takes, so that QML, which converts to the declared type, keeps the whole
// value (a 64-bit integer declared as Qt's int would reach QML cut to 32 bits). A property
// declared as a QVariant holds whatever its slot gives.
#include <gtest/gtest.h>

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

}  // namespace
