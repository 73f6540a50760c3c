#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::browser_section::bookmarks {

// What the browser section, this screen's view and its controller ask of its module. An
// operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The section became the active one.
  virtual void onActivated() { dispatch::noImplementation(); }
  virtual void storeBookmark(const std::string& /*url*/, const std::string& /*name*/) {
    dispatch::noImplementation();
  }
  virtual void deleteBookmark(const std::string& /*url*/) { dispatch::noImplementation(); }
  virtual void updateBookmark(const std::string& /*oldUrl*/, const std::string& /*newUrl*/,
                              const std::string& /*newName*/) {
    dispatch::noImplementation();
  }
  // The spelling is the interface's own.
  virtual void onBoomarkStored(const std::string& /*url*/, const std::string& /*name*/,
                               const std::string& /*imageUrl*/) {
    dispatch::noImplementation();
  }
  virtual void onBookmarkDeleted(const std::string& /*url*/) { dispatch::noImplementation(); }
  virtual void onBookmarkUpdated(const std::string& /*oldUrl*/, const std::string& /*newUrl*/,
                                 const std::string& /*newName*/, const std::string& /*imageUrl*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::browser_section::bookmarks
