#pragma once

// The records of the backend's activity service: the entries of a filter session, its pages and
// live updates, and the answers to the side questions (counterparties, collectibles, the oldest
// activity). Each reader takes a JSON value and raises core::ValueError (or core::KeyError for a
// missing member) on a value of the wrong shape; no partial result is handed on.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/activity/activity_filter.h"
#include "core/json/json_node.h"
#include "core/types/uint256.h"

namespace backend::activity {

using core::json::JsonNode;
using core::types::UInt256;

enum class PayloadType : std::uint8_t {
  MultiTransaction = 1,
  SimpleTransaction = 2,
  PendingTransaction = 3,
};

enum class TransferType : std::uint8_t { Eth = 1, Erc20 = 2, Erc721 = 3, Erc1155 = 4 };

enum class ErrorCode : std::uint8_t {
  ErrorCodeSuccess = 1,
  ErrorCodeTaskCanceled = 2,
  ErrorCodeFailed = 3,
};

std::string_view errorCodeName(ErrorCode code);

struct TransactionIdentityDto {
  std::int64_t chainId = 0;
  std::string hash;
  std::string address;  // as received
};
using TransactionIdentityPtr = std::shared_ptr<const TransactionIdentityDto>;

// One entry exactly as read: every member the backend may leave out is optional.
struct RawActivityEntryDto {
  PayloadType payloadType{};
  std::string key;
  TransactionIdentityPtr transaction;
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> timestamp;
  std::optional<ActivityType> activityType;
  std::optional<ActivityStatus> activityStatus;
  std::optional<UInt256> amountOut;
  std::optional<UInt256> amountIn;
  std::optional<ActivityToken> tokenOut;
  std::optional<ActivityToken> tokenIn;
  std::optional<std::string> symbolOut;
  std::optional<std::string> symbolIn;
  std::optional<Address> sender;
  std::optional<Address> recipient;
  std::optional<std::int64_t> chainIdOut;
  std::optional<std::int64_t> chainIdIn;
  std::optional<TransferType> transferType;
  bool isNew = false;
  std::optional<std::string> nftName;
  std::optional<std::string> nftUrl;
  std::optional<std::string> communityId;
  std::optional<Address> interactedContractAddress;
  std::optional<Address> approvalSpender;
};

// The entry the rest of the program keeps.
struct ActivityEntryDto {
  PayloadType payloadType{};
  std::string key;
  TransactionIdentityPtr transaction;
  std::int64_t id = 0;
  std::int64_t timestamp = 0;
  ActivityType activityType{};
  ActivityStatus activityStatus{};
  UInt256 amountOut;
  UInt256 amountIn;
  std::optional<ActivityToken> tokenOut;
  std::optional<ActivityToken> tokenIn;
  std::optional<std::string> symbolOut;
  std::optional<std::string> symbolIn;
  std::optional<Address> sender;
  std::optional<Address> recipient;
  std::optional<std::int64_t> chainIdOut;
  std::optional<std::int64_t> chainIdIn;
  std::optional<TransferType> transferType;
  std::optional<std::string> communityId;
  std::optional<Address> interactedContractAddress;
  std::optional<Address> approvalSpender;
  bool isNew = false;
};

struct FilterResponse {
  std::vector<ActivityEntryDto> activities;
  std::int64_t offset = 0;
  bool hasMore = false;
  ErrorCode errorCode = ErrorCode::ErrorCodeSuccess;
};

struct EntryUpdate {
  std::int64_t pos = -1;
  ActivityEntryDto entry;
};

struct SessionUpdate {
  bool hasNewOnTop = false;
  std::vector<EntryUpdate> newEntries;  // "new"
  std::vector<TransactionIdentityDto> removed;
};

struct RecipientsResponse {
  std::vector<std::string> addresses;
  std::int64_t offset = 0;
  bool hasMore = false;
  ErrorCode errorCode = ErrorCode::ErrorCodeSuccess;
};

struct OldestTimestampResponse {
  std::int64_t timestamp = 0;
  ErrorCode errorCode = ErrorCode::ErrorCodeSuccess;
};

struct ActivityCollectible {
  std::int64_t chainId = 0;  // of the contract
  std::string contractAddress;
  UInt256 tokenId;
  std::string name;
  std::string imageUrl;
};

struct ActivityCollectiblesResponse {
  std::vector<ActivityCollectible> collectibles;
  bool hasMore = false;
  std::int64_t offset = 0;
  ErrorCode errorCode = ErrorCode::ErrorCodeSuccess;
};

RawActivityEntryDto toRawActivityEntryDto(const JsonNode& node);
// "Can't obtain a value from a `none`" when the type, status or timestamp is absent.
ActivityEntryDto toActivityEntryDto(const RawActivityEntryDto& raw);
FilterResponse parseFilterResponse(const JsonNode& node);
std::vector<EntryUpdate> parseEntryUpdates(const JsonNode& node);
std::vector<TransactionIdentityDto> parseTransactionIdentities(const JsonNode& node);
SessionUpdate parseSessionUpdate(const JsonNode& node);
RecipientsResponse parseRecipientsResponse(const JsonNode& node);
OldestTimestampResponse parseOldestTimestampResponse(const JsonNode& node);
ActivityCollectiblesResponse parseActivityCollectiblesResponse(const JsonNode& node);

// Both timestamps 0, every list empty, both flags false.
ActivityFilter getIncludeAllActivityFilter();

// Exactly 20 bytes of hex text with an optional "0x"; "hex string too short" or "too long".
Address hexToAddress(std::string_view text);

}  // namespace backend::activity
