#pragma once

// Section rows and members for the main window's tests.

#include <cstdint>
#include <memory>
#include <string>

#include "modules/shared/section_item.h"

namespace main_test {

// An enabled row without member list or token model; the name defaults to "Name <id>".
inline modules::shared::SectionItem sectionRow(const std::string& id,
                                               modules::shared::SectionType type,
                                               const std::string& name = "") {
  modules::shared::SectionItem item;
  item.id = id;
  item.sectionType = type;
  item.name = name.empty() ? "Name " + id : name;
  item.enabled = true;
  return item;
}

// A member named "Member <key>" unless a name is given.
inline std::shared_ptr<modules::shared::MemberItem> memberRow(const std::string& key,
                                                              const std::string& name = "") {
  auto item = std::make_shared<modules::shared::MemberItem>();
  item->pubKey = key;
  item->displayName = name.empty() ? "Member " + key : name;
  return item;
}

}  // namespace main_test
