#pragma once

// The connector service's task procedures: the raw RPC relay and the eight WalletConnect
// operations. Each runs on a pool worker with its argument's text and answers its slot once;
// a failure is logged and answered with "ok" false (the relay: its failure answer).

#include <string>
#include <string_view>

#include "core/json/json_node.h"
#include "services/connector/task_args.h"

namespace services::connector {

void connectorCallRPCTask(std::string_view argEncoded);

void pairWalletConnectTask(std::string_view argEncoded);
void approveWCSessionTask(std::string_view argEncoded);
void rejectWCSessionTask(std::string_view argEncoded);
void approveWCSessionRequestTask(std::string_view argEncoded);
void rejectWCSessionRequestTask(std::string_view argEncoded);
void emitWCSessionEventTask(std::string_view argEncoded);
void getWCActiveSessionsTask(std::string_view argEncoded);
void disconnectWCSessionTask(std::string_view argEncoded);

// An operation's answer after a failure: the members it echoes from its argument, its own
// member empty, "ok" false and the failure's text as "error". The posting operations emit it
// when their task cannot be posted.
core::json::JsonNode failureAnswer(const PairWalletConnectTaskArg& arg, const std::string& error);
core::json::JsonNode failureAnswer(const ApproveWCSessionTaskArg& arg, const std::string& error);
core::json::JsonNode failureAnswer(const RejectWCSessionTaskArg& arg, const std::string& error);
core::json::JsonNode failureAnswer(const ApproveWCSessionRequestTaskArg& arg,
                                   const std::string& error);
core::json::JsonNode failureAnswer(const RejectWCSessionRequestTaskArg& arg,
                                   const std::string& error);
core::json::JsonNode failureAnswer(const EmitWCSessionEventTaskArg& arg, const std::string& error);
core::json::JsonNode failureAnswer(const GetWCActiveSessionsTaskArg& arg, const std::string& error);
core::json::JsonNode failureAnswer(const DisconnectWCSessionTaskArg& arg, const std::string& error);

}  // namespace services::connector
