#pragma once

// Routes the "wallet" signals meant for one collectibles controller ("EventsHandler"; no QML
// face): a signal that carries another request id is dropped; the four ownership refresh events
// go, with their account and chain, to the controller's callbacks when the handler follows that
// chain and one of the accounts; the other event types it knows get the message read as JSON.
// Its subscription is kept by id and dropped on release. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "backend/collectibles/collectible_records.h"
#include "backend/event_emitter.h"
#include "backend/signals/wallet_signal.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"
#include "modules/main/wallet_section/wallet_events.h"
#include "services/wallet_account/collectibles_request.h"

namespace modules::main::wallet_section::collectibles {

using backend::collectibles::CollectibleUniqueID;

using services::wallet_account::CollectiblesOwnershipUpdate;

// Whether an ownership refresh found nothing new, changed or gone.
inline bool isEmpty(const CollectiblesOwnershipUpdate& update) {
  return update.added.empty() && update.updated.empty() && update.removed.empty();
}

// {"added", "updated", "removed"}: each an array of collectible ids; an absent or null list is
// empty. Raises on anything else.
CollectiblesOwnershipUpdate toCollectiblesOwnershipUpdate(const core::json::JsonNode& json);

class EventsHandler : public RequestEventsHandler {
  MIRVOK_QOBJECT

 public:
  using AccountFn = std::function<void(const std::string& account, std::int64_t chainId)>;
  using UpdateFn = std::function<void(const std::string& account, std::int64_t chainId,
                                      const CollectiblesOwnershipUpdate& update)>;

  using RequestEventsHandler::RequestEventsHandler;

  void setSubscriptions(const std::vector<std::string>& addresses,
                        const std::vector<std::int64_t>& chainIds);
  bool isEventSubscribed(const backend::signals::WalletSignal& signal) const;

  AccountFn collectiblesOwnershipUpdateStartedFn;
  UpdateFn collectiblesOwnershipUpdatePartialFn;
  UpdateFn collectiblesOwnershipUpdateFinishedFn;
  AccountFn collectiblesOwnershipUpdateFinishedWithErrorFn;

  void dispatchWalletEvent(const backend::signals::WalletSignal& signal) override;

 private:
  void onOwnershipEvent(const backend::signals::WalletSignal& signal, const AccountFn& account,
                        const UpdateFn& update);

  std::set<std::string> subscribedAddresses_;
  std::set<std::int64_t> subscribedChainIDs_;
};

}  // namespace modules::main::wallet_section::collectibles
