#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "core/logging/log_fixture.h"
#include "core/tasks/thread_pool.h"
#include "services/quenlet_v2/service.h"
#include "support/card_session.h"
#include "support/fake_dos_api.h"

namespace services::quenlet_v2::testing {

// One fake bridge for the whole program: meta-objects are built once and keep their handles.
test_support::FakeDosApi& fake();

// A card service on its own bus and worker pool, over the recording fake bridge and the card
// stand-in (reset, no card, requests recorded), with the configuration on a fresh data folder
// and the console log captured at every level.
class ServiceTest : public logtest::LogTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Waits (at most ten seconds) until `count` task results are queued for the UI thread, then
  // delivers every queued one; answers how many reached a slot.
  std::size_t deliver(std::size_t count = 1);
  // The task results queued for the UI thread so far, not yet delivered.
  std::vector<std::string> queuedResults();
  // The requests the card stand-in received, parsed (secrets read "<hidden>").
  std::vector<test_support::CardSession::Json> cardRequests();
  // Console lines of the given level ("ERR", "DBG", ...) that hold `text`.
  std::vector<std::string> linesWith(const std::string& level, const std::string& text);
  // The pairings file the flows name.
  std::string pairingsFile() const;

  test_support::CardSession card;
  std::shared_ptr<backend::EventEmitter> bus;
  std::shared_ptr<core::tasks::ThreadPool> pool;
  std::shared_ptr<Service> service;
  // The bus events of the card service, in order, with their arguments.
  std::vector<std::string> events;
  std::vector<backend::ArgsPtr> eventArgs;
  backend::Lifetime lifetime;  // the fixture's registrations on the bus
};

}  // namespace services::quenlet_v2::testing
