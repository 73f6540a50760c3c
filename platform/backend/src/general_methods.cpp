// Starting the messenger, market history, activity-center
// pages and unseen flag, and the sticker market's address: enough state and
// shape for the client's shared wrappers.
#include <algorithm>

#include "crypto.h"
#include "methods.h"
#include "store.h"

namespace standin {
namespace {

const Json& typed(const Json& params, std::size_t index, Json::value_t kind, const char* what) {
  const Json& value = param(params, index);
  const bool ok =
      kind == Json::value_t::number_integer ? value.is_number_integer() : value.type() == kind;
  if (!ok) throw RpcFailure(-32602, std::string("invalid params: ") + what);
  return value;
}

// One day's made-up price per requested day, oldest first.
Json dailyMarketValues(const Json& params) {
  const std::string token = typed(params, 0, Json::value_t::string, "token key").get<std::string>();
  typed(params, 1, Json::value_t::string, "currency");
  const auto limit = typed(params, 2, Json::value_t::number_integer, "limit").get<std::int64_t>();
  const bool allData = typed(params, 3, Json::value_t::boolean, "allData").get<bool>();
  const auto aggregate =
      typed(params, 4, Json::value_t::number_integer, "aggregate").get<std::int64_t>();
  if (limit < 0 || aggregate < 1) throw RpcFailure(-32602, "invalid params: limit or aggregate");
  const std::int64_t days = allData ? 60 : std::min<std::int64_t>(limit, 3650);
  const std::int64_t base = 1'700'000'000 - 1'700'000'000 % 86400;
  std::int64_t seed = 0;
  for (char c : token) seed = (seed * 31 + static_cast<unsigned char>(c)) % 1000;
  Json out = Json::array();
  for (std::int64_t i = 0; i < days; ++i) {
    out.push_back(Json{{"time", base + i * 86400 * aggregate},
                       {"close", static_cast<double>(100 + seed + i % 7)}});
  }
  return out;
}

// One made-up contract address per chain, the same in every run.
Json stickerMarketAddress(const Json& params) {
  const auto chainId =
      typed(params, 0, Json::value_t::number_integer, "chain id").get<std::int64_t>();
  return "0x" +
         sha256Hex("mirvok-standin-sticker-market\n" + std::to_string(chainId)).substr(0, 40);
}

}  // namespace

void addGeneralMethods(MethodTable& table) {
  // The messenger of the logged-in profile; a test scripts the notifications it may bring.
  table["tevuext_startMessenger"] = [](const Json&) {
    loggedInKeyUid();
    return Json::object();
  };
  table["wallet_getDailyMarketValues"] = dailyMarketValues;
  table["stickers_stickerMarketAddress"] = stickerMarketAddress;
}

}  // namespace standin
