// Local pairing over the stand-in, both devices in this process: a profile moves to this device
// from another one's offer and from this device to another, and key stores move between two
// devices of one profile. The rendezvous files stay private and hold no secret in the clear.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/lib_bindings.h"
#include "devices_fixture.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "support/standin_session.h"

namespace services::devices {
namespace {

namespace fs = std::filesystem;
using testing::DevicesTest;
using testing::JsonNode;
using State = LocalPairingState;

fs::path rendezvousFolder() {
  return fs::temp_directory_path() / ("mirvok-standin-pairing-" + std::to_string(::geteuid()));
}

std::vector<fs::path> offerFiles() {
  std::vector<fs::path> out;
  // With an error code the iterator yields an empty listing when the folder does not exist yet;
  // without it, the constructor would throw.
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(rendezvousFolder(), ignored))
    out.push_back(entry.path());
  return out;
}

unsigned modeOf(const fs::path& path) {
  struct stat info {};
  // The mask keeps the permission bits and drops the file type, so a folder and a file compare as
  // plain 0700 and 0600. A path that cannot be examined gives 0, which matches neither.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

std::string contentOf(const fs::path& path) {
  // Binary mode keeps the bytes as they are on disk, so the search for secrets sees the real
  // content.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PairingFlow : public DevicesTest {
 protected:
  // A profile made on another device (its own data folder), logged out again; gives its key uid.
  std::string otherDeviceProfile(const fs::path& folder, const std::string& hashedPassword) {
    // Talks to the library directly, so the caller passes the password already hashed, unlike
    // logInProfile, which takes it plain.
    const JsonNode create = {{"rootDataDir", folder.string() + "/"},
                             {"password", hashedPassword},
                             {"displayName", "bob"},
                             {"kdfIterations", 256000}};
    backend::takeLibraryText(CreateAccountAndLogin(create.dump().c_str()));
    // Collected before Logout(), so a signal raised by the logout cannot mix with that of the
    // login. Any count other than one gives an empty key uid, which the callers catch with an
    // assertion.
    const auto received = signals();
    backend::takeLibraryText(Logout());
    if (received.size() != 1) return {};
    return received[0]["event"]["account"]["key-uid"].get<std::string>();
  }

  // Neither the log, nor the recorder, nor any rendezvous file holds one of these texts.
  void expectNowhere(const std::vector<std::string>& secrets) {
    const std::string log = consoleText();
    const std::string recorded = calls().dump();
    for (const auto& secret : secrets) {
      // An empty text is found at position 0 of any string, so it would make each search below
      // report a leak.
      ASSERT_FALSE(secret.empty());
      EXPECT_EQ(log.find(secret), std::string::npos) << "in the log";
      EXPECT_EQ(recorded.find(secret), std::string::npos) << "in the recorder";
      for (const auto& file : offerFiles())
        EXPECT_EQ(contentOf(file).find(secret), std::string::npos) << file;
    }
  }
};

TEST_F(PairingFlow, ThisDeviceBootstrapsFromAnotherDevicesOffer) {
  const fs::path other = makeDataFolder();
  const std::string hashed = global::hashPassword("bob's password");
  const std::string keyUid = otherDeviceProfile(other, hashed);
  ASSERT_FALSE(keyUid.empty());
  // Other offers may already lie in the shared folder, so the checks below compare with this count
  // and do not expect an absolute number.
  const std::size_t before = offerFiles().size();
  const std::string connectionString = backend::takeLibraryText(
      standin_offer_pairing(other.c_str(), keyUid.c_str(), hashed.c_str()));
  ASSERT_TRUE(connectionString.starts_with("cs2:")) << connectionString;
  EXPECT_EQ(service->validateConnectionString(connectionString), "");

  // The offer waits in a private file that holds nothing readable.
  EXPECT_EQ(modeOf(rendezvousFolder()), 0700u);
  ASSERT_EQ(offerFiles().size(), before + 1);
  for (const auto& file : offerFiles()) EXPECT_EQ(modeOf(file), 0600u) << file;
  // Searched now, while the offer file still exists. The search after the transfer covers the
  // password hash alone, no longer the key uid.
  expectNowhere({hashed, keyUid});

  service->inputConnectionStringForBootstrapping(connectionString);
  feedSignalsThenTaskResults();
  std::vector<State> expected(7, State::Transferring);
  expected.push_back(State::Finished);
  EXPECT_EQ(statesSeen, expected);
  const auto& status = *service->localPairingStatus();
  EXPECT_EQ(status.error, "");
  EXPECT_EQ(status.account.keyUid, keyUid);
  EXPECT_EQ(status.account.name, "bob");
  EXPECT_EQ(status.password, hashed);
  EXPECT_FALSE(status.installation->id.empty());
  // The recorder holds a fingerprint in place of the connection string, so the expected value has
  // to be fingerprinted too.
  EXPECT_EQ(arguments("InputConnectionStringForBootstrapping", 0).at(0),
            test_support::secretFingerprint(connectionString));

  // The profile is now one of this device's, under this device's installation.
  const auto opened = accountsService->openedAccounts();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].keyUid, keyUid);
  // Back to the earlier count: taking the offer removed its file, which is why the second attempt
  // below finds no device.
  EXPECT_EQ(offerFiles().size(), before);
  expectNowhere({hashed});

  // An offer is taken once.
  service->inputConnectionStringForBootstrapping(connectionString);
  feedSignalsThenTaskResults();
  EXPECT_EQ(service->localPairingStatus()->state, State::Error);
  EXPECT_EQ(service->localPairingStatus()->error, "no device offers this connection string");
}

// A profile received by pairing is one of this device's stored profiles in the same run: the
// accounts service lists it though it had listed the profiles before.
TEST_F(PairingFlow, AReceivedProfileJoinsTheListedProfilesAtOnce) {
  // The first profile is there so that the service has built its list before the transfer. A list
  // kept without renewal would still hold one profile at the end, not two.
  logInProfile("alice's password");
  backend::takeLibraryText(Logout());
  ASSERT_EQ(accountsService->openedAccounts().size(), 1u);  // listed, and kept

  const fs::path other = makeDataFolder();
  const std::string hashed = global::hashPassword("bob's password");
  const std::string keyUid = otherDeviceProfile(other, hashed);
  ASSERT_FALSE(keyUid.empty());
  const std::string connectionString = backend::takeLibraryText(
      standin_offer_pairing(other.c_str(), keyUid.c_str(), hashed.c_str()));
  service->inputConnectionStringForBootstrapping(connectionString);
  feedSignalsThenTaskResults();
  ASSERT_EQ(service->localPairingStatus()->state, State::Finished);

  const auto opened = accountsService->openedAccounts();
  ASSERT_EQ(opened.size(), 2u);
  // Searched by key uid, so the test does not depend on the order of the two profiles.
  EXPECT_TRUE(std::any_of(opened.begin(), opened.end(),
                          [&](const auto& account) { return account.keyUid == keyUid; }));
}

TEST_F(PairingFlow, AnotherDeviceBootstrapsFromThisOne) {
  const std::string keyUid = logInProfile("alice's password");
  const std::string chatKey = "0x" + std::string(64, 'c');
  const std::string connectionString =
      service->generateConnectionStringForBootstrappingAnotherDevice("alice's password", chatKey,
                                                                     true);
  ASSERT_TRUE(connectionString.starts_with("cs2:")) << connectionString;
  EXPECT_EQ(service->localPairingStatus()->mode, LocalPairingMode::Sender);
  // Making the offer creates the status but does not advance it; it moves once the other side acts
  // and signals come in.
  EXPECT_EQ(service->localPairingStatus()->state, State::Idle);
  const JsonNode sent = requestsTo("GetConnectionStringForBootstrappingAnotherDevice").at(0);
  EXPECT_EQ(sent["senderConfig"]["keyUID"], keyUid);
  // The bootstrap sender names the profile's own folder below keystore, while the import further
  // down expects the keystore folder itself.
  EXPECT_EQ(sent["senderConfig"]["keystorePath"], (dataFolder / "keystore" / keyUid).string());
  EXPECT_EQ(sent["senderConfig"]["deviceType"], "linux");
  // The service is given the plain password and must send its hash. The recorder then keeps a
  // fingerprint, so the expected value is hashed first and fingerprinted second.
  EXPECT_EQ(sent["senderConfig"]["password"],
            test_support::secretFingerprint(global::hashPassword("alice's password")));
  EXPECT_EQ(sent["senderConfig"]["chatKey"], test_support::secretFingerprint(chatKey));
  expectNowhere({global::hashPassword("alice's password"), chatKey});

  const fs::path other = makeDataFolder();
  const JsonNode reply = JsonNode::parse(
      backend::takeLibraryText(standin_accept_pairing(connectionString.c_str(), other.c_str())));
  ASSERT_TRUE(reply["error"].is_null()) << reply.dump();
  // Signals are enough on this side: the connection string was returned directly, so no task reply
  // is needed to finish the sender.
  feedSignals();
  ASSERT_FALSE(statesSeen.empty());
  EXPECT_EQ(statesSeen.back(), State::Finished);
  // Together with the check above, this makes Finished both last and unique while leaving the
  // number of earlier steps open.
  EXPECT_EQ(std::count(statesSeen.begin(), statesSeen.end(), State::Finished), 1);
  EXPECT_EQ(service->localPairingStatus()->installation->id, reply["installationId"]);
  EXPECT_TRUE(fs::exists(other / "accounts.json"));
  // The new device is listed, paired.
  service->loadDevices();
  // Drops the events of the pairing, so that index 0 below is the result of loading the devices.
  events.clear();
  deliverTaskResults();
  const auto devices = argsOf<DevicesArgs>(0)->devices;
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(devices[2]->id, reply["installationId"]);
  EXPECT_TRUE(devices[2]->enabled);
}

TEST_F(PairingFlow, KeyStoresMoveBetweenTwoDevicesOfOneProfile) {
  logInProfile("pw");
  auto keypair = std::make_shared<accounts::KeypairDto>();
  keypair->keyUid = "0xseed";
  keypair->keypairType = "seed";
  auto account = std::make_shared<wallet_account::WalletAccountDto>();
  account->address = "0x1";
  account->operable = "fully";
  keypair->accounts.push_back(account);
  // The store keeps this very object. Changing account->operable later therefore changes what the
  // service sees, which is how one store plays both devices.
  walletAccountService->storeKeypair(keypair);

  // The empty list stands for every eligible key pair; the recorded request must name the one it
  // resolves to, 0xseed.
  const auto offered = service->generateConnectionStringForExportingKeypairsKeystores({}, "pw");
  ASSERT_EQ(offered.error, "");
  ASSERT_TRUE(offered.connectionString.starts_with("cs2:")) << offered.connectionString;
  EXPECT_EQ(requestsTo("GetConnectionStringForExportingKeypairsKeystores")
                .at(0)["senderConfig"]["keypairsToExport"],
            JsonNode::array({"0xseed"}));

  // Now as the device that lacks the key store.
  account->operable = "no";
  ASSERT_EQ(service->inputConnectionStringForImportingKeystore({"0xseed"}, offered.connectionString,
                                                               "pw"),
            "");
  feedSignalsThenTaskResults();
  const JsonNode asked =
      JsonNode::parse(arguments("InputConnectionStringForImportingKeypairsKeystores", 1).at(0));
  EXPECT_EQ(asked["receiverConfig"]["keypairsToImport"], JsonNode::array({"0xseed"}));
  EXPECT_EQ(asked["receiverConfig"]["keystorePath"], (dataFolder / "keystore").string());
  EXPECT_EQ(service->localPairingStatus()->transferredKeypairs, std::vector<std::string>{"0xseed"});
  EXPECT_EQ(account->operable, "fully");
  // Looks at the last event, because the steps of the transfer come before it and their number
  // does not matter here.
  ASSERT_EQ(names().back(), std::string_view(wallet_account::importedKeypairs));
  const auto imported = backend::argsAs<wallet_account::KeypairsArgs>(events.back().second);
  EXPECT_EQ(imported->error, "");
  ASSERT_EQ(imported->keypairs.size(), 1u);
  // Compares pointers: the event has to carry the stored key pair itself, so a listener sees the
  // updated operability.
  EXPECT_EQ(imported->keypairs[0], keypair);
}

}  // namespace
}  // namespace services::devices
