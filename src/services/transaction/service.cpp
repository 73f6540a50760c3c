#include "services/transaction/service.h"

#include <utility>

#include "backend/wallet.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace services::transaction {

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<currency::Service> currencyService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<token::Service> tokenService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      currencyService_(std::move(currencyService)),
      networkService_(std::move(networkService)),
      settingsService_(std::move(settingsService)),
      tokenService_(std::move(tokenService)) {}

Service::Signature Service::signMessage(std::string_view address, std::string_view hashedPassword,
                                        std::string_view hash) {
  backend::JsonNode result;
  Signature out;
  out.error = backend::signMessage(hash, address, hashedPassword, result);
  if (out.error.empty() && !result.is_string()) out.error = "the signature is not a text";
  if (!out.error.empty()) {
    LOG_ERROR(core::logging::topics::transactionService, "mirvok-core - wallet_signMessage failed",
              "error", out.error);
    return out;
  }
  out.signature = result.get<std::string>();
  return out;
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<currency::Service> currencyService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<token::Service> tokenService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(currencyService), std::move(networkService),
                                 std::move(settingsService), std::move(tokenService));
}

}  // namespace services::transaction
