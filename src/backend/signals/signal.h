#pragma once

#include <memory>
#include <string>

#include "backend/args.h"
#include "backend/signals/signal_type.h"

namespace backend::signals {

// Base of every decoded backend signal; also the whole record of types without a payload.
struct Signal : Args {
  SignalType signalType = SignalType::MessagesNew;
  std::string signalTypeStr;  // never filled by the decoder
};

using SignalPtr = std::shared_ptr<Signal>;

}  // namespace backend::signals
