// The stand-in's local pairing: the connection string's form, the rendezvous folder and files
// (private, sealed, removed once taken), and the refusals.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "standin_fixture.h"

namespace standin_test {
namespace {

namespace fs = std::filesystem;

// Gives each test a TMPDIR of its own and puts the caller's value back afterwards, so the
// rendezvous folder a test inspects holds only what that test offered.
class StandinPairing : public StandinTest {
 protected:
  void SetUp() override {
    StandinTest::SetUp();
    // A temporary directory of this test's own, so its rendezvous folder is too.
    tmp = makeFolder().parent_path() / "tmp";
    fs::create_directories(tmp);
    // The value is copied into a string before setenv runs, because the pointer getenv returns may
    // not survive a change to the variable.
    const char* old = ::getenv("TMPDIR");
    oldTmp = old != nullptr ? old : "";
    hadTmp = old != nullptr;
    ::setenv("TMPDIR", tmp.c_str(), 1);
  }
  void TearDown() override {
    // An unset TMPDIR and an empty one are different states, and oldTmp is empty for both, so
    // hadTmp decides between restoring and unsetting.
    if (hadTmp) {
      ::setenv("TMPDIR", oldTmp.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    StandinTest::TearDown();
  }

  fs::path rendezvous() const {
    return tmp / ("mirvok-standin-pairing-" + std::to_string(::geteuid()));
  }

  // A profile in `folder`, logged out again; gives its key uid.
  std::string profileIn(const fs::path& folder, const std::string& password) {
    const Json create = {{"rootDataDir", folder.string() + "/"}, {"password", password}};
    take(CreateAccountAndLogin(create.dump().c_str()));
    // Collecting the signals also empties the queue, so this login does not turn up among the
    // pairing steps a test checks later.
    const auto received = signals();
    take(Logout());
    return received.at(0)["event"]["account"]["key-uid"].get<std::string>();
  }

  // Returns the raw text, since success gives a bare connection string and failure a JSON error.
  // Callers that expect a refusal parse the reply themselves.
  std::string offer(const fs::path& folder, const std::string& keyUid,
                    const std::string& password) {
    return take(standin_offer_pairing(folder.c_str(), keyUid.c_str(), password.c_str()));
  }

  fs::path tmp;
  std::string oldTmp;
  bool hadTmp = false;
};

TEST_F(StandinPairing, AnOfferIsAPrivateSealedFileTakenOnce) {
  const fs::path other = makeFolder();
  const std::string keyUid = profileIn(other, "0xsecret-hash");
  EXPECT_TRUE(offer(other, keyUid, "0xwrong").find("error") != std::string::npos);
  const std::string connectionString = offer(other, keyUid, "0xsecret-hash");
  // Four characters for the prefix "cs2:" and 32 lowercase hex digits, 36 in all.
  ASSERT_EQ(connectionString.size(), 4u + 32u) << connectionString;
  EXPECT_EQ(take(ValidateConnectionString(connectionString.c_str())), "");
  // Each entry breaks the form in its own way: nothing at all, no digits, 4 digits instead of 32,
  // another prefix, uppercase digits.
  for (const char* bad : {"", "cs2:", "cs2:0123", "cs1:0123456789abcdef0123456789abcdef",
                          "cs2:0123456789ABCDEF0123456789ABCDEF"})
    EXPECT_EQ(take(ValidateConnectionString(bad)), "invalid connection string") << bad;

  // lstat does not follow links, so a link in the folder's place would be seen as itself. The mask
  // 0777 drops the file type bits from st_mode.
  struct stat info {};
  ASSERT_EQ(::lstat(rendezvous().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(rendezvous())) files.push_back(entry.path());
  // Exactly one file also shows that the earlier offer with the wrong password left nothing
  // behind.
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(::lstat(files[0].c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The file's name does not give the string away.
  EXPECT_EQ(files[0].filename().string().find(connectionString.substr(4)), std::string::npos);

  // This device takes it into its own folder.
  const Json config = {
      {"receiverConfig", {{"createAccount", {{"rootDataDir", dataFolder.string()}}}}},
      {"clientConfig", Json::object()}};
  const Json reply = takeJson(
      InputConnectionStringForBootstrapping(connectionString.c_str(), config.dump().c_str()));
  ASSERT_TRUE(reply["error"].is_null()) << reply.dump();
  EXPECT_EQ(reply["installationId"].get<std::string>().size(), 36u);
  // Only the file goes. The folder has to stay, as is_empty throws on a missing path.
  EXPECT_TRUE(fs::is_empty(rendezvous()));
  std::vector<std::string> steps;
  for (const auto& signal : signals()) steps.push_back(signal["event"]["type"]);
  // Compared as a list because order and repeats matter: transfer-success and process-success each
  // come twice.
  EXPECT_EQ(steps,
            (std::vector<std::string>{"connection-success", "transfer-success", "received-account",
                                      "process-success", "transfer-success",
                                      "received-installation", "process-success"}));
  EXPECT_EQ(initialize()["accounts"].size(), 1u);
  // The profile came with its key pair and accounts.
  const Json login = {{"keyUid", keyUid}, {"password", "0xsecret-hash"}};
  take(LoginAccount(login.dump().c_str()));
  ASSERT_EQ(signals().size(), 1u);
  const Json keypairs = call("accounts_getKeypairs")["result"];
  ASSERT_EQ(keypairs.size(), 1u);
  EXPECT_EQ(keypairs[0]["key-uid"], keyUid);
  EXPECT_EQ(keypairs[0]["accounts"].size(), 2u);

  // The string is still well formed, so this refusal comes from the offer being used up.
  const Json again = takeJson(
      InputConnectionStringForBootstrapping(connectionString.c_str(), config.dump().c_str()));
  EXPECT_EQ(again["error"], "no device offers this connection string");
}

TEST_F(StandinPairing, AFolderOthersCanEnterIsRefused) {
  const fs::path other = makeFolder();
  const std::string keyUid = profileIn(other, "0xpw");
  fs::create_directory(rendezvous());
  // Replaces the mode outright with 0750 (0700 + 0040 + 0010), whatever the umask left. Access for
  // the group alone is enough to be refused.
  fs::permissions(rendezvous(),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                  fs::perm_options::replace);
  EXPECT_EQ(takeJson(standin_offer_pairing(other.c_str(), keyUid.c_str(), "0xpw"))["error"],
            "the pairing folder is not private");
  // Removes only an empty directory and throws otherwise, so a refused offer must not have written
  // into it.
  fs::remove(rendezvous());
  // A link in its place is refused too.
  fs::create_directory_symlink(other, rendezvous());
  EXPECT_EQ(takeJson(standin_offer_pairing(other.c_str(), keyUid.c_str(), "0xpw"))["error"],
            "the pairing folder is not private");
  // Removes the link itself and leaves the profile folder it points to.
  fs::remove(rendezvous());
}

TEST_F(StandinPairing, AResetWithdrawsTheOffers) {
  const fs::path other = makeFolder();
  const std::string keyUid = profileIn(other, "0xpw");
  // Two offers, so that a reset which withdrew only one would fail the test.
  offer(other, keyUid, "0xpw");
  offer(other, keyUid, "0xpw");
  EXPECT_FALSE(fs::is_empty(rendezvous()));
  standin_reset();
  EXPECT_TRUE(fs::is_empty(rendezvous()));
}

}  // namespace
}  // namespace standin_test
