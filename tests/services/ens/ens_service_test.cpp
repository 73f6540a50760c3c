// The ENS usernames service over the stand-in backend and the fake bridge, with its tasks on
// the pool: the listed and pending names, availability (answered at once or by its task), a
// name's details and its expiry, the registrar's address, and the sends followed through the
// transaction service's events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "backend/rpc.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "libmirvok.h"
#include "service_fixture.h"
#include "services/ens/service.h"
#include "services/ens/task_args.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/transaction/event_args.h"
#include "services/transaction/service.h"

namespace services::ens {
namespace {

using core::json::JsonNode;
using services::testing::fake;
using services::testing::ServiceTest;
using Lines = std::vector<std::string>;

// Written in mixed case; some tests set the same address in lower case as a name's owner.
constexpr const char* kMine = "0xAbC0000000000000000000000000000000000001";

std::string reply(const JsonNode& result) {
  return JsonNode{{"jsonrpc", "2.0"}, {"id", 1}, {"result", result}}.dump();
}

// Builds the service with real settings, network and transaction services beside it. Tests drive
// it in two ways: through its own calls, whose tasks answer after delivery, and through
// transaction events put on the bus as if a send had happened. Answers are read back as recorded
// events, as backend requests and as console lines.
class EnsService : public ServiceTest {
 protected:
  // The order follows the dependencies: the login precedes the services, settings go into the
  // network service, and these go into the transaction service and then into the one under test.
  // The service is not initialised here, so a test can script replies that init() will read, or
  // call slots with no handlers registered.
  void SetUp() override {
    ServiceTest::SetUp();
    declare(Service::staticClassInfo());
    declare(settings::Service::staticClassInfo());
    declare(network::NetworkItem::staticClassInfo());
    declare(network::RpcProviderItem::staticClassInfo());
    declare(transaction::Service::staticClassInfo());
    configure();
    logIn();
    settingsService = settings::newService(bus);
    settingsService->init();
    networkService = network::newService(bus, settingsService);
    networkService->fetchNetworks();
    transactionService =
        transaction::newService(bus, pool, nullptr, networkService, settingsService, nullptr);
    service = newService(bus, pool, settingsService, nullptr, transactionService, networkService,
                         nullptr);
    // The six events the tests read through recorded() and eventNames().
    record({"ensUsernameAvailabilityChecked", "ensUsernameDetailsFetched",
            "ensRegisteredAddressFetched", "ensTransactionSent", "ensTransactionConfirmed",
            "ensTransactionReverted"});
    // Leaves the requests and events of the setup out of what a test counts.
    mark();
  }
  // Released in the reverse order of creation, before the base fixture is taken down.
  void TearDown() override {
    service->release();
    transactionService->release();
    settingsService->release();
    ServiceTest::TearDown();
  }

  // Registers the handlers and takes the registrar task's answer.
  void init() {
    // Initialising starts the registrar task. Its answer is delivered and then marked off here,
    // otherwise its event and request would be counted in each test that calls this.
    service->init();
    deliverTaskResults();
    mark();
  }
  template <class Record>
  std::vector<std::shared_ptr<Record>> recorded(std::string_view name) {
    // Picks the events of one name, in the order they came. The record type has to be the one that
    // event carries.
    std::vector<std::shared_ptr<Record>> out;
    for (const auto& [event, args] : events)
      if (event == name) out.push_back(backend::argsAs<Record>(args));
    return out;
  }
  // A send's event as the transaction service emits it.
  void emitTransaction(std::string_view event, const std::string& status, backend::SendType type,
                       const std::string& username, const std::string& hash,
                       const std::string& error = "", std::int64_t chainId = 1) {
    // An empty error leaves errorResponse unset and an empty hash leaves sentTransaction unset, so
    // the handler meets the same nulls as with a send that had no error or gave no transaction.
    // The chain is written in both places.
    auto args = std::make_shared<transaction::TransactionArgs>();
    args->status = status;
    args->sendDetails.sendType = static_cast<std::int64_t>(type);
    args->sendDetails.fromChain = chainId;
    args->sendDetails.username = username;
    if (!error.empty()) {
      args->sendDetails.errorResponse = std::make_shared<backend::router::ErrorResponse>();
      args->sendDetails.errorResponse->details = error;
    }
    if (!hash.empty()) {
      args->sentTransaction = std::make_shared<backend::router::RouterSentTransaction>();
      args->sentTransaction->hash = hash;
      args->sentTransaction->fromChain = chainId;
    }
    bus->emit(event, args);
  }
  // The first report of a send, which creates the pending record. An empty hash stands for a send
  // that failed before there was a transaction.
  void sent(backend::SendType type, const std::string& username, const std::string& hash,
            const std::string& error = "", std::int64_t chainId = 1) {
    emitTransaction("transactionSent", "Sending", type, username, hash, error, chainId);
  }
  // Carries an unrelated send type and no username, so the service can reach its record only
  // through the hash and the chain.
  void status(const std::string& value, const std::string& hash, std::int64_t chainId = 1) {
    emitTransaction("transactionStatusChanged", value, backend::SendType::Transfer, "", hash, "",
                    chainId);
  }
  // Writes each entry as name@chain, so a whole list is compared in one line, order and chain
  // included.
  Lines namesOf(const std::vector<EnsUsernamePtr>& list) {
    Lines out;
    for (const auto& name : list)
      out.push_back(name->username + "@" + std::to_string(name->chainId));
    return out;
  }
  // Runs one availability task with these addresses of the profile.
  std::shared_ptr<EnsAvailabilityArgs> checkWith(const std::string& name, bool isMirvok,
                                                 std::vector<std::string> addresses) {
    // Starts the task directly and not through the service's own check, so a test can choose the
    // profile's key and addresses. The result still returns to the service's slot, which turns it
    // into the event.
    auto arg = dispatch::taskArgFor<CheckEnsAvailabilityTaskArg>(
        *service, &checkEnsAvailabilityTask, "onEnsUsernameAvailabilityChecked");
    arg.ensUsername = name;
    arg.chainId = 1;
    arg.isMirvok = isMirvok;
    arg.myPublicKey = "0x04aa";
    arg.myAddresses = std::move(addresses);
    // Marked just before the start, so the request checks after this helper see this one task.
    mark();
    core::tasks::start(*pool, arg);
    deliverTaskResults();
    const auto answers = recorded<EnsAvailabilityArgs>("ensUsernameAvailabilityChecked");
    // A null return means no event came; callers assert on it before they read the answer.
    return answers.empty() ? nullptr : answers.back();
  }

  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<network::Service> networkService;
  std::shared_ptr<transaction::Service> transactionService;
  std::shared_ptr<Service> service;
};

TEST_F(EnsService, TheListGivesTheBackendsNamesThenThePendingOnesAndNothingOnFailure) {
  init();
  ASSERT_TRUE(service->add(1, "alice.mirvok.eth"));
  ASSERT_TRUE(service->add(10, "alice.eth"));
  // A registration's send details carry the full name its route was given.
  sent(backend::SendType::ENSRegister, "bob.mirvok.eth", "0xb0b");
  // This name is already in the backend's list. Adding it again makes no second entry there, but
  // the send gives it a pending record.
  sent(backend::SendType::ENSSetPubKey, "alice.mirvok.eth", "0xa11");
  // With false the result is the backend's list alone. Bob is in it because his registration was
  // added there when it was sent.
  EXPECT_EQ(namesOf(service->getAllMyEnsUsernames(false)),
            (Lines{"alice.mirvok.eth@1", "alice.eth@10", "bob.mirvok.eth@1"}));
  // With true the pending records follow without any merging, so bob and alice each appear twice.
  EXPECT_EQ(namesOf(service->getAllMyEnsUsernames(true)),
            (Lines{"alice.mirvok.eth@1", "alice.eth@10", "bob.mirvok.eth@1", "bob.mirvok.eth@1",
                   "alice.mirvok.eth@1"}));

  // With no backend list the pending names are left out too, although two are held here: a failure
  // gives an empty list and not a partial one.
  standin_script_error("ens_getEnsUsernames", -32000, "database is locked");
  EXPECT_TRUE(service->getAllMyEnsUsernames(true).empty());
  EXPECT_EQ(errorLines("error occurred").size(), 1u);
  // An object where an array is expected also gives an empty list, but as a warning and not as an
  // error.
  standin_script_reply("ens_getEnsUsernames", reply({{"chainId", 1}}).c_str());
  EXPECT_TRUE(service->getAllMyEnsUsernames(true).empty());
  EXPECT_EQ(linesAt("WRN", "expected response is not a json object").size(), 1u);
  // An element that is no object still counts, with its defaults.
  standin_script_reply("ens_getEnsUsernames",
                       reply(JsonNode::array({7, {{"chainId", "1"}, {"username", "x"}}})).c_str());
  // The number 7 yields an empty name on chain 0. The second element keeps its name, but its chain
  // is given as text and reads as 0.
  EXPECT_EQ(namesOf(service->getAllMyEnsUsernames(false)), (Lines{"@0", "x@0"}));
}

TEST_F(EnsService, AddRemoveAndTheResolverAnswerFromTheBackend) {
  EXPECT_TRUE(service->add(1, "alice.mirvok.eth"));
  // The chain goes first and the name second, already in full.
  EXPECT_EQ(paramsOf("ens_add")[0], JsonNode::parse(R"([1,"alice.mirvok.eth"])"));
  EXPECT_TRUE(service->remove(1, "alice.mirvok.eth"));
  EXPECT_TRUE(service->getAllMyEnsUsernames(false).empty());
  // A refusal by the backend is returned as false and logged, not thrown; two refusals make the
  // two error lines counted below.
  standin_script_error("ens_add", -32000, "full");
  EXPECT_FALSE(service->add(1, "x.eth"));
  standin_script_error("ens_remove", -32000, "locked");
  EXPECT_FALSE(service->remove(1, "x.eth"));
  EXPECT_EQ(errorLines("error occurred").size(), 2u);

  // A bare label is completed with the subdomain before it is sent, on chain 1. The address has 42
  // characters: 0x and forty hexadecimal digits.
  const std::string resolver = service->ensnameResolverAddress("alice");
  EXPECT_EQ(resolver.size(), 42u);
  EXPECT_EQ(paramsOf("ens_resolver")[0], JsonNode::parse(R"([1,"alice.mirvok.eth"])"));
  // Another letter case of the same name, given in full, leads to the same resolver.
  EXPECT_EQ(service->ensnameResolverAddress("ALICE.mirvok.eth"), resolver);
  standin_script_error("ens_resolver", -32000, "no resolver");
  EXPECT_EQ(service->ensnameResolverAddress("alice"), "");
  EXPECT_EQ(errorLines("Error getting ENS resolver address").size(), 1u);
}

TEST_F(EnsService, TheProfilesListIsBoundedAndAnOwnerOutlivesANewKey) {
  // Fills the list to its bound of a thousand names.
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(service->add(1, "n" + std::to_string(i) + ".eth"));
  // Accepted although the list is full, because the name is already in it and takes no new place;
  // the size stays at 1000.
  EXPECT_TRUE(service->add(1, "n7.eth"));
  EXPECT_FALSE(service->add(1, "one-too-many.eth"));
  EXPECT_EQ(service->getAllMyEnsUsernames(false).size(), 1000u);
  // Removing a name that is not listed succeeds as well, but frees nothing. Taking out n7.eth
  // does, so the name refused above now fits.
  EXPECT_TRUE(service->remove(1, "never-listed.eth"));
  EXPECT_TRUE(service->remove(1, "n7.eth"));
  EXPECT_TRUE(service->add(1, "one-too-many.eth"));

  // The owner is set first and the key afterwards, under another letter case of the name. The
  // second step must leave the owner as it was.
  standin_set_ens_owner("kept.eth", kMine);
  standin_set_ens_name("KEPT.eth", "0x04cc", "0xc");
  const auto owner = [](const char* name) {
    return backend::callPrivateRPC("ens_ownerOf", JsonNode::array({1, name})).result;
  };
  EXPECT_EQ(owner("kept.eth"), kMine);
  // A name without an owner answers with the zero address, whereas an empty name is an error.
  EXPECT_EQ(owner("nobody.eth"), "0x0000000000000000000000000000000000000000");
  EXPECT_THROW(owner(""), backend::RpcException);
}

TEST_F(EnsService, TheListedNamesKeepTheirOrderAndFollowTheirFile) {
  // Shows the chain before the name, so the same name on two chains stays distinguishable.
  const auto listed = [&] {
    std::vector<std::string> names;
    for (const auto& name : service->getAllMyEnsUsernames(false))
      names.push_back(std::to_string(name->chainId) + ":" + name->username);
    return names;
  };
  for (const char* name : {"a.eth", "b.eth", "c.eth"}) ASSERT_TRUE(service->add(1, name));
  // Taking a name out and adding it again moves it to the end, so b.eth ends up behind c.eth.
  ASSERT_TRUE(service->remove(1, "b.eth"));
  ASSERT_TRUE(service->add(1, "b.eth"));
  // The chain is part of an entry's identity: a.eth on chain 10 is added beside the one on chain
  // 1.
  ASSERT_TRUE(service->add(10, "a.eth"));
  EXPECT_EQ(listed(), (Lines{"1:a.eth", "1:c.eth", "1:b.eth", "10:a.eth"}));

  // The profile's file holds one record per change.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "ens"))
    files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const auto file = files[0];
  const auto read = [&] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Three adds, a removal and two more adds make six records, while the list they lead to has four
  // names. The file is a log of changes and not a copy of the list.
  EXPECT_EQ(JsonNode::parse(read()).size(), 6u);

  // Another writer's list is read as the file holds it.
  const auto write = [&](const std::string& text) { std::ofstream(file, std::ios::trunc) << text; };
  // Read in order, z.eth is added, y.eth is added and z.eth is removed again. The last record
  // gives its chain as text and is skipped, so y.eth alone is left.
  write(R"([{"chainId":1,"username":"z.eth"},{"chainId":1,"username":"y.eth"},)"
        R"({"chainId":1,"username":"z.eth","removed":true},{"chainId":"1","username":"x.eth"}])");
  EXPECT_EQ(listed(), Lines{"1:y.eth"});

  // An unreadable file is moved aside, never written over; the next change starts a new one.
  write("[{\"chainId\":1,");
  // The broken text gives an empty list and not an error, and the add after it works at once.
  EXPECT_TRUE(listed().empty());
  ASSERT_TRUE(service->add(1, "new.eth"));
  EXPECT_EQ(listed(), Lines{"1:new.eth"});
  // Counts the files set aside. There must be exactly one, though the list was read and changed
  // several times since.
  std::size_t kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "ens"))
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos) ++kept;
  EXPECT_EQ(kept, 1u);
}

TEST_F(EnsService, ANameAlreadyListedOnTheAppChainIsAnsweredAtOnce) {
  init();
  ASSERT_TRUE(service->add(1, "alice.mirvok.eth"));
  // Listed on another chain than the one being asked about, so the second loop can show that it
  // does not count there.
  ASSERT_TRUE(service->add(10, "carol.mirvok.eth"));
  // A registration puts the name in the backend's list and among the pending ones.
  sent(backend::SendType::ENSRegister, "dave.eth", "0xd");
  // A label under the subdomain is completed before it is compared with the list, while without
  // the flag a name is compared as it stands.
  for (const auto& [name, isMirvok] : {std::pair<const char*, bool>{"alice", true},
                                       {"alice.mirvok.eth", false},
                                       {"dave.eth", false}}) {
    mark();
    service->checkEnsUsernameAvailability(name, isMirvok);
    const auto answers = recorded<EnsAvailabilityArgs>("ensUsernameAvailabilityChecked");
    ASSERT_EQ(answers.size(), 1u) << name;
    EXPECT_EQ(answers[0]->availabilityStatus, "already-connected") << name;
    EXPECT_EQ(answers[0]->ownerAddress, "");
    // No owner lookup and nothing queued: the answer came during the call itself, before any
    // result was delivered.
    EXPECT_TRUE(paramsOf("ens_ownerOf").empty());
    EXPECT_TRUE(fake().queuedSignals().empty());
  }
  // Another letter case, another chain, or a ".eth" name under the subdomain (another name)
  // is the task's question.
  for (const char* name : {"Alice", "carol", "dave.eth"}) {
    mark();
    service->checkEnsUsernameAvailability(name, true);
    // No event yet, since these names were handed to a task; its answer appears after the
    // delivery.
    EXPECT_TRUE(eventNames().empty()) << name;
    deliverTaskResults();
    ASSERT_EQ(paramsOf("ens_ownerOf").size(), 1u) << name;
    // The suffix is added whatever the name looks like, so dave.eth is asked as
    // dave.eth.mirvok.eth, which differs from the listed dave.eth.
    EXPECT_EQ(paramsOf("ens_ownerOf")[0], JsonNode::array({1, std::string(name) + ".mirvok.eth"}));
    const auto answers = recorded<EnsAvailabilityArgs>("ensUsernameAvailabilityChecked");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->availabilityStatus, "available") << name;
  }
}

TEST_F(EnsService, ARefusedNameIsAnsweredInvalidWithoutAnyLookup) {
  init();
  // The name with a null character gives its length, 3, explicitly; built from the literal alone
  // it would end after the a.
  for (const std::string& name :
       {std::string(), std::string("a b"), std::string("\"q\""), std::string("a\0b", 3),
        std::string(5000, 'x'), std::string("a/b")}) {
    // Shortened, so that the name of 5000 characters does not fill the trace.
    SCOPED_TRACE(name.substr(0, 20));
    mark();
    service->checkEnsUsernameAvailability(name, true);
    const auto answers = recorded<EnsAvailabilityArgs>("ensUsernameAvailabilityChecked");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->availabilityStatus, "invalid");
    // The refusal returns the name and the flag as given, so the asker can match the answer to the
    // question.
    EXPECT_EQ(answers[0]->ensUsername, name);
    EXPECT_TRUE(answers[0]->isMirvok);
    // A details request for a refused name is answered at once too, with empty details. No result
    // has to be delivered first.
    service->fetchDetailsForEnsUsername(1, name);
    const auto details = recorded<EnsDetailsArgs>("ensUsernameDetailsFetched");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->ensUsername, "");
    // The resolver lookup and the add refuse the same names, with an empty address and with false.
    EXPECT_EQ(service->ensnameResolverAddress(name), "");
    EXPECT_FALSE(service->add(1, name));
    EXPECT_TRUE(fake().queuedSignals().empty());
    // Not one backend request was made by the four calls above; the methods are printed if there
    // was any.
    EXPECT_TRUE(methods().empty()) << ::testing::PrintToString(methods());
  }
  // Names the ENS may take go on as typed, and their answer names them.
  for (const char* name : {"$ab", "a'b", "straße"}) {
    mark();
    service->checkEnsUsernameAvailability(name, true);
    deliverTaskResults();
    EXPECT_EQ(paramsOf("ens_ownerOf")[0], JsonNode::array({1, std::string(name) + ".mirvok.eth"}));
    const auto answers = recorded<EnsAvailabilityArgs>("ensUsernameAvailabilityChecked");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->availabilityStatus, "available") << name;
    EXPECT_EQ(answers[0]->ensUsername, name);
  }
}

TEST_F(EnsService, TheAvailabilityTaskAsksTheOwnerAndTheKey) {
  const std::string mineLower = "0xabc0000000000000000000000000000000000001";
  // The owner is stored in lower case while the profile's address is mixed, so the owned case
  // depends on a comparison that ignores letter case.
  standin_set_ens_owner("owned.mirvok.eth", mineLower.c_str());
  // This name and the next have a key and an owner each. The first belongs to the profile but
  // carries a foreign key; the second carries the profile's key but belongs to another address.
  standin_set_ens_name("keyed.mirvok.eth", "0x04bb", "");
  standin_set_ens_owner("keyed.mirvok.eth", kMine);
  standin_set_ens_name("mine.mirvok.eth", "0x04aa", "");
  standin_set_ens_owner("mine.mirvok.eth", "0x00000000000000000000000000000000000000ff");
  struct Case {
    const char* name;
    bool isMirvok;
    const char* status;
    std::string owner;
  };
  // The first two cases ask for the same unowned name with and without the flag: under the
  // subdomain it is available, outside it taken. In both the reported owner is empty, not the zero
  // address.
  const Case cases[] = {
      {"free", true, "available", ""},
      {"free.mirvok.eth", false, "taken", ""},
      {"owned", true, "owned", mineLower},
      {"keyed", true, "connected-different-key", kMine},
      {"mine", true, "connected", "0x00000000000000000000000000000000000000ff"},
  };
  for (const auto& c : cases) {
    // The profile holds just kMine, and the helper gives 0x04aa as its key.
    const auto answer = checkWith(c.name, c.isMirvok, {kMine});
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->availabilityStatus, c.status) << c.name;
    EXPECT_EQ(answer->ownerAddress, c.owner) << c.name;
  }
  // The label goes to the key lookup, which completes it.
  checkWith("owned", true, {kMine});
  EXPECT_EQ(paramsOf("ens_publicKeyOf")[0], JsonNode::parse(R"([1,"owned.mirvok.eth"])"));

  // A ".eth" label under the subdomain is asked with the suffix, its key too: what "famous.eth"
  // itself holds (the user's key) says nothing of "famous.eth.mirvok.eth".
  standin_set_ens_name("famous.eth", "0x04aa", "");
  // The key on famous.eth is the profile's own. Looking it up under the wrong name would answer
  // connected, so taken proves that the suffixed name was used.
  standin_set_ens_owner("famous.eth.mirvok.eth", "0x00000000000000000000000000000000000000ee");
  const auto famous = checkWith("famous.eth", true, {kMine});
  ASSERT_TRUE(famous);
  EXPECT_EQ(famous->availabilityStatus, "taken");
  ASSERT_FALSE(paramsOf("ens_publicKeyOf").empty());
  EXPECT_EQ(paramsOf("ens_ownerOf")[0], JsonNode::parse(R"([1,"famous.eth.mirvok.eth"])"));
  EXPECT_EQ(paramsOf("ens_publicKeyOf")[0], JsonNode::parse(R"([1,"famous.eth.mirvok.eth"])"));
  // The answer carries the label as it was asked and not the completed name used for the lookups.
  EXPECT_EQ(famous->ensUsername, "famous.eth");
  EXPECT_TRUE(famous->isMirvok);

  // A failed owner lookup still gives an event, with an empty status and owner, so a waiting
  // listener is released; the cause goes to the log.
  standin_script_error("ens_ownerOf", -32000, "node down");
  const auto failed = checkWith("owned", true, {kMine});
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->availabilityStatus, "");
  EXPECT_EQ(failed->ownerAddress, "");
  EXPECT_EQ(errorLines("onEnsUsernameAvailabilityChecked").size(), 1u);
}

TEST_F(EnsService, DetailsReadTheExpiryOnlyForTheMakersNames) {
  standin_set_ens_name("alice.mirvok.eth", "0x04aa", kMine);
  // Marks, asks, delivers and gives the latest details, so the request checks after each call
  // concern that call alone.
  const auto details = [&](const std::string& name) {
    mark();
    service->fetchDetailsForEnsUsername(1, name);
    deliverTaskResults();
    const auto got = recorded<EnsDetailsArgs>("ensUsernameDetailsFetched");
    return got.empty() ? nullptr : got.back();
  };
  // Different spellings of the same number: 1f is 1 times 16 plus 15, thus 31.
  for (const char* hex : {"0x1f", "0X1F", "#1f"}) {
    standin_script_reply("ens_expireAt", reply(hex).c_str());
    const auto got = details("alice.mirvok.eth");
    ASSERT_TRUE(got) << hex;
    EXPECT_EQ(got->expirationTime, 31) << hex;
    // The details hold the label without its suffix, and the flag tells that there was one.
    EXPECT_EQ(got->ensUsername, "alice");
    EXPECT_TRUE(got->isMirvok);
    EXPECT_EQ(got->address, kMine);
    EXPECT_EQ(got->pubkey, "0x04aa");
    EXPECT_EQ(got->chainId, 1);
    // The expiry lookup takes the bare label, unlike the address lookup, which gets the full name.
    EXPECT_EQ(paramsOf("ens_expireAt")[0], JsonNode::parse(R"([1,"alice"])"));
  }
  // The stand-in's own answer for a registered name.
  EXPECT_GT(details("alice.mirvok.eth")->expirationTime, 0);

  for (const char* hex : {"0x", "", "0xg1"}) {
    clearConsole();
    standin_script_reply("ens_expireAt", reply(hex).c_str());
    // The result is taken before it reaches the slot, because the payload itself is checked first.
    const auto results = [&] {
      mark();
      service->fetchDetailsForEnsUsername(1, "alice.mirvok.eth");
      return takeResults(1);
    }();
    ASSERT_EQ(results.size(), 1u);
    // The task reports an unreadable expiry as an error beside the name it was asked about, and
    // leaves out the address and the key it may have read.
    EXPECT_EQ(JsonNode::parse(results[0].payload),
              (JsonNode{{"chainId", 1},
                        {"ensUsername", "alice"},
                        {"isMirvok", true},
                        {"error", std::string("invalid hex integer: ") + hex}}));
    // Delivering the same result shows the slot's side: the event comes with default details, so
    // even the name in the payload is not passed on.
    deliver(results);
    const auto got = recorded<EnsDetailsArgs>("ensUsernameDetailsFetched");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->ensUsername, "");
    EXPECT_EQ(got[0]->chainId, 0);
    EXPECT_FALSE(got[0]->isMirvok);
    EXPECT_EQ(errorLines("invalid hex integer: ").size(), 1u) << hex;
  }

  // Only the closing suffix is taken off, and the lookups put it back: the details are those
  // of the very name asked about.
  standin_set_ens_name("famous.eth", "0x04ff", "0x00000000000000000000000000000000000000f1");
  // The short and the long name get different keys and addresses, so the key in the answer tells
  // which of them was looked up.
  standin_set_ens_name("famous.eth.mirvok.eth", "0x04ee",
                       "0x00000000000000000000000000000000000000e1");
  standin_set_ens_name("a.mirvok.eth.mirvok.eth", "0x04dd",
                       "0x00000000000000000000000000000000000000d1");
  // In a.mirvok.eth.mirvok.eth one suffix is removed and the label is a.mirvok.eth. Removing each
  // occurrence would leave just a, and the lookups would then ask for another name.
  for (const auto& [name, label, key] : {std::tuple<const char*, const char*, const char*>{
                                             "famous.eth.mirvok.eth", "famous.eth", "0x04ee"},
                                         {"a.mirvok.eth.mirvok.eth", "a.mirvok.eth", "0x04dd"}}) {
    standin_script_reply("ens_expireAt", reply("0x1").c_str());
    const auto got = details(name);
    ASSERT_TRUE(got) << name;
    EXPECT_EQ(got->ensUsername, label);
    EXPECT_TRUE(got->isMirvok);
    EXPECT_EQ(got->pubkey, key) << name;
    ASSERT_FALSE(paramsOf("ens_addressOf").empty());
    EXPECT_EQ(paramsOf("ens_addressOf")[0], JsonNode::array({1, name}));
  }

  // A name outside the subdomain keeps its full form and is not asked for an expiry, so the time
  // stays 0.
  const auto full = details("alice.eth");
  ASSERT_TRUE(full);
  EXPECT_FALSE(full->isMirvok);
  EXPECT_EQ(full->ensUsername, "alice.eth");
  EXPECT_EQ(full->expirationTime, 0);
  EXPECT_TRUE(paramsOf("ens_expireAt").empty());
}

TEST_F(EnsService, InitFollowsSendsAsksForTheRegistrarAndRestoresPendingNames) {
  // Scripted before init(), which reads the pending transactions. The two entries for bob share
  // name and chain, so the later one replaces the earlier. The wallet transfer is no ENS operation
  // and is passed over, and the release has no hash.
  standin_script_reply("wallet_getPendingTransactions",
                       reply(JsonNode::array({{{"value", "0"},
                                               {"type", "RegisterENS"},
                                               {"network_id", 1},
                                               {"additionalData", "bob"},
                                               {"hash", "0xb0b"}},
                                              {{"value", "0"},
                                               {"type", "WalletTransfer"},
                                               {"network_id", 1},
                                               {"additionalData", "x"}},
                                              {{"value", "0"},
                                               {"type", "ReleaseENS"},
                                               {"network_id", 10},
                                               {"additionalData", "old.eth"}},
                                              {{"value", "0"},
                                               {"type", "SetPubKey"},
                                               {"network_id", 1},
                                               {"additionalData", "bob"},
                                               {"hash", "0xb0c"}}}))
                           .c_str());
  service->init();
  deliverTaskResults();
  // The whole list is compared, so the registrar was asked for once, and on chain 1.
  EXPECT_EQ(paramsOf("ens_getRegistrarAddress"), std::vector<JsonNode>{JsonNode::array({1})});
  const auto registrar = recorded<EnsRegisteredAddressArgs>("ensRegisteredAddressFetched");
  ASSERT_EQ(registrar.size(), 1u);
  EXPECT_EQ(registrar[0]->registeredAddress.size(), 42u);
  EXPECT_EQ(registrar[0]->error, "");

  const auto pending = service->getPendingEnsUsernames();
  // Four transactions leave two records. Bob keeps the first place but has the type and hash of
  // his second entry.
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0]->username, "bob");
  EXPECT_EQ(pending[0]->txType, PendingTransactionTypeDto::SetPubKey);
  EXPECT_EQ(pending[0]->txHash, "0xb0c");
  EXPECT_EQ(pending[1]->username, "old.eth");
  EXPECT_EQ(pending[1]->chainId, 10);
  EXPECT_EQ(pending[1]->txType, PendingTransactionTypeDto::ReleaseENS);
  // A transaction without a hash is still restored, with an empty one.
  EXPECT_EQ(pending[1]->txHash, "");

  // A restored record is reached through its hash; a reverted set takes the name out again.
  mark();
  // The record was restored with the bare label bob; taking it out of the backend's list uses the
  // completed name.
  status("Failed", "0xb0c");
  const auto reverted = recorded<EnsTransactionResultArgs>("ensTransactionReverted");
  ASSERT_EQ(reverted.size(), 1u);
  EXPECT_EQ(reverted[0]->transactionType, "SetPubKey");
  EXPECT_EQ(paramsOf("ens_remove")[0], JsonNode::parse(R"([1,"bob.mirvok.eth"])"));

  // A second init registers nothing twice.
  service->init();
  mark();
  sent(backend::SendType::ENSRegister, "carol.mirvok.eth", "0xc");
  // Handlers registered twice would each announce the send and give two events.
  EXPECT_EQ(recorded<EnsTransactionSentArgs>("ensTransactionSent").size(), 1u);
}

TEST_F(EnsService, ASendIsStoredAddedAndAnnounced) {
  init();
  sent(backend::SendType::ENSRegister, "bob.mirvok.eth", "0xb0b");
  // The send itself adds the name, without waiting for a confirmation; a later revert is what
  // takes it out again.
  EXPECT_EQ(paramsOf("ens_add"), std::vector<JsonNode>{JsonNode::parse(R"([1,"bob.mirvok.eth"])")});
  auto announced = recorded<EnsTransactionSentArgs>("ensTransactionSent");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0]->transactionType, "RegisterENS");
  EXPECT_EQ(announced[0]->chainId, 1);
  EXPECT_EQ(announced[0]->ensUsername, "bob.mirvok.eth");
  EXPECT_EQ(announced[0]->txHash, "0xb0b");
  EXPECT_EQ(announced[0]->error, "");
  // The record starts with the status the send reported and keeps the kind of operation, which a
  // later revert needs to know what to undo.
  auto pending = service->getPendingEnsUsernames();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0]->txStatus, "Sending");
  EXPECT_EQ(pending[0]->txType, PendingTransactionTypeDto::RegisterENS);

  // With an error: no backend call, still stored, the error carried.
  mark();
  // The send failed, so the name must stay in the backend's list: releasing it there would drop a
  // name the user still holds.
  sent(backend::SendType::ENSRelease, "carol.eth", "", "insufficient funds");
  EXPECT_TRUE(paramsOf("ens_remove").empty());
  announced = recorded<EnsTransactionSentArgs>("ensTransactionSent");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0]->transactionType, "ReleaseENS");
  EXPECT_EQ(announced[0]->error, "insufficient funds");
  // The failed release is kept beside bob's registration, though it has no hash.
  EXPECT_EQ(service->getPendingEnsUsernames().size(), 2u);

  // The backend refusing the name becomes the send's error.
  mark();
  // The send worked, but adding the name did not. The event carries a fixed text, and the
  // backend's own word "locked" is not passed on.
  standin_script_error("ens_add", -32000, "locked");
  sent(backend::SendType::ENSSetPubKey, "dave", "0xd");
  announced = recorded<EnsTransactionSentArgs>("ensTransactionSent");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0]->error, "failed to set ens username");
  EXPECT_EQ(errorLines("failed to set ens username").size(), 1u);

  // A later send of the same name and chain replaces the record in its place.
  sent(backend::SendType::ENSSetPubKey, "bob.mirvok.eth", "0xb1");
  pending = service->getPendingEnsUsernames();
  // Bob, carol and dave: the repeated name adds no fourth record. Bob stays first, now with the
  // new hash and type.
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0]->txHash, "0xb1");
  EXPECT_EQ(pending[0]->txType, PendingTransactionTypeDto::SetPubKey);

  // Other kinds are not this service's.
  mark();
  // A send of another kind is ignored, although it comes through the same event.
  sent(backend::SendType::StickersBuy, "eve", "0xe");
  EXPECT_TRUE(eventNames().empty());
}

// A registration is sent under the subdomain with the full name its check asked about, which
// its send details carry: that very name is added, and taken out again when it is reverted. A
// release or a new key is of a name the user holds, completed as typed: "famous.eth" is itself.
TEST_F(EnsService, ARegistrationAddsTheVeryNameItsRouteCarried) {
  init();
  // Registrations pass their name unchanged, even a bare alice. For the other two kinds a name
  // without a dot gets the suffix, while famous.eth is left as it is.
  const struct {
    backend::SendType type;
    const char* sendName;
    const char* method;
    const char* backendName;
  } cases[] = {
      {backend::SendType::ENSRegister, "famous.eth.mirvok.eth", "ens_add", "famous.eth.mirvok.eth"},
      {backend::SendType::ENSRegister, "alice.mirvok.eth.mirvok.eth", "ens_add",
       "alice.mirvok.eth.mirvok.eth"},
      // Taken as it comes, not completed a second time.
      {backend::SendType::ENSRegister, "alice", "ens_add", "alice"},
      {backend::SendType::ENSSetPubKey, "famous.eth", "ens_add", "famous.eth"},
      {backend::SendType::ENSSetPubKey, "carol", "ens_add", "carol.mirvok.eth"},
      {backend::SendType::ENSRelease, "famous.eth", "ens_remove", "famous.eth"},
      {backend::SendType::ENSRelease, "dave", "ens_remove", "dave.mirvok.eth"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sendName);
    mark();
    // Each send gets its own hash, from 0x1 upwards, so the status below reaches the record of
    // this case and no earlier one.
    const std::string hash = "0x" + std::to_string(++n);
    sent(c.type, c.sendName, hash);
    // Comparing the whole list also proves that the backend was called exactly once.
    EXPECT_EQ(paramsOf(c.method), std::vector<JsonNode>{JsonNode::array({1, c.backendName})});
    const auto announced = recorded<EnsTransactionSentArgs>("ensTransactionSent");
    ASSERT_EQ(announced.size(), 1u);
    // The event names what was sent, not the completed form given to the backend.
    EXPECT_EQ(announced[0]->ensUsername, c.sendName);
    EXPECT_EQ(announced[0]->error, "");
    // The revert is checked for registrations alone; the other kinds end here.
    if (c.type != backend::SendType::ENSRegister) continue;
    // Reverted: the same name leaves the list.
    mark();
    status("Failed", hash);
    EXPECT_EQ(paramsOf("ens_remove"), std::vector<JsonNode>{JsonNode::array({1, c.backendName})});
  }
}

TEST_F(EnsService, AStatusConfirmsOrRevertsThePendingRecord) {
  init();
  sent(backend::SendType::ENSRegister, "bob.mirvok.eth", "0xb0b");
  // Sent on chain 10, so its status has to name that chain as well.
  sent(backend::SendType::ENSRelease, "old.eth", "0x01d", "", 10);
  mark();
  // Three reports that must change nothing: a status that is not final, a hash no record has, and
  // an empty hash.
  status("Pending", "0xb0b");
  status("Success", "0xnone");
  status("Success", "");
  EXPECT_TRUE(eventNames().empty());

  status("Success", "0xb0b");
  auto confirmed = recorded<EnsTransactionResultArgs>("ensTransactionConfirmed");
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0]->txHash, "0xb0b");
  EXPECT_EQ(confirmed[0]->ensUsername, "bob.mirvok.eth");
  EXPECT_EQ(confirmed[0]->transactionType, "RegisterENS");
  EXPECT_EQ(confirmed[0]->chainId, 1);
  EXPECT_EQ(service->getPendingEnsUsernames()[0]->txStatus, "Success");
  // A repeated report is announced again: the record stays after its confirmation and is still
  // found through its hash.
  status("Success", "0xb0b");
  EXPECT_EQ(recorded<EnsTransactionResultArgs>("ensTransactionConfirmed").size(), 2u);

  // A reverted release puts the name back in the backend's list, once.
  mark();
  status("Failed", "0x01d", 10);
  // The second failure gives a second event but no second add, because the undo is done once while
  // the announcement is not.
  status("Failed", "0x01d", 10);
  const auto reverted = recorded<EnsTransactionResultArgs>("ensTransactionReverted");
  ASSERT_EQ(reverted.size(), 2u);
  EXPECT_EQ(reverted[0]->transactionType, "ReleaseENS");
  EXPECT_EQ(reverted[0]->chainId, 10);
  EXPECT_EQ(paramsOf("ens_add"), std::vector<JsonNode>{JsonNode::parse(R"([10,"old.eth"])")});
  EXPECT_EQ(service->getPendingEnsUsernames()[1]->txStatus, "Failed");

  // A reverted registration takes its name out of the backend's list.
  sent(backend::SendType::ENSRegister, "carol.mirvok.eth", "0xc");
  mark();
  status("Failed", "0xc");
  EXPECT_EQ(paramsOf("ens_remove"),
            std::vector<JsonNode>{JsonNode::parse(R"([1,"carol.mirvok.eth"])")});
  // Bob's confirmed registration stays, old.eth is back after its reverted release, and carol's
  // reverted registration is gone.
  EXPECT_EQ(namesOf(service->getAllMyEnsUsernames(false)),
            (Lines{"bob.mirvok.eth@1", "old.eth@10"}));

  // The counts below are of single lines, so what came before is cleared.
  clearConsole();
  // A status outside the known ones is logged by its name, though the hash belongs to a record.
  status("Dropped", "0xb0b");
  EXPECT_EQ(errorLines("unknown status: Dropped").size(), 1u);
  // The hash found on one chain but reported on another names no record.
  status("Success", "0xb0b", 5);
  // The hash leads to the name, but the record's key is made of name and chain. With chain 5 that
  // is bob.mirvok.eth-5, under which nothing is stored.
  EXPECT_EQ(errorLines("unknown key: bob.mirvok.eth-5").size(), 1u);
}

TEST_F(EnsService, ASlotThatCannotReadItsResultStillEmitsItsEvent) {
  // The slots are called directly, with no init and no task. Each gets a different kind of
  // unusable result: an object with an error, text that is no JSON, and JSON that is no object.
  service->onEnsRegisteredAddressFetched(R"({"error":"no registrar"})");
  service->onEnsUsernameDetailsFetched("not json");
  service->onEnsUsernameAvailabilityChecked("[]");
  // One event for each slot, in the order of the calls, so a listener waiting for an answer gets
  // one even when the result is unreadable.
  EXPECT_EQ(eventNames(), (Lines{"ensRegisteredAddressFetched", "ensUsernameDetailsFetched",
                                 "ensUsernameAvailabilityChecked"}));
  const auto registrar = recorded<EnsRegisteredAddressArgs>("ensRegisteredAddressFetched");
  EXPECT_EQ(registrar[0]->registeredAddress, "");
  // The registrar's event carries the error text beside an empty address.
  EXPECT_EQ(registrar[0]->error, "no registrar");
  EXPECT_EQ(errorLines("error: ").size(), 3u);
  // Of the three results only the empty array is valid JSON of the wrong kind, so this message
  // appears once.
  EXPECT_EQ(errorLines("expected response is not a json object").size(), 1u);
}

}  // namespace
}  // namespace services::ens
