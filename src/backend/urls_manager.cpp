/*
 * Takes deep links as raw text and puts them on the event bus as web links. A link enters through
 * the onUrlActivated slot; until setAppReady is called at most one is held, and afterwards each
 * goes out at once. Conversion happens at the emit, so a held link is still the raw text. Nothing
 * sets appReady_ back to false, so holding ends for good with the first setAppReady.
 */
#include "backend/urls_manager.h"

#include "core/config/build_settings.h"
#include "core/config/runtime_values.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"

namespace backend {

std::string_view enumName(UrlAction action) {
  switch (action) {
    case UrlAction::OpenLinkInBrowser:
      return "OpenLinkInBrowser";
    case UrlAction::DisplayUserProfile:
      return "DisplayUserProfile";
    case UrlAction::OpenCommunity:
      return "OpenCommunity";
    case UrlAction::OpenCommunityChannel:
      return "OpenCommunityChannel";
  }
  return {};
}

namespace {

// Copies the stretches between matches into a new string in one pass. `what` must not be empty: an
// empty match would never move `from` forward and the loop would not end.
void removeAll(std::string& text, std::string_view what) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from);
    from = at + what.size();
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

}  // namespace

std::string convertDeepLink(std::string_view text, std::string_view shareLinkBase) {
  std::string link(text);
  removeAll(link, " ");
  removeAll(link, "\r\n");
  removeAll(link, "\n");
  std::size_t scheme = link.find(kProductScheme);
  if (scheme == std::string::npos) return link;
  return std::string(shareLinkBase) + link.substr(scheme + kProductScheme.size());
}

DeepLinks::DeepLinks(std::shared_ptr<EventEmitter> events, std::string protocolUriOnStart,
                     std::string shareLinkBase)
    : events_(std::move(events)),
      protocolUriOnStart_(std::move(protocolUriOnStart)),
      shareLinkBase_(std::move(shareLinkBase)) {}

void DeepLinks::onUrlActivated(std::string_view urlRaw) {
  if (appReady_) {
    emitUrlActivated(urlRaw);
    return;
  }
  // This also replaces a link given at start-up that has not been emitted yet.
  protocolUriOnStart_ = std::string(urlRaw);
}

void DeepLinks::setAppReady() {
  appReady_ = true;
  // Cleared before the emit so that a listener cannot see the link twice.
  std::string held = std::move(protocolUriOnStart_);
  // A moved-from string has no guaranteed content, so it is emptied explicitly.
  protocolUriOnStart_.clear();
  if (!held.empty()) emitUrlActivated(held);
}

void DeepLinks::emitUrlActivated(std::string_view link) {
  auto data = std::make_shared<UrlData>();
  data->url = convertDeepLink(link, shareLinkBase_);
  backend::emit(*events_, urlActivatedEvent, data);
}

const dispatch::ClassInfo& UrlsManager::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<UrlsManager>("UrlsManager")
          .slot("onUrlActivated", &UrlsManager::onUrlActivated, {"urlRaw"})
          .build();
  return info;
}

bool UrlsManager::connectUrlSources(DosQObject* urlSchemeEvents, DosQObject* singleInstance) {
  // Qt's SIGNAL() and SLOT() texts; queued, since both sources deliver on the UI thread's loop.
  constexpr int kQueuedConnection = 2;
  const auto& api = dispatch::dosApi();
  // Both connections are attempted even when the first is refused, and two null sources give true.
  bool ok = true;
  if (urlSchemeEvents != nullptr)
    ok &= api.dos_qobject_connect_static(urlSchemeEvents, "2urlActivated(QString)", vptr(),
                                         "1onUrlActivated(QString)", kQueuedConnection);
  if (singleInstance != nullptr)
    ok &= api.dos_qobject_connect_static(singleInstance, "2eventReceived(QString)", vptr(),
                                         "1onUrlActivated(QString)", kQueuedConnection);
  return ok;
}

std::shared_ptr<UrlsManager> newUrlsManager(std::shared_ptr<EventEmitter> events) {
  return dispatch::make<UrlsManager>(std::move(events), core::config::published().uri,
                                     std::string(core::config::build::shareLinkBase()));
}

}  // namespace backend
