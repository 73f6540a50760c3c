/*
 * Routes events about community tokens, ownership and transactions to the module behind the
 * delegate. A constant table pairs each event with a free function that unpacks its arguments, and
 * init subscribes the whole table at once. The connection ids gathered there let release undo it.
 * One event goes to the community tokens service instead of the delegate.
 */
#include "modules/main/communities/tokens/controller.h"

#include <array>
#include <string>

#include "backend/event_rows.h"
#include "core/logging/values.h"
#include "services/community/event_args.h"
#include "services/community_tokens/event_args.h"
#include "services/community_tokens/service.h"
#include "services/transaction/event_args.h"

namespace modules::main::communities::tokens {

namespace {

namespace community_tokens = services::community_tokens;
namespace transaction = services::transaction;
using C = Controller;
using Row = backend::EventRow<C>;

void onOwnerTokenReceived(C& c, const community_tokens::OwnerTokenReceivedArgs& a) {
  c.delegate().onOwnerTokenReceived(a.communityId, a.communityName, a.chainId, a.contractAddress);
}

void onCommunityTokenReceived(C& c, const community_tokens::CommunityTokenReceivedArgs& a) {
  // Tokens that arrive at a watch-only account are not reported to the delegate.
  if (a.isWatchOnlyAccount) return;
  c.delegate().onCommunityTokenReceived(a.name, a.symbol, a.image, a.communityId, a.communityName,
                                        core::logging::floatText(a.amount), a.chainId, a.txHash,
                                        a.isFirst, a.tokenType, a.accountName, a.accountAddress);
}

void onLostOwnership(C& c, const services::community::CommunityIdArgs& a) {
  c.delegate().onLostOwnership(a.communityId);
}

void onOwnerTokenOwnerAddress(C& c, const community_tokens::OwnerTokenOwnerAddressArgs& a) {
  c.delegate().onOwnerTokenOwnerAddress(a.chainId, a.contractAddress, a.address, a.addressName);
}

// Passes nothing on; it makes the service load the tokens of all communities again, whatever the
// event carried.
void onCommunityTokensChanged(C& c, const backend::Args&) {
  if (const auto& service = c.communityTokensService()) service->getAllCommunityTokensAsync();
}

void onSuggestedRoutesReady(C& c, const transaction::SuggestedRoutesArgs& a) {
  c.delegate().suggestedRoutesReady(a);
}

void onSignRouterTransactions(C& c, const transaction::RouterTransactionsForSigningArgs& a) {
  c.delegate().prepareSignaturesForTransactions(a.data);
}

void onTransactionSent(C& c, const transaction::TransactionArgs& a) {
  const auto& details = a.sendDetails;
  // Both the error and the sent transaction may be absent. The delegate is called either way, with
  // empty text for what is missing, so it must judge failure by the error text.
  const std::string error = details.errorResponse ? details.errorResponse->details : "";
  const auto* sent = a.sentTransaction.get();
  c.delegate().onTransactionSent(details.uuid, details.sendType, details.fromChain,
                                 sent ? sent->hash : "", sent ? sent->toAddress : "", error);
}

// The size must follow the number of rows: more rows than 8 do not compile, so raise it when
// adding an event.
constexpr std::array<Row, 8> kEventTable{{
    backend::row<community_tokens::ownerTokenReceived, onOwnerTokenReceived>(),
    backend::row<community_tokens::communityTokenReceived, onCommunityTokenReceived>(),
    backend::row<services::community::communityLostOwnership, onLostOwnership>(),
    backend::row<community_tokens::ownerTokenOwnerAddress, onOwnerTokenOwnerAddress>(),
    backend::row<services::community::communityTokensChanged, onCommunityTokensChanged>(),
    backend::row<transaction::suggestedRoutesReady, onSuggestedRoutesReady>(),
    backend::row<transaction::signRouterTransactions, onSignRouterTransactions>(),
    backend::row<transaction::transactionSent, onTransactionSent>(),
}};

}  // namespace

void Controller::init() {
  // Existing connection ids mean the table is already subscribed; a second pass would deliver each
  // event twice. After release the lifetime is gone, so a later init returns here too.
  if (!events_ || !lifetime_ || !connectionIds_.empty()) return;
  backend::subscribeRows<C>(*events_, kEventTable, *this, *lifetime_, connectionIds_);
}

void Controller::release() {
  // Disconnects while the lifetime handed to the subscriptions still exists, then drops it.
  if (events_) backend::disconnectAll(*events_, connectionIds_);
  lifetime_.reset();
}

}  // namespace modules::main::communities::tokens
