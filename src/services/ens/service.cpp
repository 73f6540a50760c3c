/*
 * Follows the profile's ENS names from lookup to confirmed transaction. Lookups go to the worker
 * pool and come back as text in the slots, which read them into records and emit events.
 * Transaction events feed a pending table keyed by name and chain, while a set of marks notes
 * which entries had the backend's list of names changed when they were sent. A confirmed
 * transaction drops its mark; a failed one uses it to reverse the change. The initialisation must
 * run first, as it subscribes to those events and restores the pending records.
 */
#include "services/ens/service.h"

#include <algorithm>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "services/contacts/ens.h"
#include "services/ens/task_args.h"
#include "services/ens/task_results.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/transaction/event_args.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"

namespace services::ens {

namespace topics = core::logging::topics;
using backend::SendType;
using core::json::JsonNode;

// Built once, on first use. The slot names are the texts given with the task arguments in this
// file, and a worker's answer finds its method by them, so a method and its text have to be
// renamed together.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onEnsUsernameAvailabilityChecked", &S::onEnsUsernameAvailabilityChecked,
                {"response"})
          .slot("onEnsUsernameDetailsFetched", &S::onEnsUsernameDetailsFetched, {"response"})
          .slot("onEnsRegisteredAddressFetched", &S::onEnsRegisteredAddressFetched, {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<transaction::Service> transactionService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<token::Service> tokenService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      settingsService_(std::move(settingsService)),
      walletAccountService_(std::move(walletAccountService)),
      transactionService_(std::move(transactionService)),
      networkService_(std::move(networkService)),
      tokenService_(std::move(tokenService)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<transaction::Service> transactionService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<token::Service> tokenService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService), std::move(walletAccountService),
                                 std::move(transactionService), std::move(networkService),
                                 std::move(tokenService));
}

namespace {

bool isEnsKind(PendingTransactionTypeDto type) {
  return type == PendingTransactionTypeDto::RegisterENS ||
         type == PendingTransactionTypeDto::SetPubKey ||
         type == PendingTransactionTypeDto::ReleaseENS;
}

// Maps the stored text of a transaction type back to one of the three ENS kinds; every other text
// gives Unknown, which the caller then skips.
PendingTransactionTypeDto kindNamed(std::string_view text) {
  for (const auto type :
       {PendingTransactionTypeDto::RegisterENS, PendingTransactionTypeDto::SetPubKey,
        PendingTransactionTypeDto::ReleaseENS})
    if (core::json::enumText(type) == text) return type;
  return PendingTransactionTypeDto::Unknown;
}

}  // namespace

void Service::init() {
  // The subscriptions also serve as the mark that this has run: a second call returns before it
  // could register the handlers twice, which would handle each transaction twice.
  if (!events_ || subscriptions_) return;
  subscriptions_ = std::make_unique<backend::Subscriptions>(events_);
  subscriptions_->on(transaction::transactionSent,
                     [this](const transaction::TransactionArgs& a) { onEnsTransactionSent(a); });
  subscriptions_->on(transaction::transactionStatusChanged,
                     [this](const transaction::TransactionArgs& a) { onEnsTransactionStatus(a); });
  auto arg = dispatch::taskArgFor<GetEnsRegisteredAddressTaskArg>(
      *this, &getEnsRegisteredAddressTask, "onEnsRegisteredAddressFetched");
  arg.chainId = appChainId();
  post(std::move(arg));
  if (!transactionService_) return;
  for (const auto& transaction : transactionService_->getPendingTransactions()) {
    // The transaction service holds pending transactions of other kinds too; those are left to
    // their own services.
    const auto type = kindNamed(transaction->typeValue);
    if (!isEnsKind(type)) continue;
    auto record = std::make_shared<EnsUsernameDto>();
    record->chainId = transaction->chainId;
    // For these kinds the transaction's additional data is taken as the ENS name, which together
    // with the chain forms the key.
    record->username = transaction->additionalData;
    record->txType = type;
    record->txHash = transaction->txHash;
    // Computed before the record is moved into the table, because it is needed again for the mark
    // below.
    const std::string key = makeEnsUsernameKey(record->username, record->chainId);
    storePending(key, std::move(record));
    // The send went out, so the earlier run changed the backend's list.
    changedInBackend_.insert(key);
  }
}

std::int64_t Service::appChainId() {
  // From the test-networks switch, read anew each time: the init runs before the networks are
  // loaded, and resolving the network here would load them early.
  const bool test = settingsService_ && settingsService_->settings.testNetworksEnabled;
  // Without a settings service the main chain is used.
  return test ? network::kTestAppChainId : network::kMainAppChainId;
}

// A missing pool and a failure to start both end in the log under the slot's name. Nothing is
// returned, so callers go on as if the task had been posted.
void Service::post(auto arg) {
  backend::guarded(
      [&] {
        if (!threadpool_) throw core::ValueError("no worker pool");
        core::tasks::start(*threadpool_, arg);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::ensService, "error: ", "procName", arg.slot, "msg", text);
      });
}

// Keeps one record per key. A later send for the same name and chain takes the place of the
// earlier record at its position, while a new key goes to the end, so the order of the table stays
// that of first appearance. For "bob.eth" on chain 1 the key is "bob.eth-1", and on another chain
// it is a separate entry.
void Service::storePending(const std::string& key, EnsUsernamePtr record) {
  for (auto& [existing, stored] : pendingEnsUsernames_) {
    if (existing == key) {
      stored = std::move(record);
      return;
    }
  }
  pendingEnsUsernames_.emplace_back(key, std::move(record));
}

// The list is new but the records are shared with the table, so a status set later is visible
// through a list handed out earlier.
std::vector<EnsUsernamePtr> Service::getPendingEnsUsernames() const {
  std::vector<EnsUsernamePtr> out;
  out.reserve(pendingEnsUsernames_.size());
  for (const auto& entry : pendingEnsUsernames_) out.push_back(entry.second);
  return out;
}

// Asks the backend synchronously on each call, with no cache. If the call fails or the reply is no
// array, the result is empty even when pending names were requested, since both cases return
// before those are added.
std::vector<EnsUsernamePtr> Service::getAllMyEnsUsernames(bool includePending) {
  std::vector<EnsUsernamePtr> out;
  JsonNode result;
  try {
    result = backend::callPrivateRPC("ens_getEnsUsernames", JsonNode::array()).result;
  } catch (const backend::RpcException& error) {
    LOG_ERROR(topics::ensService, "error occurred", "procName", "getAllMyEnsUsernames", "msg",
              std::string_view(error.what()));
    return out;
  }
  if (!result.is_array()) {
    LOG_WARN(topics::ensService, "expected response is not a json object", "procName",
             "getAllMyEnsUsernames");
    return out;
  }
  // The backend's entries get a chain and a name only; their type stays Unknown and their hash and
  // status empty, which sets them apart from the pending records added below.
  for (const auto& element : result) {
    auto record = std::make_shared<EnsUsernameDto>();
    record->chainId = core::json::optInt(element, "chainId");
    record->username = core::json::optText(element, "username");
    out.push_back(std::move(record));
  }
  // The two sources are not merged: a name that is both listed by the backend and pending appears
  // twice.
  if (includePending) {
    const auto pending = getPendingEnsUsernames();
    out.insert(out.end(), pending.begin(), pending.end());
  }
  return out;
}

// Returns true once the backend accepted the name. A refused name and a backend failure are both
// logged and give false, which the sending handler turns into the event's error; other exceptions
// pass to the caller.
bool Service::add(std::int64_t chainId, std::string_view username) {
  if (!contacts::isAcceptableEnsName(username)) {
    LOG_ERROR(topics::ensService, "error occurred", "procName", "add", "msg", "not an ENS name");
    return false;
  }
  try {
    backend::callPrivateRPC("ens_add", JsonNode::array({chainId, username}));
    return true;
  } catch (const backend::RpcException& error) {
    LOG_ERROR(topics::ensService, "error occurred", "procName", "add", "msg",
              std::string_view(error.what()));
    return false;
  }
}

// The counterpart of add, with the same meaning of the result. It serves both a release that was
// sent and the undoing of a name added earlier.
bool Service::remove(std::int64_t chainId, std::string_view username) {
  try {
    backend::callPrivateRPC("ens_remove", JsonNode::array({chainId, username}));
    return true;
  } catch (const backend::RpcException& error) {
    LOG_ERROR(topics::ensService, "error occurred", "procName", "remove", "msg",
              std::string_view(error.what()));
    return false;
  }
}

// Blocks until the backend answers and asks on the application's current chain. An empty result
// stands for a refused name or a failed call, with the reason in the log.
std::string Service::ensnameResolverAddress(std::string_view ensUsername) {
  if (!contacts::isAcceptableEnsName(ensUsername)) {
    LOG_ERROR(topics::ensService, "Error getting ENS resolver address", "err", "not an ENS name");
    return {};
  }
  try {
    const auto response = backend::callPrivateRPC(
        "ens_resolver", JsonNode::array({appChainId(), contacts::addDomain(ensUsername)}));
    return core::json::textOf(response.result);
  } catch (const backend::RpcException& error) {
    LOG_ERROR(topics::ensService, "Error getting ENS resolver address", "err",
              std::string_view(error.what()));
    return {};
  }
}

// Answers by event in every branch but from two places: a refused or already listed name is
// answered before this method returns, the rest when the worker is done. Listeners therefore have
// to be registered before the call.
void Service::checkEnsUsernameAvailability(std::string_view desiredEnsUsername, bool isMirvok) {
  const auto answerAtOnce = [&](std::string_view status) {
    auto args = std::make_shared<EnsAvailabilityArgs>();
    args->availabilityStatus = std::string(status);
    args->ensUsername = std::string(desiredEnsUsername);
    args->isMirvok = isMirvok;
    backend::emit(*events_, ensUsernameAvailabilityChecked, std::move(args));
  };
  // Checked before anything is asked of the backend.
  if (!contacts::isAcceptableEnsName(desiredEnsUsername)) {
    answerAtOnce(kInvalidEnsName);
    return;
  }
  // Pending names are included, so a name whose transaction is still under way is also reported as
  // connected.
  const auto names = getAllMyEnsUsernames(true);
  const std::int64_t chainId = appChainId();
  // The name the task would ask about: "famous.eth" under the subdomain is not "famous.eth".
  const std::string target = contacts::subdomainName(desiredEnsUsername, isMirvok);
  // Both the chain and the full name must match; the same name held on the other network does not
  // count.
  const bool listed = std::any_of(names.begin(), names.end(), [&](const EnsUsernamePtr& name) {
    return name->chainId == chainId && name->username == target;
  });
  if (listed) {
    answerAtOnce("already-connected");
    return;
  }
  auto arg = dispatch::taskArgFor<CheckEnsAvailabilityTaskArg>(*this, &checkEnsAvailabilityTask,
                                                               "onEnsUsernameAvailabilityChecked");
  arg.ensUsername = std::string(desiredEnsUsername);
  arg.chainId = chainId;
  arg.isMirvok = isMirvok;
  // The worker cannot reach the services, so the profile's key and addresses travel with the
  // argument. If a service is absent, its field stays empty and the check goes on without it.
  if (settingsService_) arg.myPublicKey = settingsService_->settings.publicKey;
  if (walletAccountService_)
    for (const auto& account : walletAccountService_->getWalletAccounts())
      arg.myAddresses.push_back(account->address);
  post(std::move(arg));
}

// The name comes in full, and its ending decides whether the task treats it as a name under the
// subdomain. The answer arrives through the details event, also for a refused name.
void Service::fetchDetailsForEnsUsername(std::int64_t chainId, std::string_view ensUsername) {
  if (!contacts::isAcceptableEnsName(ensUsername)) {
    // Answered as a failed lookup is: every field empty.
    LOG_ERROR(topics::ensService, "error: ", "procName", "fetchDetailsForEnsUsername", "msg",
              "not an ENS name");
    backend::emit(*events_, ensUsernameDetailsFetched, std::make_shared<EnsDetailsArgs>());
    return;
  }
  const std::string_view suffix = contacts::kEnsDomain;
  const bool isMirvok = ensUsername.ends_with(suffix);
  // Only the closing suffix goes: the task puts it back, so the label names the same name.
  std::string label(ensUsername.substr(0, ensUsername.size() - (isMirvok ? suffix.size() : 0)));
  auto arg = dispatch::taskArgFor<EnsUsernamDetailsTaskArg>(*this, &ensUsernameDetailsTask,
                                                            "onEnsUsernameDetailsFetched");
  arg.ensUsername = std::move(label);
  arg.isMirvok = isMirvok;
  arg.chainId = chainId;
  post(std::move(arg));
}

namespace {

// Reads a task's result into its event's record; on failure logs it and gives `onFailure`'s.
template <class Record, class Read>
std::shared_ptr<Record> slotRecord(std::string_view procName, const std::string& response,
                                   Read&& read, void (*onFailure)(Record&, const std::string&)) {
  // The record exists before reading starts, so the caller can emit its event whether or not the
  // response was readable. Callers name the record type explicitly, which lets a null pointer or a
  // lambda without captures convert to the failure pointer.
  auto record = std::make_shared<Record>();
  backend::guarded([&] { *record = read(response); },
                   [&](const std::string& text) {
                     LOG_ERROR(topics::ensService, "error: ", "procName", procName, "msg", text);
                     *record = Record{};
                     // Runs after the reset, so what it writes is kept.
                     if (onFailure) onFailure(*record, text);
                   });
  return record;
}

}  // namespace

void Service::onEnsUsernameAvailabilityChecked(const std::string& response) {
  backend::emit(*events_, ensUsernameAvailabilityChecked,
                slotRecord<EnsAvailabilityArgs>("onEnsUsernameAvailabilityChecked", response,
                                                readAvailabilityResult, nullptr));
}

void Service::onEnsUsernameDetailsFetched(const std::string& response) {
  backend::emit(*events_, ensUsernameDetailsFetched,
                slotRecord<EnsDetailsArgs>("onEnsUsernameDetailsFetched", response,
                                           readDetailsResult, nullptr));
}

// The one slot here with a failure function, since its event has an error field; the other two
// report an unreadable response as a record with default values.
void Service::onEnsRegisteredAddressFetched(const std::string& response) {
  backend::emit(
      *events_, ensRegisteredAddressFetched,
      slotRecord<EnsRegisteredAddressArgs>(
          "onEnsRegisteredAddressFetched", response, readRegisteredAddressResult,
          [](EnsRegisteredAddressArgs& args, const std::string& text) { args.error = text; }));
}

// Gives the name under which the backend's list holds the entry: as sent for a registration, with
// the domain added for the other two kinds. Sending and undoing both use it, so that the undo
// addresses the very entry the send changed.
std::string ensTransactionName(std::string_view transactionType, std::string_view username) {
  return transactionType == core::json::enumText(PendingTransactionTypeDto::RegisterENS)
             ? std::string(username)
             : contacts::addDomain(username);
}

// Handles all sends of the application and leaves at once for those that are not ENS operations.
// Failed sends are followed as well: they are stored and announced with their error, but do not
// touch the backend's list.
void Service::onEnsTransactionSent(const transaction::TransactionArgs& args) {
  const auto& details = args.sendDetails;
  PendingTransactionTypeDto type = PendingTransactionTypeDto::Unknown;
  switch (static_cast<SendType>(details.sendType)) {
    case SendType::ENSRegister:
      type = PendingTransactionTypeDto::RegisterENS;
      break;
    case SendType::ENSSetPubKey:
      type = PendingTransactionTypeDto::SetPubKey;
      break;
    case SendType::ENSRelease:
      type = PendingTransactionTypeDto::ReleaseENS;
      break;
    default:
      return;
  }
  // Empty means that the send succeeded so far; the same variable later takes the failure to
  // update the backend's list, so the event has one error for both.
  std::string error = details.errorResponse ? details.errorResponse->details : std::string();
  // A send that produced no transaction has no hash.
  const std::string hash = args.sentTransaction ? args.sentTransaction->hash : std::string();
  auto record = std::make_shared<EnsUsernameDto>();
  record->chainId = details.fromChain;
  record->username = details.username;
  record->txType = type;
  record->txHash = hash;
  record->txStatus = args.status;
  const std::string key = makeEnsUsernameKey(details.username, details.fromChain);
  bool changed = false;
  // The list is changed as soon as the transaction is sent, without waiting for its confirmation;
  // the mark set below is what allows a later failure to reverse it.
  if (error.empty()) {
    const std::string name = ensTransactionName(core::json::enumText(type), details.username);
    const bool releasing = type == PendingTransactionTypeDto::ReleaseENS;
    changed = releasing ? remove(details.fromChain, name) : add(details.fromChain, name);
    if (!changed) {
      error = releasing                                        ? "failed to remove ens username"
              : type == PendingTransactionTypeDto::RegisterENS ? "failed to add ens username"
                                                               : "failed to set ens username";
      LOG_ERROR(topics::ensService, "error", "err", error);
    }
  }
  storePending(key, std::move(record));
  // The mark has to describe this send alone. Clearing it matters when an earlier send for the
  // same key left one, because a later failure would otherwise undo a change this send did not
  // make.
  if (changed)
    changedInBackend_.insert(key);
  else
    changedInBackend_.erase(key);
  auto sent = std::make_shared<EnsTransactionSentArgs>();
  sent->transactionType = core::json::enumText(type);
  sent->chainId = details.fromChain;
  sent->ensUsername = details.username;
  sent->txHash = hash;
  sent->error = std::move(error);
  backend::emit(*events_, ensTransactionSent, std::move(sent));
}

// Reverses the list change made at sending: a failed release puts the name back, and a failed
// registration or key setting takes it out. Erasing the mark first also makes sure the change is
// undone at most once; without a mark there is nothing to reverse.
void Service::undoBackendChange(const std::string& key, const EnsUsernameDto& record) {
  if (changedInBackend_.erase(key) == 0) return;
  const std::string name = ensTransactionName(core::json::enumText(record.txType), record.username);
  if (record.txType == PendingTransactionTypeDto::ReleaseENS)
    add(record.chainId, name);
  else
    remove(record.chainId, name);
}

// Finds the record in two steps: the hash leads to the name, then name and chain form the key
// whose entry is updated. Transactions with no match by hash belong to other services and are left
// without a log entry.
void Service::onEnsTransactionStatus(const transaction::TransactionArgs& args) {
  if (args.status == "Pending") return;
  // Records restored or sent without a transaction carry no hash: an empty one names none.
  if (!args.sentTransaction || args.sentTransaction->hash.empty()) return;
  const std::string& hash = args.sentTransaction->hash;
  const auto found = std::find_if(pendingEnsUsernames_.begin(), pendingEnsUsernames_.end(),
                                  [&](const auto& entry) { return entry.second->txHash == hash; });
  if (found == pendingEnsUsernames_.end() || found->second->username.empty()) return;
  // A copy of the shared pointer, so the record stays alive for the result whatever happens to the
  // table.
  const EnsUsernamePtr record = found->second;
  const std::string key = makeEnsUsernameKey(record->username, args.sentTransaction->fromChain);
  const auto keyed = std::find_if(pendingEnsUsernames_.begin(), pendingEnsUsernames_.end(),
                                  [&](const auto& entry) { return entry.first == key; });
  if (keyed == pendingEnsUsernames_.end()) {
    LOG_ERROR(topics::ensService, "Error updating ens username status", "message",
              "unknown key: " + key);
    return;
  }
  // Evaluated before the event is emitted, so the table entry is read before a listener can start
  // something that changes the table.
  const auto result = [&] {
    auto out = std::make_shared<EnsTransactionResultArgs>();
    out->txHash = hash;
    out->ensUsername = record->username;
    out->transactionType = core::json::enumText(record->txType);
    out->chainId = keyed->second->chainId;
    return out;
  };
  if (args.status == "Success") {
    // The record stays in the table with its final status. Dropping the mark makes the change to
    // the backend's list permanent, so a later status for this key cannot undo it.
    keyed->second->txStatus = "Success";
    changedInBackend_.erase(key);
    backend::emit(*events_, ensTransactionConfirmed, result());
  } else if (args.status == "Failed") {
    keyed->second->txStatus = "Failed";
    // Done before the event, so that a listener asking for the names again gets the restored list.
    undoBackendChange(key, *keyed->second);
    backend::emit(*events_, ensTransactionReverted, result());
  } else {
    LOG_ERROR(topics::ensService, "Error updating ens username status", "message",
              "unknown status: " + args.status);
  }
}

}  // namespace services::ens
