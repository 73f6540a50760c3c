// The wallet account service's key-pair store: the records it keeps are the ones it was given,
// and making key pairs operable either changes them all and says so, or stops at the first
// unknown one without a word.
#include "services/wallet_account/service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "service_fixture.h"
#include "services/wallet_account/event_args.h"

namespace services::wallet_account {
namespace {

using KeypairPtr = Service::KeypairPtr;

// Makes one account per entry of operability, so {"no", "partially"} under "0xa" gives the
// accounts "0xa-0" and "0xa-1", and an empty list gives a key pair without accounts.
KeypairPtr keypair(const std::string& keyUid, std::vector<std::string> operability) {
  auto out = std::make_shared<accounts::KeypairDto>();
  out->keyUid = keyUid;
  out->keypairType = "seed";
  for (std::size_t i = 0; i < operability.size(); ++i) {
    auto account = std::make_shared<WalletAccountDto>();
    account->address = keyUid + "-" + std::to_string(i);
    account->keyUid = keyUid;
    account->operable = operability[i];
    out->accounts.push_back(account);
  }
  return out;
}

class WalletAccountStore : public testing::ServiceTest {
 protected:
  // Runs once, ahead of the first SetUp, so the class is declared before any test creates a
  // service.
  static void SetUpTestSuite() { declare(Service::staticClassInfo()); }

  void SetUp() override {
    // The base goes first, since the service is built below from the bus and pool that this class
    // does not set up itself.
    ServiceTest::SetUp();
    record({kImportedKeypairs});
    service = newService(bus, pool, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Reverse of SetUp: the service is released while what the base provides is still there.
    service->release();
    ServiceTest::TearDown();
  }

  std::shared_ptr<Service> service;
};

TEST_F(WalletAccountStore, KeepsTheRecordsItIsGivenOncePerKeyUid) {
  const auto a = keypair("0xa", {"no"});
  const auto b = keypair("0xb", {"fully"});
  service->storeKeypair(b);
  service->storeKeypair(a);
  // Same keyUid but different content: had it replaced the first record, the comparison below
  // would fail, since shared pointers compare by identity and not by value.
  service->storeKeypair(keypair("0xa", {"fully", "fully"}));
  service->storeKeypair(keypair("", {}));
  EXPECT_THAT(service->getKeypairsFromLocalStore(), ::testing::UnorderedElementsAre(a, b));
  EXPECT_EQ(service->getKeypairByKeyUidFromLocalStore("0xa"), a);
  EXPECT_EQ(service->getKeypairByKeyUidFromLocalStore("0xc"), nullptr);
  EXPECT_EQ(errorLines("trying to store an already existing keypair").size(), 1u);
  EXPECT_EQ(errorLines("trying to store a keypair with empty keyUid").size(), 1u);
  // A lookup hands out the stored record itself.
  service->getKeypairByKeyUidFromLocalStore("0xa")->name = "renamed";
  EXPECT_EQ(a->name, "renamed");
}

TEST_F(WalletAccountStore, OperabilityOfEveryListedKeypairOrNoEvent) {
  const auto a = keypair("0xa", {"no", "partially"});
  const auto c = keypair("0xc", {"no"});
  service->storeKeypair(a);
  service->storeKeypair(c);

  // The list is worked through in order: "0xa" is changed, "0xb" is unknown and ends the run, so
  // "0xc" is never reached although it is stored.
  service->updateKeypairOperabilityInLocalStoreAndNotify({"0xa", "0xb", "0xc"});
  EXPECT_EQ(a->accounts[0]->operable, "fully");
  EXPECT_EQ(a->accounts[1]->operable, "fully");
  EXPECT_EQ(c->accounts[0]->operable, "no");
  EXPECT_TRUE(events.empty());
  const auto lines = errorLines("there is no known keypair");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("keyUid=0xb"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("procName=updateKeypairOperabilityInLocalStoreAndNotify"),
            std::string::npos);

  service->updateKeypairOperabilityInLocalStoreAndNotify({});
  EXPECT_TRUE(events.empty());

  // The order is the reverse of storing, and the event's key pairs have to follow the request.
  // "0xa" is already fully operable from the first call and is listed all the same.
  service->updateKeypairOperabilityInLocalStoreAndNotify({"0xc", "0xa"});
  ASSERT_EQ(events.size(), 1u);
  auto args = backend::argsAs<KeypairsArgs>(events[0].second);
  EXPECT_EQ(args->keypairs, (std::vector<KeypairPtr>{c, a}));
  EXPECT_EQ(args->error, "");
  EXPECT_EQ(c->accounts[0]->operable, "fully");
}

}  // namespace
}  // namespace services::wallet_account
