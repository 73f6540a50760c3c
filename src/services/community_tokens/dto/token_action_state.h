#pragma once

namespace services::community_tokens {

// Where burning a community token or destroying it remotely stands; a finished transaction is
// Completed or Failed.
enum class TokenActionState : int { Failed = 0, InProgress = 1, Completed = 2 };

// The community tokens service's name for the same states.
using ContractTransactionStatus = TokenActionState;

}  // namespace services::community_tokens
