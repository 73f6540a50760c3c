/*
 * Keeps the display formats of currencies and tokens in a cache keyed by the backend's names. init
 * subscribes to the wallet signal and starts two tasks, whose answers come back as text to two
 * slots; both slots merge them into the cache through mergeFormats, which then tells listeners.
 * getCurrencyFormat reads that cache and falls back to the token service and a default.
 */
#include "services/currency/service.h"

#include <cmath>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "services/currency/async_tasks.h"
#include "services/currency/task_args.h"

namespace services::currency {

using backend::guarded;
using core::json::JsonNode;
using dispatch::taskArgFor;

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // The tasks find their slots by these names, so they must match the strings given to taskArgFor
  // below.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onCachedCurrencyFormatsLoaded", &S::onCachedCurrencyFormatsLoaded, {"response"})
          .slot("onAllCurrencyFormatsFetched", &S::onAllCurrencyFormatsFetched, {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<settings::Service> settingsService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      tokenService_(std::move(tokenService)),
      settingsService_(std::move(settingsService)) {}

// The wallet handler captures this object, so it is taken off the emitter before the members go.
Service::~Service() {
  events_->disconnect(walletHandler_);
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<token::Service> tokenService,
                                    std::shared_ptr<settings::Service> settingsService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool), std::move(tokenService),
                                 std::move(settingsService));
}

void Service::init() {
  // The id is made before subscribing and kept, as the destructor needs the same one to
  // disconnect.
  walletHandler_ = backend::newUuid();
  namespace signals = backend::signals;
  backend::on(*events_, signals::signalEvent<signals::SignalType::Wallet>, walletHandler_,
              lifetime_, [this](const signals::WalletSignal& signal) {
                // Other wallet events are ignored; this one has the whole set fetched again.
                if (signal.eventType == "wallet-currency-tick-update-format")
                  fetchAllCurrencyFormats();
              });
  core::tasks::start(*threadpool_, taskArgFor<AsyncGetCachedCurrencyFormatsTaskArg>(
                                       *this, &asyncGetCachedCurrencyFormatsTask,
                                       "onCachedCurrencyFormatsLoaded"));
  fetchAllCurrencyFormats();
}

void Service::fetchAllCurrencyFormats() {
  core::tasks::start(*threadpool_,
                     taskArgFor<FetchAllCurrencyFormatsTaskArg>(*this, &fetchAllCurrencyFormatsTask,
                                                                "onAllCurrencyFormatsFetched"));
}

// Tries the cache, then the first token of the group, then a single token, then the key itself. A
// token's format carries that token's own key, which may differ from the key asked for. Fallbacks
// are not cached, so a format the backend sends later takes effect. An unknown key "abc" gives
// "abc" as key and symbol, with 8 decimals and stripping.
CurrencyFormatDto Service::getCurrencyFormat(std::string_view key) {
  if (key.empty()) return {"", "", 0, true};
  if (auto it = currencyFormatCache_.find(std::string(key)); it != currencyFormatCache_.end())
    return it->second;
  if (auto tokens = tokenService_->getTokensByGroupKey(key); !tokens.empty())
    return newCurrencyFormatDto(tokens.front()->key, tokens.front()->symbol);
  if (auto token = tokenService_->getTokenByKey(key))
    return newCurrencyFormatDto(token->key, token->symbol);
  return newCurrencyFormatDto(key, key);
}

namespace {

// A member's format: each field taken only when it has its kind.
CurrencyFormatDto formatOf(const JsonNode& value) {
  // Whatever is missing or of another kind keeps its default: empty texts, 0 decimals, no
  // stripping. A fractional count such as 2.5 is not an unsigned number either, so it leaves 0.
  CurrencyFormatDto format;
  if (!value.is_object()) return format;
  if (auto it = value.find("key"); it != value.end() && it->is_string())
    format.key = it->get<std::string>();
  if (auto it = value.find("symbol"); it != value.end() && it->is_string())
    format.symbol = it->get<std::string>();
  // A negative count is no count.
  if (auto it = value.find("displayDecimals"); it != value.end() && it->is_number_unsigned())
    format.displayDecimals = it->get<std::uint64_t>();
  if (auto it = value.find("stripTrailingZeroes"); it != value.end() && it->is_boolean())
    format.stripTrailingZeroes = it->get<bool>();
  return format;
}

}  // namespace

// Adds to the cache and never clears it, so names absent from the answer keep their format.
void Service::mergeFormats(const std::string& response, bool replace,
                           std::string_view failureMessage) {
  const bool merged = guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        if (!parsed.is_object()) return false;
        auto formats = parsed.find("formats");
        // Neither null nor an object: nothing the cache can take.
        if (formats == parsed.end() || !formats->is_object()) return false;
        for (const auto& [name, value] : formats->items()) {
          if (replace) {
            currencyFormatCache_.insert_or_assign(name, formatOf(value));
          } else {
            // If the fetched answer came first with 2 decimals for a name, a late cached answer
            // with 8 leaves the 2 in place.
            currencyFormatCache_.try_emplace(name, formatOf(value));
          }
        }
        return true;
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(core::logging::noTopic, failureMessage, "errDescription", text);
        return false;
      });
  // An empty "formats" object also counts as merged and is announced; null, a missing member or
  // unreadable text is not.
  if (merged) backend::emit(*events_, currencyFormatsUpdated);
}

void Service::onCachedCurrencyFormatsLoaded(const std::string& response) {
  mergeFormats(response, false, "error onCachedCurrencyFormatsLoaded: ");
}

void Service::onAllCurrencyFormatsFetched(const std::string& response) {
  mergeFormats(response, true, "error onAllCurrencyFormatsFetched: ");
}

// Splits the integer amount first, so that the fraction is worked out apart from a large whole
// part. For 1234567 with 6 decimals the divisor is 1000000, the quotient 1 and the remainder
// 234567, giving 0.234567 + 1 = 1.234567. With -2 decimals, 5 becomes 500.
double toFloatWithDecimals(std::int64_t decimals, const core::types::UInt256& amount) {
  using core::types::toFloat;
  // 10^78 no longer fits in 256 bits; such a divisor is taken as a float.
  if (decimals < 0) return toFloat(amount) * std::pow(10.0, static_cast<double>(-decimals));
  if (decimals > 77) return toFloat(amount) / std::pow(10.0, static_cast<double>(decimals));
  const core::types::UInt256 divisor = core::types::pow(10, decimals);
  const auto [quotient, remainder] = core::types::divRem(amount, divisor);
  return toFloat(remainder) / toFloat(divisor) + toFloat(quotient);
}

}  // namespace services::currency
