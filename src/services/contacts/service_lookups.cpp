// ENS lookups, contact info requests and user links.
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "services/contacts/async_tasks.h"
#include "services/contacts/dto/lookup_replies.h"
#include "services/contacts/service.h"
#include "services/contacts/service_support.h"
#include "services/contacts/task_args.h"
#include "services/network/service.h"

namespace services::contacts {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::required;

// Sets up the lookup for the pool; the task's reply comes back through the slot ensResolved, which
// emits the event. When there is no app network, or the setup throws, the empty answer goes out
// from here instead, so a requester waiting on its uuid still hears back.
void Service::lookupContact(std::string_view value, std::string_view uuid,
                            std::string_view reason) {
  auto answerEmpty = [&] {
    // Pubkey and address keep their defaults in this answer. The uuid and reason are filled in so
    // that the requester can match it to its own lookup.
    auto args = std::make_shared<ResolvedContactArgs>();
    args->uuid = std::string(uuid);
    args->reason = std::string(reason);
    // The contacts:: prefix is needed: inside Service the plain name ensResolved means the member
    // function, which hides the event of the same name.
    backend::emit(*events_, contacts::ensResolved, args);
  };
  backend::guarded(
      [&] {
        const auto network = networkService_->getAppNetwork();
        // Without the app network the application is quitting: nothing is asked.
        if (!network) return answerEmpty();
        auto arg = taskArgFor<LookupContactTaskArg>(*this, &lookupContactTask, "ensResolved");
        // The task gets its own strings, because it runs on the pool and the caller's views may be
        // gone by then.
        arg.value = std::string(value);
        arg.uuid = std::string(uuid);
        arg.chainId = network->chainId();
        arg.reason = std::string(reason);
        core::tasks::start(*threadpool_, arg);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::contactsService, "error resolving ENS ", "msg", text);
        answerEmpty();
      });
}

// Slot that receives the reply of the task started by lookupContact. The reply's id goes out as
// the event's pubkey, and the uuid and reason travel back unchanged, so several lookups can be
// under way at once and still be told apart.
void Service::ensResolved(const std::string& jsonObj) {
  backend::guardedLog(topics::contactsService, "error resolving ENS ", [&] {
    EnsResolvedReply reply = toEnsResolvedReply(backend::readJsonValue(jsonObj));
    auto args = std::make_shared<ResolvedContactArgs>();
    args->pubkey = std::move(reply.id);
    args->address = std::move(reply.address);
    args->uuid = std::move(reply.uuid);
    args->reason = std::move(reply.reason);
    backend::emit(*events_, contacts::ensResolved, args);
  });
}

// Starts the request on the pool and returns; the slot asyncContactInfoLoaded, named here as text,
// takes the reply. That text has to stay equal to the slot's name when the slot is renamed.
void Service::requestContactInfo(std::string_view publicKey) {
  backend::guarded(
      [&] {
        auto arg = taskArgFor<AsyncRequestContactInfoTaskArg>(*this, &asyncRequestContactInfoTask,
                                                              "asyncContactInfoLoaded");
        arg.pubkey = std::string(publicKey);
        core::tasks::start(*threadpool_, arg);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::contactsService, "Error requesting contact info", "msg", text, "pubkey",
                  publicKey);
      });
}

void Service::asyncContactInfoLoaded(const std::string& pubkeyAndRpcResponse) {
  // Success and refusal go out as the same event, told apart by ok. The key comes from the reply,
  // since the slot has no other record of which contact was asked for.
  auto finished = [this](const std::string& publicKey, bool ok) {
    auto args = std::make_shared<ContactInfoRequestArgs>();
    args->publicKey = publicKey;
    args->ok = ok;
    backend::emit(*events_, contactInfoRequestFinished, args);
  };
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(pubkeyAndRpcResponse);
        const ContactInfoReply reply = toContactInfoReply(parsed);
        const std::string& publicKey = reply.publicKey;
        const std::string& error = reply.error;
        // The error is tested before the response is read, so a reply that reports one ends here
        // with ok false and leaves the table untouched.
        if (!error.empty()) {
          LOG_ERROR(topics::contactsService, "error requesting contact info", "msg", error,
                    "publicKey", publicKey);
          return finished(publicKey, false);
        }
        const ContactsDto contact = toContactsDto(required(required(parsed, "response"), "result"));
        // Another key's record would overwrite that contact (or store one under the empty id).
        if (contact.id != publicKey) {
          LOG_ERROR(topics::contactsService, "contact info is not of the requested key",
                    "publicKey", publicKey, "id", contact.id);
          return finished(publicKey, false);
        }
        // The table is updated before the event goes out, so a listener that looks the contact up
        // on hearing ok true finds the new details.
        updateContact(contact);
        finished(publicKey, true);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::contactsService, "error in contact info loaded", "msg", text);
      });
}

namespace {

// Shared body of the three link methods, which differ in backend method and log text. The call is
// synchronous: the calling thread waits for the link. The key is sent as a bare text, so the
// parameters for key 0x04ab are ["0x04ab"]. A failure is logged and gives the empty string, which
// callers must be ready for.
std::string shareUserUrl(std::string_view method, std::string_view failure,
                         std::string_view publicKey) {
  return backend::guarded(
      [&]() -> std::string {
        JsonNode params = JsonNode::array();
        params.push_back(std::string(publicKey));
        const auto response = backend::callPrivateRPC(method, params);
        return core::json::textOf(response.result);
      },
      [&](const std::string& text) -> std::string {
        LOG_ERROR(topics::contactsService, failure, "msg", text, "pubkey", publicKey);
        return {};
      });
}

}  // namespace

// The method name is passed in full here, as in the two below; shareUserUrl hands it to the
// backend as it is.
std::string Service::shareUserUrlWithData(std::string_view publicKey) {
  return shareUserUrl("sharedurls_shareUserURLWithData", "Error getting user url with data",
                      publicKey);
}

std::string Service::shareUserUrlWithChatKey(std::string_view publicKey) {
  return shareUserUrl("sharedurls_shareUserURLWithChatKey", "Error getting user url with chat key",
                      publicKey);
}

std::string Service::shareUserUrlWithENS(std::string_view publicKey) {
  return shareUserUrl("sharedurls_shareUserURLWithENS", "Error getting user url with ens name",
                      publicKey);
}

}  // namespace services::contacts
