#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/all_collectibles/controller.h"
#include "modules/main/wallet_section/all_collectibles/io_interface.h"
#include "modules/main/wallet_section/all_collectibles/view.h"
#include "modules/main/wallet_section/collectibles/controller.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/shared/screen.h"
#include "services/settings/dto/settings.h"

namespace services::collectible {
struct CollectiblePreferencesArgs;
}

namespace modules::main::wallet_section::all_collectibles {

// The request id of the wallet's collectibles; the profile's screens take others.
inline constexpr std::int32_t kWalletCollectiblesRequestId = 2;

// The wallet's all-collectibles screen: the collectibles every wallet account owns on the
// current chains, through its own collectibles controller, the user's collectible preferences
// and the two grouping switches of the settings. Its handlers are kept by id and dropped on
// release. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

  dispatch::QVariant getAllCollectiblesModel() override;
  void refreshNetworks() override { refreshCollectiblesFilter(); }
  void refreshWalletAccounts() override { refreshCollectiblesFilter(); }
  void updateCollectiblePreferences(const std::string& collectiblePreferencesJson) override;
  std::string getCollectiblePreferencesJson() override;
  bool getCollectibleGroupByCommunity() override;
  bool toggleCollectibleGroupByCommunity() override;
  bool getCollectibleGroupByCollection() override;
  bool toggleCollectibleGroupByCollection() override;
  void setSelectedAccount(const std::string& address) override;

  void onCollectiblePreferencesUpdated(
      const services::collectible::CollectiblePreferencesArgs& args);

  View& view() const { return view_.view(); }
  collectibles::Controller& collectiblesController() const { return *collectiblesController_; }

 private:
  // Every wallet account and the current chains to the collectibles controller.
  void refreshCollectiblesFilter();
  // The switch saved the other way; true when the save went through.
  bool toggle(std::string_view key, bool ::services::settings::SettingsDto::*field);

  wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  Controller controller_;
  collectibles::ControllerPtr collectiblesController_;
  shared::OwnedView<View> view_;
  bool moduleLoaded_ = false;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::wallet_section::all_collectibles
