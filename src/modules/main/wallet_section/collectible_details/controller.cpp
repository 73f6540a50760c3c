/*
 * Keeps the one collectible whose details are on screen and fills it in steps. A request first
 * shows an entry made from the id alone, then asks the backend for the details and the
 * collection's links; the answers arrive later as events. Each handler compares its payload with
 * the entry shown, because the user may have moved on in the meantime. awaiting_ tells whether a
 * details answer may still replace the entry, while the loading flag is what QML sees.
 */
#include "modules/main/wallet_section/collectible_details/controller.h"

#include <utility>
#include <vector>

#include "backend/activity/activity_records.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::collectible_details {

namespace {

namespace bc = backend::collectibles;
using core::json::JsonNode;
using core::logging::noTopic;

// Only a missing key throws; a key holding null is returned, and the caller decides what that
// means.
const JsonNode& required(const JsonNode& node, const char* key) {
  const auto it = node.find(key);
  if (it == node.end()) throw core::ValueError(std::string("key not found: ") + key);
  return *it;
}

// Null, numbers and other non-strings read as empty text instead of throwing.
std::string textOrEmpty(const JsonNode& node) {
  return node.is_string() ? node.get<std::string>() : std::string();
}

// The elements that read, in order; the others are logged and left out.
std::vector<std::shared_ptr<Collectible>> collectiblesOf(const JsonNode& list, const char* what) {
  std::vector<std::shared_ptr<Collectible>> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Caught per element, so one unreadable collectible does not cost the others.
    try {
      out.push_back(bc::toCollectible(list[i]));
    } catch (const std::exception& error) {
      LOG_ERROR(noTopic, what, "i", static_cast<std::int64_t>(i), "error",
                backend::failureText(error));
    }
  }
  return out;
}

// Null means a collection without links and gives two empty ones. In an object both keys must be
// present, though either may be null.
bc::CollectionSocials socialsOf(const JsonNode& socials) {
  if (socials.is_null()) return {};
  if (!socials.is_object()) throw core::ValueError("socials: an object expected");
  return {textOrEmpty(required(socials, "website")),
          textOrEmpty(required(socials, "twitter_handle"))};
}

}  // namespace

const dispatch::ClassInfo& Controller::staticClassInfo() {
  using C = Controller;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<C>("Controller")
          .signal("detailedEntryChanged")
          .signal("isDetailedEntryLoadingChanged")
          .slot("getDetailedEntry", &C::getDetailedEntry)
          .slot("getIsDetailedEntryLoading", &C::getIsDetailedEntryLoading)
          .slot("getDetailedCollectible", &C::getDetailedCollectible,
                {"chainId", "contractAddress", "tokenId"})
          .slot("resetDetailedCollectible", &C::resetDetailedCollectible)
          .property({"detailedEntry", dispatch::MetaType::QVariant, "getDetailedEntry", "",
                     "detailedEntryChanged"})
          .property({"isDetailedEntryLoading", dispatch::MetaType::Bool,
                     "getIsDetailedEntryLoading", "", "isDetailedEntryLoadingChanged"})
          .build();
  return info;
}

Controller::Controller(std::shared_ptr<services::network::Service> networkService,
                       std::shared_ptr<backend::EventEmitter> events)
    : networkService_(std::move(networkService)),
      detailedEntry_(newEmptyCollectiblesEntry()),
      eventsHandler_(dispatch::make<EventsHandler>(std::move(events), requestId_)) {
  // Binds a member function to this controller, so the handlers below can be registered by name.
  // They hold a plain `this`, which is why release lets go of the events handler first.
  const auto handle = [this](void (Controller::*handler)(const JsonNode&)) {
    return [this, handler](const JsonNode& payload) { (this->*handler)(payload); };
  };
  eventsHandler_->registerHandler("wallet-get-collectibles-details-done",
                                  handle(&Controller::onGetCollectiblesDetailsDone));
  eventsHandler_->registerHandler("wallet-collectibles-data-updated",
                                  handle(&Controller::onCollectiblesDataUpdate));
  eventsHandler_->registerHandler("wallet-get-collection-socials-done",
                                  handle(&Controller::onGetCollectionSocialsDone));
}

void Controller::release() {
  eventsHandler_->release();
  detailedEntry_->release();
  QObjectBase::release();
}

std::shared_ptr<Controller> newController(
    std::shared_ptr<services::network::Service> networkService,
    std::shared_ptr<backend::EventEmitter> events) {
  return dispatch::make<Controller>(std::move(networkService), std::move(events));
}

void Controller::setDetailedEntry(CollectiblesEntryPtr entry) {
  // The old entry is held until the signal has been sent, so QML can switch to the new one before
  // the old one is released. The entry passed in must not be null, as it is dereferenced without a
  // check elsewhere.
  const auto previous = std::exchange(detailedEntry_, std::move(entry));
  emitSignal("detailedEntryChanged");
  previous->release();
}

void Controller::setLoading(bool loading) {
  dispatch::assignNotifying(*this, isDetailedEntryLoading_, loading,
                            "isDetailedEntryLoadingChanged");
}

void Controller::getDetailedCollectible(std::int64_t chainId, const std::string& contractAddress,
                                        const std::string& tokenId) {
  CollectibleUniqueID id;
  id.contractID = {chainId, contractAddress};
  try {
    if (tokenId.empty()) throw core::ValueError("empty token id");
    // A wrapped id would name another token.
    id.tokenID = core::types::fromDecimalWithin256Bits(tokenId);
  } catch (const std::exception& error) {
    LOG_ERROR(noTopic, "invalid token id", "tokenId", tokenId, "error",
              backend::failureText(error));
    // A bad id leaves the entry shown, the loading flag and any request under way as they were.
    return;
  }
  setLoading(true);
  // Set before the requests go out, together with the entry below, whose id is what the answers
  // are compared with.
  awaiting_ = true;
  setDetailedEntry(newCollectiblesEntryFromId(id, getExtraData(networkService_.get(), chainId)));
  std::string error;
  try {
    JsonNode params = JsonNode::array();
    params.push_back(requestId_);
    // The call takes a list of ids; a single one is sent, which is why the handler expects exactly
    // one collectible back.
    params.push_back(bc::collectibleUniqueIdToJson({id}));
    params.push_back(static_cast<int>(dataType_));
    const auto reply = backend::callPrivateRPC("wallet_getCollectiblesByUniqueIDAsync", params);
    // The failure is only noted here, so the links are still requested; the flags are put back
    // further down.
    if (reply.error) error = backend::rpcErrorToString(*reply.error);
  } catch (const std::exception& failure) {
    error = backend::failureText(failure);
  }
  try {
    JsonNode contract = JsonNode::object();
    contract["chainID"] = chainId;
    contract["address"] = contractAddress;
    backend::callPrivateRPC("wallet_fetchCollectionSocialsAsync", JsonNode::array({contract}));
  } catch (const std::exception&) {
    // The links are an extra: without them the entry shows none.
  }
  // If the request could not be started, no answer will end the wait, so it is ended here. The
  // entry made from the id stays on screen. On success the flags stay set until the answer
  // arrives.
  if (!error.empty()) {
    awaiting_ = false;
    setLoading(false);
    LOG_ERROR(noTopic, "error fetching collectible details: ", "error", error);
  }
}

void Controller::resetDetailedCollectible() {
  // A late details answer then leaves the empty entry alone, but still turns the loading flag off.
  awaiting_ = false;
  setDetailedEntry(newEmptyCollectiblesEntry());
}

void Controller::onGetCollectiblesDetailsDone(const JsonNode& payload) {
  try {
    if (!payload.is_object()) throw core::ValueError("the answer is not an object");
    const JsonNode& list = required(payload, "collectibles");
    if (!list.is_array()) throw core::ValueError("collectibles: an array expected");
    const JsonNode& code = required(payload, "errorCode");
    // A code that is not an integer becomes 0 and is refused by the range check below.
    const std::int64_t errorCode = code.is_number_integer() ? code.get<std::int64_t>() : 0;
    if (errorCode < 1 || errorCode > 3)
      throw core::RangeError("errorCode out of range: " + code.dump());
    // 1 is success; 2 and 3 are logged by name, and 0 or 4 has already thrown.
    if (errorCode != 1) {
      LOG_ERROR(
          noTopic, "error fetching collectible details: ", "code",
          backend::activity::errorCodeName(static_cast<backend::activity::ErrorCode>(errorCode)));
    } else {
      const auto collectibles = collectiblesOf(list, "unreadable collectible in the details");
      // Counts the readable collectibles only: of two sent, one unreadable, the other is still
      // accepted.
      if (collectibles.size() == 1) {
        // Every details request shares one request id: an answer for another collectible is
        // not this entry's, and the flag waits for the right one.
        // After a reset nothing is awaited any more.
        if (!sameCollectibleId(collectibles.front()->id, detailedEntry_->id()) && awaiting_) return;
        if (awaiting_) {
          const std::int64_t chainId = collectibles.front()->id.contractID.chainID;
          setDetailedEntry(newCollectiblesEntry(collectibles.front(),
                                                getExtraData(networkService_.get(), chainId)));
        }
      } else {
        LOG_ERROR(noTopic, "unexpected number of items fetching collectible details: ", "len",
                  static_cast<std::int64_t>(collectibles.size()));
      }
    }
  } catch (const std::exception& error) {
    LOG_ERROR(noTopic, "error reading collectible details", "error", backend::failureText(error));
  }
  // Reached after success, an error code and an unreadable answer alike, so a failure does not
  // leave the screen loading.
  awaiting_ = false;
  setLoading(false);
}

void Controller::onCollectiblesDataUpdate(const JsonNode& payload) {
  if (!payload.is_array()) {
    LOG_ERROR(noTopic, "onCollectiblesDataUpdate expected an array");
    return;
  }
  for (const auto& collectible : collectiblesOf(payload, "unreadable collectible in an update")) {
    // Updates cover whatever collectibles changed, so those not on screen are skipped and the
    // first match ends the search.
    if (!sameCollectibleId(collectible->id, detailedEntry_->id())) continue;
    // Changes the entry in place: the object QML holds stays the same and detailedEntryChanged is
    // not emitted here.
    updateData(*detailedEntry_, collectible);
    return;
  }
}

void Controller::onGetCollectionSocialsDone(const JsonNode& payload) {
  bc::CollectionSocials socials;
  bc::ContractID contract;
  // The whole payload is read before the entry is touched, so a malformed answer changes nothing.
  try {
    if (!payload.is_object()) throw core::ValueError("the answer is not an object");
    socials = socialsOf(required(payload, "socials"));
    const JsonNode& id = required(payload, "id");
    if (!id.is_object()) throw core::ValueError("id: an object expected");
    const JsonNode& chainId = required(id, "chainID");
    // A chain id that is not an integer becomes 0, and the comparison below then decides whether
    // it matches.
    contract.chainID = chainId.is_number_integer() ? chainId.get<std::int64_t>() : 0;
    contract.address = textOrEmpty(required(id, "address"));
  } catch (const std::exception& error) {
    LOG_ERROR(noTopic, "error reading collection socials", "error", backend::failureText(error));
    return;
  }
  const auto& shown = detailedEntry_->id().contractID;
  // Links belong to the collection, so the token id plays no part: an answer requested for one
  // token also fits another of the same contract. The addresses are compared exactly, including
  // letter case.
  if (contract.chainID != shown.chainID || contract.address != shown.address) return;
  detailedEntry_->setCollectionSocials(socials);
}

}  // namespace modules::main::wallet_section::collectible_details
