#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "modules/main/communities/tokens/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::communities::tokens {

// The community tokens module as QML sees it ("View", published as "communityTokensModule"):
// the owner token details of the last answer, the module's results as signals, and slots that
// hand QML's requests to the module. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  // ---- slots that leave arguments out ----
  // The community id is not needed: each token names its contract.
  void computeAirdropFee(std::string_view uuid, std::string_view communityId,
                         std::string_view tokensJsonString, std::string_view walletsJsonString,
                         std::string_view addressFrom);
  // The owner and master names and symbols come from the community's name.
  void computeDeployTokenOwnerFee(std::string_view uuid, std::string_view communityId,
                                  std::string_view fromAddress, std::string_view ownerName,
                                  std::string_view ownerSymbol, std::string_view ownerDescription,
                                  std::string_view masterName, std::string_view masterSymbol,
                                  std::string_view masterDescription, std::int64_t chainId,
                                  std::string_view imageCropInfoJson);

  const std::string& getOwnerTokenDetails() const { return ownerTokenDetails_; }
  // `ownerTokenDetailsChanged` every time.
  void setOwnerTokenDetails(std::string details);

 private:
  std::string ownerTokenDetails_;
};

}  // namespace modules::main::communities::tokens
