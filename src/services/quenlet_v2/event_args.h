#pragma once

#include <string>

#include "backend/args.h"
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

}  // namespace services::quenlet_v2
