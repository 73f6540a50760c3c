#include "services/market/service.h"

#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "services/settings/service.h"

namespace services::market {

namespace topics = core::logging::topics;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<settings::Service> settingsService)
    : events_(std::move(events)), settingsService_(std::move(settingsService)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<settings::Service> settingsService) {
  return dispatch::make<Service>(std::move(events), std::move(settingsService));
}

void Service::fetchMarketTokenPage(std::int64_t page, std::int64_t pageSize,
                                   std::int64_t sortOrder) {
  leaderboardPageLoading = true;
  currentPage = page;
  backend::guardedLog(topics::marketService, "error when calling fetchMarketTokenPage ", [&] {
    const std::string currency = settingsService_ ? settingsService_->getCurrency() : "USD";
    backend::callPrivateRPC("wallet_fetchMarketTokenPageAsync",
                            JsonNode::array({page, pageSize, sortOrder, currency}));
  });
}

void Service::unsubscribeFromLeaderboard() {
  backend::guardedLog(topics::marketService, "error when calling unsubscribeFromLeaderboard ", [&] {
    backend::callPrivateRPC("wallet_unsubscribeFromLeaderboard", JsonNode::array());
  });
}

}  // namespace services::market
