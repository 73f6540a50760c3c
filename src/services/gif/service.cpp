#include "services/gif/service.h"

#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "services/gif/task_args.h"

namespace services::gif {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

constexpr std::size_t kMaxRecents = 50;

// The events a query result may name: those of the two queries, nothing else.
bool isQueryEvent(std::string_view name) {
  return name == searchGifsDone.name || name == searchGifsError.name ||
         name == loadTrendingGifsDone.name || name == loadTrendingGifsError.name;
}

std::vector<GifDto> gifsOf(const JsonNode* list) {
  std::vector<GifDto> gifs;
  if (!list || !list->is_array()) return gifs;
  for (const auto& element : *list) gifs.push_back(toGifDto(element));
  return gifs;
}

}  // namespace

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onAsyncGetRecentGifsDone", &S::onAsyncGetRecentGifsDone, {"response"})
          .slot("onAsyncGetFavoriteGifsDone", &S::onAsyncGetFavoriteGifsDone, {"response"})
          .slot("onAsyncTenorQueryDone", &S::onAsyncTenorQueryDone, {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService)
    : threadpool_(std::move(threadpool)),
      settingsService_(std::move(settingsService)),
      events_(std::move(events)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService));
}

std::string encodeQueryText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                      (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                      byte == '~';
    if (byte == ' ') {
      out += '+';
    } else if (kept) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

void Service::postQuery(std::string query, std::string_view event, std::string_view errorEvent,
                        std::string_view failureText) {
  backend::guarded(
      [&] {
        auto arg = dispatch::taskArgFor<AsyncTenorQueryArg>(*this, &asyncTenorQuery,
                                                            "onAsyncTenorQueryDone");
        arg.apiKeySet = apiKeySet_;
        arg.apiKey = core::config::published().tenorApiKey;
        arg.query = std::move(query);
        arg.event = std::string(event);
        arg.errorEvent = std::string(errorEvent);
        arg.queryId = ++lastQueryId_;
        if (!threadpool_) throw core::ValueError("no worker pool");
        core::tasks::start(*threadpool_, std::move(arg));
      },
      [&](const std::string& text) { LOG_ERROR(topics::gifService, failureText, "msg", text); });
}

void Service::search(std::string_view query) {
  backend::emit(*events_, searchGifsStarted);
  postQuery("search?q=" + encodeQueryText(query), searchGifsDone.name, searchGifsError.name,
            "Error searching gifs");
}

void Service::getTrendings() {
  if (!trending_.empty()) {
    auto args = std::make_shared<GifsArgs>();
    args->gifs = trending_;
    backend::emit(*events_, loadTrendingGifsDone, std::move(args));
    return;
  }
  backend::emit(*events_, loadTrendingGifsStarted);
  postQuery("trending?", loadTrendingGifsDone.name, loadTrendingGifsError.name,
            "Error getting trending gifs");
}

namespace {

// Posts the loading of a stored list after its start event; a failure to post is only logged.
// Whether it was posted.
template <class Arg, class Started>
bool postListLoad(const Service& service, backend::EventEmitter& events,
                  core::tasks::ThreadPool* threadpool, const Started& started,
                  core::tasks::TaskProc procedure, const char* slot, std::string_view failureText) {
  backend::emit(events, started);
  return backend::guarded(
      [&] {
        if (!threadpool) throw core::ValueError("no worker pool");
        core::tasks::start(*threadpool, dispatch::taskArgFor<Arg>(service, procedure, slot));
        return true;
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::gifService, failureText, "msg", text);
        return false;
      });
}

// Reads the stored list once, on the UI thread, before a lookup or a change uses it. Whether
// the list is read; a failed read is logged and leaves it as it was.
bool readStored(StoredGifList& list, std::string_view method, std::string_view failureText) {
  if (list.read) return true;
  return backend::guarded(
      [&] {
        const auto response = backend::callPrivateRPC(method, JsonNode::array());
        list.gifs = gifsOf(&response.result);
        list.read = true;
        return true;
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::gifService, failureText, "errMsg", text);
        return false;
      });
}

// The list was changed (and saved): a load still on its way may have read what it replaced.
void changed(StoredGifList& list, std::vector<GifDto> gifs) {
  list.gifs = std::move(gifs);
  if (list.loadsPending > 0) list.changedWhileLoading = true;
}

constexpr const char* kRecentsFailure = "error loading recent gifs: ";
constexpr const char* kFavoritesFailure = "error loading favorite gifs";

}  // namespace

void Service::asyncLoadRecentGifs() {
  if (postListLoad<AsyncGetRecentGifsTaskArg>(
          *this, *events_, threadpool_.get(), loadRecentGifsStarted, &asyncGetRecentGifsTask,
          "onAsyncGetRecentGifsDone", "Error loading recent gifs"))
    ++recents_.loadsPending;
}

void Service::asyncLoadFavoriteGifs() {
  if (postListLoad<AsyncGetFavoriteGifsTaskArg>(
          *this, *events_, threadpool_.get(), loadFavoriteGifsStarted, &asyncGetFavoriteGifsTask,
          "onAsyncGetFavoriteGifsDone", "Error loading favorite gifs"))
    ++favorites_.loadsPending;
}

bool Service::isFavorite(const GifDto& gif) {
  readStored(favorites_, "gif_getFavoriteGifs", kFavoritesFailure);
  for (const auto& favorite : favorites_.gifs)
    if (favorite.id == gif.id) return true;
  return false;
}

void Service::save(std::string_view method, const std::vector<GifDto>& gifs) {
  // The list in memory has changed already; a save the backend refuses is only logged.
  backend::guarded([&] { backend::callPrivateRPC(method, JsonNode::array({itemsJson(gifs)})); },
                   [&](const std::string& text) {
                     LOG_ERROR(topics::gifService, "error saving gifs", "method", method, "msg",
                               text);
                   });
}

void Service::addToRecents(const GifDto& gif) {
  if (!readStored(recents_, "gif_getRecentGifs", kRecentsFailure)) return;
  std::vector<GifDto> recents{gif};
  const auto& old = recents_.gifs;
  for (std::size_t i = 0; i < old.size() && i + 1 < kMaxRecents; ++i)
    if (old[i].id != gif.id) recents.push_back(old[i]);
  changed(recents_, std::move(recents));
  save("gif_updateRecentGifs", recents_.gifs);
}

void Service::toggleFavorite(const GifDto& gif) {
  if (!readStored(favorites_, "gif_getFavoriteGifs", kFavoritesFailure)) return;
  std::vector<GifDto> favorites;
  for (const auto& favorite : favorites_.gifs)
    if (favorite.id != gif.id) favorites.push_back(favorite);
  if (favorites.size() == favorites_.gifs.size()) favorites.push_back(gif);
  changed(favorites_, std::move(favorites));
  save("gif_updateFavoriteGifs", favorites_.gifs);
}

void Service::onAsyncTenorQueryDone(const std::string& response) {
  JsonNode answer;
  std::string errorEvent;
  backend::guarded(
      [&] {
        answer = backend::readJsonValue(response);
        errorEvent = core::json::optText(answer, "errorEvent");
        if (core::json::optInt(answer, "queryId") < lastQueryId_) {
          LOG_DEBUG(topics::gifService, "dropping the answer of an earlier gif query");
          return;
        }
        const std::string event = core::json::optText(answer, "event");
        if (!isQueryEvent(event)) throw core::ValueError("unknown event: " + event);
        if (const auto* error = core::json::member(answer, "error");
            error && error->is_string() && !error->get<std::string>().empty())
          throw backend::RpcException(error->get<std::string>());
        apiKeySet_ = true;
        auto args = std::make_shared<GifsArgs>();
        args->gifs = gifsOf(core::json::member(answer, "items"));
        if (event == loadTrendingGifsDone.name) trending_ = args->gifs;
        events_->emit(event, std::move(args));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::gifService, "Error requesting sending query to Tenor", "msg", text);
        if (!isQueryEvent(errorEvent)) return;
        auto args = std::make_shared<GifsArgs>();
        args->error = text;
        events_->emit(errorEvent, std::move(args));
      });
}

namespace {

// The stored list of a list task's answer; fails with the answer's error.
std::vector<GifDto> storedListOf(const std::string& response) {
  const JsonNode answer = backend::readJsonValue(response);
  if (const auto* error = core::json::member(answer, "error"); error && !error->is_null())
    throw backend::RpcException(core::json::textOf(*error));
  return gifsOf(core::json::member(answer, "result"));
}

}  // namespace

namespace {

// A list task's answer replaces the list and is announced; a failure keeps the list and is
// only logged. An answer to a load asked for before a change keeps the changed list, which the
// backend stores now, and announces it.
template <class Done>
void takeStoredList(const std::string& response, StoredGifList& list, backend::EventEmitter& events,
                    const Done& done, std::string_view failureText) {
  if (list.loadsPending > 0) --list.loadsPending;
  const bool older = list.changedWhileLoading;
  if (list.loadsPending == 0) list.changedWhileLoading = false;
  backend::guarded(
      [&] {
        auto stored = storedListOf(response);
        if (!older) {
          list.gifs = std::move(stored);
          list.read = true;
        }
        auto args = std::make_shared<GifsArgs>();
        args->gifs = list.gifs;
        backend::emit(events, done, std::move(args));
      },
      [&](const std::string& text) { LOG_ERROR(topics::gifService, failureText, "errMsg", text); });
}

}  // namespace

void Service::onAsyncGetRecentGifsDone(const std::string& response) {
  takeStoredList(response, recents_, *events_, loadRecentGifsDone, kRecentsFailure);
}

void Service::onAsyncGetFavoriteGifsDone(const std::string& response) {
  takeStoredList(response, favorites_, *events_, loadFavoriteGifsDone, kFavoritesFailure);
}

}  // namespace services::gif
