/*
 * Publishes the active section's id, type and joined flag to QML as read-only properties, each
 * with its own change signal. setActiveSectionData() is the one place that writes them.
 */
#include "modules/main/section_details.h"

#include "dispatch/class_builder.h"

namespace modules::main {

const dispatch::ClassInfo& SectionDetails::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<SectionDetails>("SectionDetails")
          .signal("idChanged")
          .signal("sectionTypeChanged")
          .signal("joinedChanged")
          .property("id", &SectionDetails::getId, "idChanged")
          .property("sectionType", &SectionDetails::getSectionType, "sectionTypeChanged")
          .property("joined", &SectionDetails::getJoined, "joinedChanged")
          .build();
  return info;
}

void SectionDetails::setActiveSectionData(const shared::SectionItem& item) {
  // The comparisons must come before the assignments, or nothing would ever differ. If the user
  // joins the section already shown, only joinedChanged goes out; identical data emits nothing.
  const bool idChanged = id_ != item.id;
  const bool joinedChanged = joined_ != item.joined;
  const bool sectionTypeChanged = sectionType_ != item.sectionType;
  id_ = item.id;
  joined_ = item.joined;
  sectionType_ = item.sectionType;
  if (idChanged) emitSignal("idChanged");
  if (joinedChanged) emitSignal("joinedChanged");
  if (sectionTypeChanged) emitSignal("sectionTypeChanged");
}

}  // namespace modules::main
