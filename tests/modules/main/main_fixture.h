#pragma once

// The main module over the stand-in backend and the recording fake bridge: a profile logged into
// the stand-in, the settings, network, stickers and activity-center services on a fresh bus, and
// the module built with a recording application controller. Test doubles for the children the
// tests swap in write what they are told into one shared list, which the bridge's object
// releases join while the module is released.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/calls/calls_fixture.h"
#include "backend/event_emitter.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/main/chat_section/io_interface.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/delegate_interface.h"
#include "modules/main/module.h"
#include "services/activity_center/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/stickers/service.h"

namespace main_test {

using Lines = std::vector<std::string>;

// The application controller as the main module sees it.
struct RecordingAppController : modules::main::DelegateInterface {
  int mainDidLoadCalls = 0;
  std::function<void()> onMainDidLoad;
  void mainDidLoad() override {
    ++mainDidLoadCalls;
    if (onMainDidLoad) onMainDidLoad();
  }
};

// A chat section: loaded or not as told; an activation of its own section reports its active
// chat to the main module.
class ChatSectionDouble : public modules::main::chat_section::ModuleInterface {
 public:
  ChatSectionDouble(std::string id, modules::main::ModuleInterface& main, Lines& log)
      : id_(std::move(id)), main_(main), log_(log) {}

  bool loaded = true;
  std::string activeChatId;

  bool isLoaded() override { return loaded; }
  void release() override { log_.push_back("chat section " + id_); }
  void onActiveSectionChange(std::string_view sectionId) override {
    log_.push_back(id_ + " told " + std::string(sectionId));
    if (sectionId == id_) main_.onActiveChatChange(id_, activeChatId);
  }

 private:
  std::string id_;
  modules::main::ModuleInterface& main_;
  Lines& log_;
};

// A child that is told to wake up: `probe` says what the window looked like at that moment.
template <class Interface>
class ActivatedDouble : public Interface {
 public:
  ActivatedDouble(std::string name, Lines& log, std::function<std::string()> probe)
      : name_(std::move(name)), log_(log), probe_(std::move(probe)) {}

  bool isLoaded() override { return true; }
  void release() override { log_.push_back(name_ + " released"); }
  void onActivated() override { log_.push_back(name_ + " activated " + probe_()); }

 protected:
  std::string name_;
  Lines& log_;
  std::function<std::string()> probe_;
};

class CommunitiesDouble : public ActivatedDouble<modules::main::communities::ModuleInterface> {
 public:
  using ActivatedDouble::ActivatedDouble;
  void spectateCommunity(std::string_view communityId) override {
    log_.push_back(name_ + " spectate " + std::string(communityId));
  }
};

using BrowserDouble = ActivatedDouble<modules::main::browser_section::ModuleInterface>;

// A shared popup that is present.
class PopupDouble : public dispatch::ModuleInterface {
 public:
  PopupDouble(std::string name, Lines& log) : name_(std::move(name)), log_(log) {}
  void release() override { log_.push_back(name_ + " released"); }

 private:
  std::string name_;
  Lines& log_;
};

class MainModuleTest : public backend::testing::CallsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The runtime options of the run (the fixture starts with none but the data folder).
  void configure(const std::vector<std::string>& args);
  // Opens the profile's local settings file, as the loading after login does.
  void bindProfileSettings();
  // The fixture's services (absent ones stay absent).
  modules::main::Services fixtureServices() const;
  // The module over the fixture's services.
  void build();
  // Builds and loads the module; the bridge's record starts afresh just before the load.
  void buildAndLoad();

  modules::main::Module& main() { return *module; }
  modules::main::View& view() { return module->view(); }

  // Forgets what the bridge recorded so far.
  void mark();
  // The root context properties set since the last mark, in order.
  Lines publishedNames();
  // The objects those properties hold, by name, in the same order.
  Lines publishedObjects();
  // The program objects made since the last mark, by name ("main", "wallet", ...), in order.
  Lines createdObjects();
  // Releases the module; the log then holds the released bridge objects by name, between the
  // lines the doubles wrote.
  void releaseModule();

  // Swaps the communities and browser children for doubles whose activation writes to the log.
  void useActivationDoubles(const std::function<std::string()>& probe);
  // The community service's cache as its load would fill it: these communities (backend
  // records), with these requests to join.
  void loadCommunities(const core::json::JsonNode& records,
                       const core::json::JsonNode& requests = core::json::JsonNode::array());
  // The user's own key (the personal chats section's id).
  std::string ownKey() const;

  // A chat section double added to the module under this id.
  ChatSectionDouble& addChatSection(const std::string& id);

  std::shared_ptr<backend::EventEmitter> bus;
  backend::Lifetime lifetime;  // the fixture's registrations on the bus
  std::shared_ptr<services::settings::Service> settings;
  std::shared_ptr<services::network::Service> networks;
  std::shared_ptr<services::stickers::Service> stickers;
  std::shared_ptr<services::activity_center::Service> activityCenter;
  std::shared_ptr<services::contacts::Service> contacts;
  std::shared_ptr<services::community::Service> communities;
  std::shared_ptr<services::community_tokens::Service> communityTokens;
  std::shared_ptr<services::shared_urls::Service> sharedUrls;
  RecordingAppController app;
  std::unique_ptr<modules::main::Module> module;
  Lines log;
};

// A program object's name by its class ("main", "sections", "wallet", "bookmarks", ...); "?"
// for an object of another class.
std::string objectName(const void* handle);

}  // namespace main_test
