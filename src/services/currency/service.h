#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "core/types/uint256.h"
#include "dispatch/qobject_base.h"
#include "services/currency/currency_format.h"
#include "services/settings/service.h"
#include "services/token/service.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::currency {

// How every currency and token key is shown: the backend's formats, cached by the name it sent
// them under, with the token service's tokens and a default for the keys it did not send.
// Both task results come back to the slots; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<token::Service> tokenService,
          std::shared_ptr<settings::Service> settingsService);
  ~Service() override;

  // Subscribes to the wallet signal and asks for the stored formats and a fresh fetch at once;
  // the fetched ones win whichever answers first.
  void init();
  void fetchAllCurrencyFormats();
  // A copy; never fails of its own.
  CurrencyFormatDto getCurrencyFormat(std::string_view key);

  // The slots: the cached answer fills only missing keys, the fetched one replaces.
  void onCachedCurrencyFormatsLoaded(const std::string& response);
  void onAllCurrencyFormatsFetched(const std::string& response);

  const std::unordered_map<std::string, CurrencyFormatDto>& currencyFormatCache() const {
    return currencyFormatCache_;
  }

 private:
  void mergeFormats(const std::string& response, bool replace, std::string_view failureMessage);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<token::Service> tokenService_;
  // Handed over by the application controller; no format depends on it yet.
  std::shared_ptr<settings::Service> settingsService_;
  std::unordered_map<std::string, CurrencyFormatDto> currencyFormatCache_;
  backend::Uuid walletHandler_;
  backend::Lifetime lifetime_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<token::Service> tokenService,
                                    std::shared_ptr<settings::Service> settingsService);

// The amount in whole units: amount / 10^decimals, every bit of quotient and remainder taken.
// Negative decimals multiply instead.
double toFloatWithDecimals(std::int64_t decimals, const core::types::UInt256& amount);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"currencyFormatsUpdated"> currencyFormatsUpdated;

}  // namespace services::currency
