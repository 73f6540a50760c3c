#pragma once

// The GIF picker's source: searches and the trending GIFs, which the backend fetches from the
// GIF provider on the pool, and the user's recent and favourite GIFs, which the backend stores.
// A QObject ("Service") whose three slots take the tasks' results; every answer is an event on
// the bus. The lists live on the UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"
#include "services/gif/gif_dto.h"

namespace core::tasks {
class ThreadPool;
}
namespace services::settings {
class Service;
}

namespace services::gif {

// A list the backend stores, as the service holds it.
struct StoredGifList {
  std::vector<GifDto> gifs;
  // Read from the backend (by a load or before a change): changes may be saved over it.
  bool read = false;
  // Loads posted whose answer has not come.
  int loadsPending = 0;
  // Changed while a load was pending: what those loads read may be older than the change.
  bool changedWhileLoading = false;
};

class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService);

  void search(std::string_view query);
  // The kept trending list at once when there is one, else a query.
  void getTrendings();
  void asyncLoadRecentGifs();
  void asyncLoadFavoriteGifs();

  const std::vector<GifDto>& getRecents() const { return recents_.gifs; }
  const std::vector<GifDto>& getFavorites() const { return favorites_.gifs; }
  // The lookups and changes below read a stored list not read yet before they use it, so that
  // no change is saved over a list never read; a read that fails is logged and changes nothing.
  bool isFavorite(const GifDto& gif);
  // The GIF first, then at most 49 of the others (50 GIFs at most); saved at once.
  void addToRecents(const GifDto& gif);
  // Removed when it is a favourite, else appended; saved at once.
  void toggleFavorite(const GifDto& gif);

  void onAsyncGetRecentGifsDone(const std::string& response);
  void onAsyncGetFavoriteGifsDone(const std::string& response);
  void onAsyncTenorQueryDone(const std::string& response);

 private:
  void postQuery(std::string query, std::string_view event, std::string_view errorEvent,
                 std::string_view failureText);
  void save(std::string_view method, const std::vector<GifDto>& gifs);

  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<settings::Service> settingsService_;
  StoredGifList favorites_;
  StoredGifList recents_;
  std::vector<GifDto> trending_;
  std::shared_ptr<backend::EventEmitter> events_;
  bool apiKeySet_ = false;
  // The number of the last query posted; an answer to an earlier one is dropped.
  std::int64_t lastQueryId_ = 0;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService);

// Encodes a search text for the provider's query: a space is "+", letters, digits and "-._~"
// stay, every other byte is "%" and two upper-case hexadecimal digits.
std::string encodeQueryText(std::string_view text);

// The GIFs of the provider's reply text, each in the result form; a reply without its
// "results" list, or a GIF without its media, fails the whole reply.
core::json::JsonNode providerItems(std::string_view providerText);

void asyncTenorQuery(std::string_view argEncoded);
void asyncGetRecentGifsTask(std::string_view argEncoded);
void asyncGetFavoriteGifsTask(std::string_view argEncoded);

inline constexpr backend::Event<"searchGifsStarted", backend::Args> searchGifsStarted;
inline constexpr backend::Event<"searchGifsDone", GifsArgs> searchGifsDone;
inline constexpr backend::Event<"searchGifsError", GifsArgs> searchGifsError;
inline constexpr backend::Event<"loadTrendingGifsStarted", backend::Args> loadTrendingGifsStarted;
inline constexpr backend::Event<"loadTrendingGifsDone", GifsArgs> loadTrendingGifsDone;
inline constexpr backend::Event<"loadTrendingGifsError", GifsArgs> loadTrendingGifsError;
inline constexpr backend::Event<"loadRecentGifsStarted", backend::Args> loadRecentGifsStarted;
inline constexpr backend::Event<"loadRecentGifsDone", GifsArgs> loadRecentGifsDone;
inline constexpr backend::Event<"loadFavoriteGifsStarted", backend::Args> loadFavoriteGifsStarted;
inline constexpr backend::Event<"loadFavoriteGifsDone", GifsArgs> loadFavoriteGifsDone;

}  // namespace services::gif
