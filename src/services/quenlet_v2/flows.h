#pragma once

// How each composite card flow ends: its reply read into its event's payload
// and the one event emitted, whether the action succeeded or not.

#include <string>
#include <string_view>

#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"

namespace services::quenlet_v2 {

enum class QuenletFlow : int {
  GetMetadata,
  FactoryReset,
  Load,
  Recover,
  Login,
  ChangePin,
  ChangePuk,
  Unblock,
  StoreMetadata,
  ExportExtendedPublicKey,
  ExportPublicKeys,
  Sign,
};

inline constexpr int kQuenletFlowCount = 12;

QuenletAction actionOf(QuenletFlow flow);
std::string_view eventOf(QuenletFlow flow);

// Fills the flow's payload from the reply (or records the failure in its
// `error`, with one ERROR record) and emits the flow's event. `error` is the
// transport failure, empty when the card answered.
void finishQuenletFlow(backend::EventEmitter& events, QuenletFlow flow,
                       const core::json::JsonNode& reply, const std::string& error);

}  // namespace services::quenlet_v2
