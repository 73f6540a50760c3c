#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event_emitter.h"
#include "modules/shared/section_type.h"

namespace backend {

enum class UrlAction : std::uint8_t {
  OpenLinkInBrowser = 0,
  DisplayUserProfile = 1,
  OpenCommunity = 2,
  OpenCommunityChannel = 3,
};

std::string_view enumName(UrlAction action);

// The argument of "mirvokUrlActivated". The URL manager fills only `url`; the listener decides
// the action from the link.
struct UrlData : Args {
  UrlAction action = UrlAction::OpenLinkInBrowser;
  std::string communityId;
  std::string chatId;
  std::string url;
  std::string userId;
};

// Argument records of app-wide events.
struct SectionChatArgs : Args {
  std::string sectionId;
  std::string chatId;
  std::string messageId;
};

struct AddressesArgs : Args {
  std::vector<std::string> addresses;
};

struct SectionTypeArgs : Args {
  modules::shared::SectionType sectionType = modules::shared::SectionType::HomePage;
};

inline constexpr std::string_view kUrlActivatedEvent = "mirvokUrlActivated";
inline constexpr std::string_view kProductScheme = "mirvok-app://";

// Removes spaces and line breaks, then turns the product scheme (and whatever stood before
// it) into the web share-link base.
std::string convertDeepLink(std::string_view text, std::string_view shareLinkBase);

// Holds deep links until the first loading after login has finished, then emits them on the
// bus. UI thread only. (The QObject that the bridge calls wraps this.)
class DeepLinks {
 public:
  DeepLinks(std::shared_ptr<EventEmitter> events, std::string protocolUriOnStart,
            std::string shareLinkBase);

  // The slot "onUrlActivated": emits at once when ready, else keeps only the latest link.
  void onUrlActivated(std::string_view urlRaw);
  // Right after the loading that follows a login: ready from now on; a held link is emitted.
  void setAppReady();
  void emitUrlActivated(std::string_view link);

  bool appReady() const { return appReady_; }
  const std::string& protocolUriOnStart() const { return protocolUriOnStart_; }

 private:
  std::shared_ptr<EventEmitter> events_;
  std::string protocolUriOnStart_;
  bool appReady_ = false;
  std::string shareLinkBase_;
};

}  // namespace backend
