#pragma once

#include <string>

#include "backend/args.h"
#include "backend/event.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"

// The arguments of the smart-card service's events. A flow's payload has an
// `error` that is empty on success; its other fields keep what was read
// before a failure.
namespace services::quenlet_v2 {

// "quenletStateUpdated"
struct QuenletEventArg : backend::Args {
  QuenletEvent quenletEvent;
};

// "quenletChannelStateUpdated": the state as the card library names it.
struct QuenletChannelStateArg : backend::Args {
  std::string state;
};

// The flows without a result.
struct QuenletActionArgs : backend::Args {
  std::string error;
};

// "quenletGetQuenletMetadataFinished"
struct QuenletMetadataArgs : QuenletActionArgs {
  QuenletMetadata metadata;
};

// "quenletLoadFinished", "quenletRecoverFinished", "quenletLoginFinished"
struct QuenletExportedKeysArgs : QuenletActionArgs {
  QuenletExportedKeys exportedKeys;
};

// "quenletExportExtendedPublicKeysFinished"
struct QuenletExportResultArgs : QuenletActionArgs {
  QuenletExportResult exportResult;
};

// "quenletExportPublicKeysFinished"
struct QuenletExportedPublicKeysArgs : QuenletActionArgs {
  QuenletExportedPublicKeys exportedPublicKeys;
};

// "quenletSignFinished"
struct QuenletSignatureArgs : QuenletActionArgs {
  QuenletSignature signature;
};

// The events, each with the record its emits carry: the card's own two, then one per flow.
inline constexpr backend::Event<"quenletStateUpdated", QuenletEventArg> quenletStateUpdated;
inline constexpr backend::Event<"quenletChannelStateUpdated", QuenletChannelStateArg>
    quenletChannelStateUpdated;
inline constexpr backend::Event<"quenletGetQuenletMetadataFinished", QuenletMetadataArgs>
    quenletGetQuenletMetadataFinished;
inline constexpr backend::Event<"quenletFactoryResetQuenletFinished", QuenletActionArgs>
    quenletFactoryResetQuenletFinished;
inline constexpr backend::Event<"quenletLoadFinished", QuenletExportedKeysArgs> quenletLoadFinished;
inline constexpr backend::Event<"quenletRecoverFinished", QuenletExportedKeysArgs>
    quenletRecoverFinished;
inline constexpr backend::Event<"quenletLoginFinished", QuenletExportedKeysArgs>
    quenletLoginFinished;
inline constexpr backend::Event<"quenletChangePinFinished", QuenletActionArgs>
    quenletChangePinFinished;
inline constexpr backend::Event<"quenletChangePukFinished", QuenletActionArgs>
    quenletChangePukFinished;
inline constexpr backend::Event<"quenletUnblockFinished", QuenletActionArgs> quenletUnblockFinished;
inline constexpr backend::Event<"quenletStoreQuenletMetadataFinished", QuenletActionArgs>
    quenletStoreQuenletMetadataFinished;
inline constexpr backend::Event<"quenletExportExtendedPublicKeysFinished", QuenletExportResultArgs>
    quenletExportExtendedPublicKeysFinished;
inline constexpr backend::Event<"quenletExportPublicKeysFinished", QuenletExportedPublicKeysArgs>
    quenletExportPublicKeysFinished;
inline constexpr backend::Event<"quenletSignFinished", QuenletSignatureArgs> quenletSignFinished;

}  // namespace services::quenlet_v2
