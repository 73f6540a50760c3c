// The GIF service's work on the pool: the provider's queries and the loading of the stored
// recent and favourite lists. Workers see only their argument's text and the backend.
#include <string>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "services/gif/gif_dto.h"
#include "services/gif/service.h"
#include "services/gif/task_args.h"

namespace services::gif {

using core::json::JsonNode;

namespace {

const JsonNode& requiredMember(const JsonNode& object, std::string_view key,
                               std::string_view what) {
  const JsonNode* found = core::json::member(object, key);
  if (!found) throw core::ValueError(std::string(what) + " has no \"" + std::string(key) + "\"");
  return *found;
}

// One GIF of the provider's reply; a GIF without its media fails the whole query.
GifDto providerGif(const JsonNode& element) {
  GifDto gif;
  gif.id = core::json::optText(element, "id");
  gif.title = core::json::optText(element, "title");
  const JsonNode& media = requiredMember(element, "media", "a GIF");
  if (!media.is_array() || media.empty()) throw core::ValueError("a GIF has no media");
  const JsonNode& first = media.front();
  const JsonNode& full = requiredMember(first, "gif", "a GIF's media");
  const JsonNode& tiny = requiredMember(first, "tinygif", "a GIF's media");
  gif.url = core::json::textOf(requiredMember(full, "url", "a GIF"));
  gif.tinyUrl = core::json::textOf(requiredMember(tiny, "url", "a tiny GIF"));
  const JsonNode& dims = requiredMember(full, "dims", "a GIF");
  if (!dims.is_array() || dims.size() < 2) throw core::ValueError("a GIF's dims are too short");
  gif.height = core::json::intOf(dims[1]);
  return gif;
}

JsonNode resultForm(const GifDto& gif) {
  JsonNode out = toJsonNode(gif);
  out["isFavorite"] = false;
  return out;
}

JsonNode queryItems(std::string_view query) {
  const auto reply = backend::callPrivateRPC("gif_fetchGifs", JsonNode::array({query}));
  if (!reply.result.is_string()) throw core::ValueError("the provider's reply is not a text");
  return providerItems(reply.result.get<std::string>());
}

}  // namespace

JsonNode providerItems(std::string_view providerText) {
  const JsonNode provider = backend::readJsonValue(providerText);
  const JsonNode* results = core::json::member(provider, "results");
  if (!results || !results->is_array())
    throw core::ValueError("the provider's reply has no \"results\" list");
  JsonNode items = JsonNode::array();
  for (const auto& element : *results) items.push_back(resultForm(providerGif(element)));
  return items;
}

namespace {

void finishListTask(const core::tasks::QObjectTaskArg& arg, std::string_view method) {
  backend::finishGuarded(arg, [&] {
    return backend::rpcResponseToJson(backend::callPrivateRPC(method, JsonNode::array()));
  });
}

}  // namespace

void asyncTenorQuery(std::string_view argEncoded) {
  const auto arg = decodeAsyncTenorQueryArg(argEncoded);
  if (!arg) return;
  JsonNode result;
  backend::guarded(
      [&] {
        if (!arg->apiKeySet)
          backend::callPrivateRPC("gif_setTenorAPIKey", JsonNode::array({arg->apiKey}));
        result = {{"items", queryItems(arg->query)},
                  {"event", arg->event},
                  {"errorEvent", arg->errorEvent},
                  {"error", ""},
                  {"queryId", arg->queryId}};
      },
      [&](const std::string& text) {
        LOG_ERROR(core::logging::noTopic, "error: ", "procName", "asyncTenorQuery", "query",
                  arg->query, "errDesription", text);
        result = {{"error", text},
                  {"event", arg->event},
                  {"errorEvent", arg->errorEvent},
                  {"queryId", arg->queryId}};
      });
  core::tasks::finish(*arg, result);
}

void asyncGetRecentGifsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetRecentGifsTaskArg(argEncoded);
  if (arg) finishListTask(*arg, "gif_getRecentGifs");
}

void asyncGetFavoriteGifsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetFavoriteGifsTaskArg(argEncoded);
  if (arg) finishListTask(*arg, "gif_getFavoriteGifs");
}

}  // namespace services::gif
