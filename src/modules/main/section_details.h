#pragma once

// Which section of the main window is active, as QML sees it (QML class "SectionDetails"): its
// id, its kind and whether the user joined it. The main view owns one; the active-section
// logic fills it. UI thread only.

#include <string>

#include "dispatch/qobject_base.h"
#include "modules/shared/section_item.h"

namespace modules::main {

using backend::SectionType;

class SectionDetails : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  const std::string& getId() const { return id_; }
  // The section type's ordinal.
  int getSectionType() const { return static_cast<int>(sectionType_); }
  bool getJoined() const { return joined_; }

  // Stores all three values first, then signals what changed: id, joined, type, in that order,
  // so every handler reads the new values.
  void setActiveSectionData(const shared::SectionItem& item);

 private:
  std::string id_;
  SectionType sectionType_ = SectionType::HomePage;
  bool joined_ = false;
};

}  // namespace modules::main
