// Which section is active: the row QML marks, the details it shows, the profile's remembered
// section, and the modules that wake up with their section.
#include "core/logging/log.h"
#include "global/local_account_sensitive_settings.h"
#include "modules/main/module.h"

namespace modules::main {

namespace topics = core::logging::topics;

void Module::setActiveSectionById(std::string_view sectionId) {
  const shared::SectionItem item = view_->model().getItemById(sectionId);
  if (item.id.empty()) {
    // Not among the sections: a community to look at without joining.
    submodules_.communitiesModule->spectateCommunity(sectionId);
    return;
  }
  setActiveSection(item);
}

void Module::setActiveSection(const shared::SectionItem& item) {
  if (item.id.empty()) {
    LOG_WARN(topics::appController, "section is empty and cannot be made as active one");
    return;
  }
  controller_->activeSectionId = item.id;
  activeSectionSet(item.id);
}

void Module::activeSectionSet(std::string_view sectionId) {
  if (sectionId == view_->activeSection().getId()) return;
  const shared::SectionItem item = view_->model().getItemById(sectionId);
  if (item.id.empty()) {
    LOG_WARN(topics::appController, "main-module, incorrect section id", "sectionId", sectionId);
    return;
  }
  // Whatever its flags: a disabled section can be the active one too.
  if (sectionId == "communitiesPortal") {
    submodules_.communitiesModule->onActivated();
  } else if (sectionId == "browser") {
    submodules_.browserSectionModule->onActivated();
  }
  view_->model().setActive(sectionId);
  view_->activeSection().setActiveSectionData(item);

  // Kept (and announced) only once the profile's settings file is bound.
  global::localAccountSensitiveSettingsInstance()->setActiveSection(std::string(sectionId));

  for (const auto& [id, chatSection] : chatSectionModules_)
    chatSection->onActiveSectionChange(sectionId);
}

void Module::onActiveChatChange(std::string_view sectionId, std::string_view chatId) {
  submodules_.appSearchModule->onActiveChatChange(sectionId, chatId);
}

std::string Module::getSectionId() {
  return view_->model().getItemBySectionType(shared::SectionType::Chat).id;
}

std::string Module::getSectionName(std::string_view sectionId) {
  return view_->model().getItemById(sectionId).name;
}

}  // namespace modules::main
