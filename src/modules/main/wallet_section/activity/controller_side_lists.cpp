// The filter panel's side lists: the counterparties, the collectibles and the oldest activity
// time of the controller's addresses and chains.
#include "backend/activity/activity_calls.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/logging/values.h"
#include "modules/main/wallet_section/activity/controller.h"

namespace modules::main::wallet_section::activity {

namespace {

namespace ba = backend::activity;
using core::json::JsonNode;
using core::logging::noTopic;

// Gives "nil" when the reply has no error, which happens when updateRecipientsModel gets a result
// that is not a boolean.
std::string errorText(const backend::RpcResponse& reply) {
  return reply.error ? backend::rpcErrorToString(*reply.error) : std::string("nil");
}

ActivityCollectibleItem toActivityCollectibleItem(const ba::ActivityCollectible& collectible) {
  ActivityCollectibleItem item;
  item.chainId = collectible.chainId;
  item.contractAddress = collectible.contractAddress;
  item.tokenId = collectible.tokenId;
  // A collectible without a name is shown by its token id in decimal, so id 42 reads "#42".
  item.name = collectible.name.empty() ? "#" + core::types::toDecimal(collectible.tokenId)
                                       : collectible.name;
  item.imageUrl = collectible.imageUrl;
  return item;
}

}  // namespace

// Asks for the list from offset 0. The addresses arrive later in onRecipientsResult, so a
// successful return from here means only that the request was taken.
void Controller::updateRecipientsModel() {
  status_->setLoadingRecipients(true);
  try {
    const auto reply =
        ba::getRecipientsAsync(eventsHandler_->requestId(), chainIds_, addresses_, 0);
    if (!reply.error && reply.result.is_boolean()) {
      // A true result leaves the loading flag set until onRecipientsResult clears it. A false one
      // clears it at once, without a log entry.
      if (reply.result.get<bool>()) status_->setLoadingRecipients(false);
      return;
    }
    // Reached with an error, or with a result that is not a boolean. In the second case the error
    // text is "nil" and the logged kind tells what came instead.
    status_->setLoadingRecipients(false);
    LOG_ERROR(noTopic, "error fetching recipients: ", "error", errorText(reply), "kind",
              core::logging::jsonKindName(reply.result.type()));
  } catch (const std::exception& error) {
    status_->setLoadingRecipients(false);
    LOG_ERROR(noTopic, "error fetching recipients: ", "error", backend::failureText(error), "kind",
              "JNull");
  }
}

// Uses the model's row count as the offset: with 50 rows loaded the request starts at 50. The
// model must therefore hold the earlier pages when this is called.
void Controller::loadMoreRecipients() {
  status_->setLoadingRecipients(true);
  std::string error;
  try {
    const auto reply = ba::getRecipientsAsync(eventsHandler_->requestId(), chainIds_, addresses_,
                                              recipientsModel_->getCount());
    if (!reply.error) return;
    error = errorText(reply);
  } catch (const std::exception& failure) {
    error = backend::failureText(failure);
  }
  // The error reply and the exception meet here. The request failed, so the flag is cleared here
  // and not left to onRecipientsResult.
  status_->setLoadingRecipients(false);
  LOG_ERROR(noTopic, "error fetching more recipient entries: ", "error", error);
}

void Controller::onRecipientsResult(const JsonNode& message) {
  try {
    // Not const, so that the addresses can be moved into the model.
    ba::RecipientsResponse response = ba::parseRecipientsResponse(message);
    if (response.errorCode != ba::ErrorCode::ErrorCodeSuccess)
      LOG_ERROR(noTopic, "error fetching recipients: ", "code",
                ba::errorCodeName(response.errorCode));
    else
      recipientsModel_->addAddresses(std::move(response.addresses), response.offset,
                                     response.hasMore);
  } catch (const std::exception& error) {
    LOG_ERROR(noTopic, "unreadable recipients answer", "error", backend::failureText(error));
  }
  // Stands after the try block so that a good answer, an error code and an unreadable message all
  // end the loading state. In the last two cases the model keeps its rows.
  status_->setLoadingRecipients(false);
}

void Controller::updateCollectiblesModel() {
  requestCollectibles(0);
}

void Controller::loadMoreCollectibles() {
  requestCollectibles(collectiblesModel_->getCount());
}

// Loading is counted here, not flagged, so overlapping requests keep it up until the last one
// ends. Each increment needs exactly one decrement: below when the request fails, otherwise in
// processCollectiblesResponse.
void Controller::requestCollectibles(std::int64_t offset) {
  status_->incLoadingCollectibles();
  std::string error;
  try {
    const auto reply = ba::getActivityCollectiblesAsync(eventsHandler_->requestId(), chainIds_,
                                                        addresses_, offset);
    // The request was taken, so the count stays raised for processCollectiblesResponse to lower.
    if (!reply.error) return;
    error = errorText(reply);
  } catch (const std::exception& failure) {
    error = backend::failureText(failure);
  }
  status_->decLoadingCollectibles();
  LOG_ERROR(noTopic, "error fetching collectibles: ", "error", error);
}

void Controller::processCollectiblesResponse(const JsonNode& message) {
  try {
    const ba::ActivityCollectiblesResponse response =
        ba::parseActivityCollectiblesResponse(message);
    if (response.errorCode != ba::ErrorCode::ErrorCodeSuccess) {
      LOG_ERROR(noTopic, "error fetching collectibles: ", "code",
                ba::errorCodeName(response.errorCode));
    } else {
      // The inner try logs a failed conversion or model update apart from an unreadable message.
      // Either way control reaches the decrement at the end.
      try {
        std::vector<ActivityCollectibleItem> items;
        for (const auto& collectible : response.collectibles)
          items.push_back(toActivityCollectibleItem(collectible));
        // The offset comes from the answer itself, so the handler need not remember which request
        // it belongs to.
        collectiblesModel_->setItems(std::move(items), response.offset, response.hasMore);
      } catch (const std::exception& error) {
        LOG_ERROR(noTopic, "Error converting activity entries: ", "code", error.what());
      }
    }
  } catch (const std::exception& error) {
    LOG_ERROR(noTopic, "unreadable collectibles answer", "error", backend::failureText(error));
  }
  status_->decLoadingCollectibles();
}

// If the call returns, the flag stays set until onOldestTimestampResult; only an exception clears
// it here.
void Controller::updateStartTimestamp() {
  status_->setLoadingStartTimestamp(true);
  try {
    JsonNode params = JsonNode::array();
    params.push_back(eventsHandler_->requestId());
    JsonNode addresses = JsonNode::array();
    for (const auto& address : addresses_) addresses.push_back(address);
    // The addresses go in as one nested array after the request id: id 7 with addresses a and b
    // gives [7, [a, b]].
    params.push_back(std::move(addresses));
    backend::callPrivateRPC("wallet_getOldestActivityTimestampAsync", params);
  } catch (const std::exception& error) {
    status_->setLoadingStartTimestamp(false);
    LOG_ERROR(noTopic, "error requesting oldest activity timestamp: ", "error",
              backend::failureText(error));
  }
}

// On an error code or an unreadable message the earlier start timestamp stays in place, and the
// loading flag is cleared in each case.
void Controller::onOldestTimestampResult(const JsonNode& message) {
  try {
    const ba::OldestTimestampResponse response = ba::parseOldestTimestampResponse(message);
    if (response.errorCode != ba::ErrorCode::ErrorCodeSuccess)
      LOG_ERROR(noTopic, "error fetching start timestamp: ", "code",
                ba::errorCodeName(response.errorCode));
    else
      status_->setStartTimestamp(response.timestamp);
  } catch (const std::exception& error) {
    LOG_ERROR(noTopic, "unreadable oldest timestamp answer", "error", backend::failureText(error));
  }
  status_->setLoadingStartTimestamp(false);
}

}  // namespace modules::main::wallet_section::activity
