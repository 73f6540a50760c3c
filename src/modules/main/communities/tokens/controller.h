#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/communities/tokens/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::communities::tokens {

// The services the community tokens module works with; its token handlers join it with the
// community tokens service.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::community_tokens::Service> communityTokensService,
             std::shared_ptr<services::transaction::Service> transactionService,
             std::shared_ptr<services::network::Service> networksService,
             std::shared_ptr<services::community::Service> communityService)
      : delegate_(delegate),
        events_(std::move(events)),
        communityTokensService_(std::move(communityTokensService)),
        transactionService_(std::move(transactionService)),
        networksService_(std::move(networksService)),
        communityService_(std::move(communityService)) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::community_tokens::Service> communityTokensService_;
  std::shared_ptr<services::transaction::Service> transactionService_;
  std::shared_ptr<services::network::Service> networksService_;
  std::shared_ptr<services::community::Service> communityService_;
};

}  // namespace modules::main::communities::tokens
