/*
 * Connects the card service to the dispatch layer and handles what arrives without a request. The
 * class info exposes the slots by name; a card signal enters through one of them, is parsed and
 * leaves as an event on the emitter. Teardown follows a fixed order: stop the card's work, drop
 * the pending callbacks, then release the base object.
 */
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "services/quenlet_v2/event_args.h"
#include "services/quenlet_v2/pairings.h"
#include "services/quenlet_v2/puk.h"
#include "services/quenlet_v2/service.h"

namespace services::quenlet_v2 {

namespace topics = core::logging::topics;

const dispatch::ClassInfo& Service::staticClassInfo() {
  // Built on the first call and shared afterwards; the language makes this initialisation
  // thread-safe.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<Service> b("Service");
    b.slot("onAsyncResponse", &Service::onAsyncResponse, {"response"})
        .slot("receiveQuenletSignalV2", &Service::receiveQuenletSignalV2, {"signal"});
    return b.build();
  }();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : events_(std::move(events)), threadpool_(std::move(threadpool)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool));
}

void Service::release() {
  // A request still pending may be a card action waiting for a card; a Stop
  // ends that wait, so the pool's teardown does not wait for a card forever.
  if (!requestMap_.empty() && vptr() != nullptr) stop();
  // The flow callbacks hold a plain pointer to this object, so they are destroyed before the base
  // is released. With the map empty, a repeated release sends no second Stop.
  requestMap_.clear();
  QObjectBase::release();
}

void Service::receiveQuenletSignalV2(std::string signal) {
  receiveQuenletSignal(*events_, signal);
}

void receiveQuenletSignal(backend::EventEmitter& events, std::string_view signal) {
  using namespace core::json;
  // The guard keeps a bad signal from throwing into the slot's caller.
  backend::guarded(
      [&] {
        const std::optional<JsonNode> parsed = parseSignalText(signal);
        if (!parsed) throw core::ValueError("the card signal is not JSON");
        const std::string type = textOf(required(*parsed, "type"));
        // A signal of a type other than the two handled here is dropped without an event or a log
        // line.
        if (type == "status-changed") {
          auto arg = std::make_shared<QuenletEventArg>();
          arg->quenletEvent = toQuenletEvent(required(*parsed, "event"));
          backend::emit(events, quenletStateUpdated, arg);
        } else if (type == "channel-state-changed") {
          // For example, {"type": "channel-state-changed", "event": {"state": "open"}} emits an
          // argument whose state is "open".
          const JsonNode& event = objectOf(required(*parsed, "event"), "event");
          auto arg = std::make_shared<QuenletChannelStateArg>();
          arg->state = textOf(required(event, "state"));
          LOG_DEBUG(topics::quenletV2Service, "quenletV2 service: emitting channel state update",
                    "state", arg->state, "signal", "quenletChannelStateUpdated");
          backend::emit(events, quenletChannelStateUpdated, arg);
        }
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::quenletV2Service, "error receiving a quenlet signal", "err", text, "data",
                  signal);
      });
}

bool Service::hasPairing(std::string_view instanceUid) const {
  // The path is looked up on each call, so a newly published configuration takes effect at once.
  return hasPairingIn(core::config::published().quenletPairingsFile, instanceUid);
}

std::string Service::generateRandomPUK() const {
  // The namespace must be spelled out: the bare name would find this method itself and recurse
  // without end.
  return quenlet_v2::generateRandomPUK();
}

}  // namespace services::quenlet_v2
