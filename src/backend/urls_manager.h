#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/section_type.h"
#include "dispatch/qobject_base.h"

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
// "makeSectionChatActive": the section to make active and, when not empty, the chat to open
// in it and the message to show.
struct SectionChatArgs : Args {
  std::string sectionId;
  std::string chatId;
  std::string messageId;
};
using ActiveSectionChatArgs = SectionChatArgs;

struct AddressesArgs : Args {
  std::vector<std::string> addresses;
};

struct SectionTypeArgs : Args {
  SectionType sectionType = SectionType::HomePage;
};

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

// The QObject that receives deep links: the OS URL-scheme events and a second instance's
// messages reach its slot "onUrlActivated(QString)".
class UrlsManager : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  UrlsManager(std::shared_ptr<EventEmitter> events, std::string protocolUriOnStart,
              std::string shareLinkBase)
      : links_(std::move(events), std::move(protocolUriOnStart), std::move(shareLinkBase)) {}

  void onUrlActivated(std::string urlRaw) { links_.onUrlActivated(urlRaw); }
  // The ready hand-over, right after the loading that follows a login.
  void setAppReady() { links_.setAppReady(); }

  bool appReady() const { return links_.appReady(); }
  const std::string& protocolUriOnStart() const { return links_.protocolUriOnStart(); }

  // Connects "urlActivated(QString)" of the URL-scheme event object and
  // "eventReceived(QString)" of the single-instance guard to the slot; a null source is
  // skipped. False when the bridge refused a connection.
  bool connectUrlSources(DosQObject* urlSchemeEvents, DosQObject* singleInstance);

 private:
  DeepLinks links_;
};

// With the `uri` option's value as the held link and the build's share-link base.
std::shared_ptr<UrlsManager> newUrlsManager(std::shared_ptr<EventEmitter> events);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"mirvokUrlActivated", UrlData> urlActivatedEvent;

}  // namespace backend
