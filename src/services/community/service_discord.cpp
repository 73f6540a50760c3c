// Turning a Discord export into a community, or one of its channels into a new channel: the
// requests that start, scan and cancel the backend's import, and the relays of its progress.
#include <exception>
#include <memory>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "services/community/admin_events.h"
#include "services/community/community_request.h"
#include "services/community/service.h"

namespace services::community {

namespace topics = core::logging::topics;
namespace signals = backend::signals;
using core::json::JsonNode;
using signals::signalEvent;
using signals::SignalType;

namespace {

// An empty vector gives an empty array, not null, so the parameter keeps its type in the request.
JsonNode textList(const std::vector<std::string>& texts) {
  JsonNode list = JsonNode::array();
  for (const auto& text : texts) list.push_back(text);
  return list;
}

// For requests whose outcome comes later as a signal: the direct reply is dropped, and a failed
// call is logged with the given text and goes no further. No event tells the caller that the
// request was not accepted.
void callLogged(std::string_view method, const JsonNode& params, std::string_view failure) {
  backend::guarded(
      [&] { backend::callPrivateRPC(global::tevuextMethod(method), params); },
      [&](const std::string& text) { LOG_ERROR(topics::communityService, failure, "msg", text); });
}

// A template because the community and channel progress types are distinct but share these field
// names. Both sides must have all seven fields or it does not compile. Ids, names and images
// differ between the two and stay with the callers.
template <class Args, class Signal>
void copyTotals(Args& args, const Signal& signal) {
  args.tasks = signal.tasks;
  args.progress = signal.progress;
  args.errorsCount = signal.errorsCount;
  args.warningsCount = signal.warningsCount;
  args.stopped = signal.stopped;
  args.totalChunksCount = signal.totalChunksCount;
  args.currentChunk = signal.currentChunk;
}

// Relays the community id of a signal as the service's event.
template <class Signal>
auto communityIdRelay(backend::EventEmitter& events, backend::EventOf<CommunityIdArgs> event) {
  // The emitter is captured by reference and must outlive the subscription; it refers to the
  // service's own emitter, not to the parameter, so returning the lambda is fine. The event is
  // captured by value.
  return [&events, event](const Signal& signal) {
    auto args = std::make_shared<CommunityIdArgs>();
    args->communityId = signal.communityId;
    backend::emit(events, event, args);
  };
}

}  // namespace

// The file list is one parameter, hence the nested array: files "a" and "b" are sent as
// [["a","b"]]. What was found in them arrives later through the extraction signal handled in
// subscribeDiscordImport.
void Service::requestExtractDiscordChannelsAndCategories(
    const std::vector<std::string>& filesToImport) {
  callLogged("requestExtractDiscordChannelsAndCategories",
             JsonNode::array({textList(filesToImport)}),
             "Error extracting discord channels and categories");
}

// Sends the request built by newCommunityRequest with two import fields added. Building it lies
// inside the guard as well, so an exception thrown while the request is put together is logged
// like a failed call.
void Service::requestImportDiscordCommunity(
    std::string_view name, std::string_view description, std::string_view introMessage,
    std::string_view outroMessage, int access, std::string_view color, std::string_view tags,
    std::string_view imageUrl, int aX, int aY, int bX, int bY, bool historyArchiveSupportEnabled,
    bool pinMessageAllMembersEnabled, const std::vector<std::string>& filesToImport,
    std::int64_t fromTimestamp) {
  backend::guardedLog(topics::communityService, "Error importing discord community", [&] {
    JsonNode request = newCommunityRequest(
        name, description, introMessage, outroMessage, access, color, tags, imageUrl, aX, aY, bX,
        bY, historyArchiveSupportEnabled, pinMessageAllMembersEnabled);
    // Added after newCommunityRequest has returned, so these two keys would overwrite any of the
    // same name in its result.
    request["from"] = fromTimestamp;
    request["filesToImport"] = textList(filesToImport);
    backend::callPrivateRPC(global::tevuextMethod("requestImportDiscordCommunity"),
                            JsonNode::array({request}));
  });
}

// Imports into an existing community, so the request names both the Discord channel to read and
// the community to receive it. The parameter is a single object, so fields are matched by key and
// their order does not matter.
void Service::requestImportDiscordChannel(std::string_view name, std::string_view discordChannelId,
                                          std::string_view communityId,
                                          std::string_view description, std::string_view color,
                                          std::string_view emoji,
                                          const std::vector<std::string>& filesToImport,
                                          std::int64_t fromTimestamp) {
  JsonNode request = JsonNode::object();
  request["name"] = std::string(name);
  request["discordChannelId"] = std::string(discordChannelId);
  request["communityId"] = std::string(communityId);
  request["description"] = std::string(description);
  request["color"] = std::string(color);
  request["emoji"] = std::string(emoji);
  request["filesToImport"] = textList(filesToImport);
  request["from"] = fromTimestamp;
  // Only the call itself is guarded; the object above is built outside, and an exception there
  // would reach the caller.
  callLogged("requestImportDiscordChannel", JsonNode::array({request}),
             "Error importing discord channel");
}

// Only asks for the cancellation. The import counts as cancelled when the backend's signal
// arrives, which is then relayed as discordCommunityImportCanceled, so callers should wait for
// that event.
void Service::requestCancelDiscordCommunityImport(std::string_view communityId) {
  callLogged("requestCancelDiscordCommunityImport", JsonNode::array({std::string(communityId)}),
             "Error canceling discord community import");
}

// Channel imports are cancelled by channel id alone, and the matching signal and event also carry
// just that id.
void Service::requestCancelDiscordChannelImport(std::string_view channelId) {
  callLogged("requestCancelDiscordChannelImport", JsonNode::array({std::string(channelId)}),
             "Error canceling discord channel import");
}

// Connects the backend's import signals to the service's events. The handlers capture this or its
// emitter, so the subscriptions must end no later than the service does. They change no cached
// data: each one copies the signal into fresh arguments and emits.
void Service::subscribeDiscordImport() {
  subscriptions_.on(signalEvent<SignalType::CommunityDiscordCategoriesAndChannelsExtracted>,
                    [this](const signals::DiscordCategoriesAndChannelsExtractedSignal& signal) {
                      auto args = std::make_shared<DiscordCategoriesAndChannelsArgs>();
                      args->categories = signal.categories;
                      args->channels = signal.channels;
                      args->oldestMessageTimestamp = signal.oldestMessageTimestamp;
                      // Copied entry by entry under its name, so if a name occurred twice the
                      // later error would win.
                      for (const auto& [name, error] : signal.errors) args->errors[name] = error;
                      // A count sent by the backend is kept even when it is 0; only a missing one
                      // is replaced by the number of errors. Three errors without a count give 3.
                      args->errorsCount = signal.errorsCount.value_or(
                          static_cast<std::int64_t>(signal.errors.size()));
                      backend::emit(*events_, discordCategoriesAndChannelsExtracted, args);
                    });
  // The signal type is written out because it appears only in the lambda that communityIdRelay
  // returns, where it cannot be deduced from the arguments.
  subscriptions_.on(signalEvent<SignalType::CommunityDiscordCommunityImportFinished>,
                    communityIdRelay<signals::DiscordCommunityImportFinishedSignal>(
                        *events_, discordCommunityImportFinished));
  subscriptions_.on(signalEvent<SignalType::CommunityDiscordCommunityImportCancelled>,
                    communityIdRelay<signals::DiscordCommunityImportCancelledSignal>(
                        *events_, discordCommunityImportCanceled));
  // A cleaned-up import leaves nothing behind: the screens take it as a community left.
  subscriptions_.on(
      signalEvent<SignalType::CommunityDiscordCommunityImportCleanedUp>,
      communityIdRelay<signals::DiscordCommunityImportCleanedUpSignal>(*events_, communityLeft));
  // Needs both ids, since the finished channel belongs to a community, so it uses the argument
  // type that channel deletion also emits.
  subscriptions_.on(signalEvent<SignalType::CommunityDiscordChannelImportFinished>,
                    [this](const signals::DiscordChannelImportFinishedSignal& signal) {
                      auto args = std::make_shared<CommunityChatArgs>();
                      args->communityId = signal.communityId;
                      args->chatId = signal.channelId;
                      backend::emit(*events_, discordChannelImportFinished, args);
                    });
  subscriptions_.on(signalEvent<SignalType::CommunityDiscordChannelImportCancelled>,
                    [this](const signals::DiscordChannelImportCancelledSignal& signal) {
                      auto args = std::make_shared<DiscordImportChannelArgs>();
                      args->channelId = signal.channelId;
                      backend::emit(*events_, discordChannelImportCanceled, args);
                    });
  subscriptions_.on(signalEvent<SignalType::CommunityDiscordCommunityImportProgress>,
                    [this](const signals::DiscordCommunityImportProgressSignal& signal) {
                      auto args = std::make_shared<DiscordImportProgressArgs>();
                      args->communityId = signal.communityId;
                      // Of the images in the signal, only the thumbnail is passed on.
                      args->communityImage = signal.communityImages.thumbnail;
                      args->communityName = signal.communityName;
                      // Adds the counters to the arguments and must run before the emit, as
                      // listeners would otherwise see them unset.
                      copyTotals(*args, signal);
                      backend::emit(*events_, discordCommunityImportProgress, args);
                    });
  // Same shape as the community progress above, but keyed by channel id and without an image; the
  // shared counters again come from copyTotals.
  subscriptions_.on(signalEvent<SignalType::CommunityDiscordChannelImportProgress>,
                    [this](const signals::DiscordChannelImportProgressSignal& signal) {
                      auto args = std::make_shared<DiscordImportChannelProgressArgs>();
                      args->channelId = signal.channelId;
                      args->channelName = signal.channelName;
                      copyTotals(*args, signal);
                      backend::emit(*events_, discordChannelImportProgress, args);
                    });
}

}  // namespace services::community
