#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/qobject_base.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"

namespace services::quenlet_v2 {

using core::json::JsonNode;

enum class QuenletFlow : int;

// The client's only road to the smart card. Each card operation is one action
// of the card library, which blocks until the card answers, so every action
// runs in a task on the worker pool and its reply comes back to the slot
// "onAsyncResponse", where the callback queued with it runs once. Requests
// are not serialised: each is posted at once and their callbacks run in the
// order the replies arrive. The same object receives the card library's
// signals (slot "receiveQuenletSignalV2") and turns them into bus events.
// Created once by the application controller; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // The card's reply (JSON null when the call failed) and the failure's text
  // (empty when the call got a reply).
  using Callback = std::function<void(const JsonNode& reply, const std::string& error)>;

  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool);

  // Slots.
  void onAsyncResponse(std::string response);
  void receiveQuenletSignalV2(std::string signal);

  // Queues one action under a fresh request id; the callback runs later, at
  // most once. `params` may hold a PIN, a PUK or a phrase: it is never logged.
  void queueAsyncCall(QuenletAction action, JsonNode params, Callback callback);
  std::int64_t requestCounter() const { return requestCounter_; }
  std::size_t pendingRequests() const { return requestMap_.size(); }

  // The flows: each queues its action and answers later with one event whose
  // payload's `error` is empty on success.
  void getQuenletMetadata(std::string_view pin);
  void factoryResetQuenlet(std::string_view quenletUid);
  void loadQuenlet(std::string_view pin, std::string_view puk, std::string_view mnemonic,
                   std::string_view metadataName, const std::vector<std::string>& metadataPaths);
  void recoverQuenlet(std::string_view quenletUid, std::string_view pin, std::string_view puk,
                      std::string_view mnemonic, std::string_view metadataName,
                      const std::vector<std::string>& metadataPaths);
  void loginWithQuenlet(std::string_view keyUid, std::string_view pin, std::string_view xPubPath,
                        bool extendedResponse);
  void changeQuenletPin(std::string_view keyUid, std::string_view quenletUid, std::string_view pin,
                        std::string_view newPin);
  void changeQuenletPuk(std::string_view keyUid, std::string_view quenletUid, std::string_view pin,
                        std::string_view newPuk);
  void unblockQuenletPin(std::string_view keyUid, std::string_view quenletUid, std::string_view puk,
                         std::string_view newPin);
  void storeQuenletMetadata(std::string_view pin, std::string_view name,
                            const std::vector<std::string>& paths);
  void exportQuenletExtendedPublicKey(std::string_view keyUid, std::string_view pin);
  void exportQuenletPublicKeys(std::string_view keyUid, const std::vector<std::string>& paths,
                               std::string_view pin);
  void signWithQuenlet(std::string_view keyUid, std::string_view pin, std::string_view txHash,
                       std::string_view path);

  // Cancels the card library's running operation; only logs.
  void cancelCurrentQuenletOperation();
  // Queues Stop for the card-management screens; only logs.
  void stopQuenletAction();
  // Stops the card library's current work at once, on the UI thread; never
  // fails outward.
  void stop();

  // The pool the card's actions run on (screens time their waits for the card on it).
  const std::shared_ptr<core::tasks::ThreadPool>& threadpool() const { return threadpool_; }

  // Whether the card pairings file holds a usable pairing for the card.
  bool hasPairing(std::string_view instanceUid) const;
  // A fresh twelve-digit PUK.
  std::string generateRandomPUK() const;

  // Ends the card library's waits for the requests still pending (so the
  // pool can finish their tasks at shutdown), then releases the QObject; the
  // pending callbacks never run.
  void release() override;

 private:
  struct QuenletRequest {
    QuenletAction action;
    JsonNode params;
    Callback callback;
  };

  // Queues the flow's action with the callback that ends in its event.
  void queueFlow(QuenletFlow flow, JsonNode params);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::int64_t requestCounter_ = 0;
  std::map<std::int64_t, QuenletRequest> requestMap_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool);

// Handles one card signal text on the UI thread: a status change becomes
// "quenletStateUpdated", a channel change "quenletChannelStateUpdated"; a
// malformed signal is logged with its text and dropped.
void receiveQuenletSignal(backend::EventEmitter& events, std::string_view signal);

}  // namespace services::quenlet_v2
