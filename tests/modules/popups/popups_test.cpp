// The authentication and signing popups over the fake bridge, the backend stand-in (a logged-in
// profile with its wallet account store) and the card stand-in: the password checks, the card's
// export and signature, the signature texts, and that released popups leave no handler.
#include <gtest/gtest.h>

#include <variant>

#include "card_module_fixture.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "modules/authentication/module.h"
#include "modules/signing/module.h"
#include "services/quenlet_v2/event_args.h"
#include "services/transaction/service.h"

namespace modules::quenlet_management::testing {
namespace {

using services::quenlet_v2::QuenletKeyPair;
constexpr const char* kHash = "0x1111111111111111111111111111111111111111111111111111111111111111";

// Adds a transaction service to the card fixture, builds either popup on the fixture's bus, and
// reads each view's signals separately so that two popups can live in one test.
class Popups : public CardModuleTest {
 protected:
  static void SetUpTestSuite() {
    CardModuleTest::SetUpTestSuite();
    // The base suite has built its own classes by now; these are the two popup views on top of
    // them.
    static const dispatch::ClassInfo* const classes[] = {&authentication::View::staticClassInfo(),
                                                         &signing::View::staticClassInfo()};
    static const bool built = (dispatch::buildMetaObjects(classes), true);
    (void)built;
  }
  void SetUp() override {
    CardModuleTest::SetUp();
    transactions = services::transaction::newService(bus, pool, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Goes before the base teardown because it was created with the base fixture's bus and pool.
    transactions->release();
    CardModuleTest::TearDown();
  }

  // Fills in the services the popups get here; a test can clear a member of the returned copy to
  // try a popup without that service.
  modules::shared::Services popupServices() const {
    modules::shared::Services services;
    services.events = bus;
    services.accountsService = accountsService;
    services.walletAccountService = service;
    services.transactionService = transactions;
    services.quenletServiceV2 = cardService;
    return services;
  }
  std::unique_ptr<authentication::Module> authenticationPopup() {
    return authentication::newAuthenticationModule(owner, popupServices());
  }
  std::unique_ptr<signing::Module> signingPopup() {
    return signing::newSigningModule(owner, popupServices());
  }
  // The view's signals since the last call for it, as "name" or "name: argument, argument".
  Strings signalsOf(const dispatch::QObjectBase& view) {
    // The record holds the calls of every object, so each view needs its own position in it.
    const auto calls = services::testing::fake().callsTo("dos_qobject_signal_emit");
    Strings out;
    // A view that was not read before starts at 0, so its first read returns everything it has
    // emitted so far. Tests therefore call this once and drop the result before the step they want
    // to observe.
    std::size_t& seen = seen_[view.vptr()];
    for (std::size_t i = seen; i < calls.size(); ++i) {
      const auto& call = calls[i];
      if (std::get<const void*>(call.args[0]) != view.vptr()) continue;
      std::string line = std::get<std::string>(call.args[1]);
      for (std::size_t a = 4; a < call.args.size(); ++a) {
        line += a == 4 ? ": " : ", ";
        // Only string arguments are written out; another type would leave an empty place after its
        // separator.
        if (const auto* text = std::get_if<std::string>(&call.args[a])) line += *text;
      }
      out.push_back(line);
    }
    seen = calls.size();
    return out;
  }
  // Pumps until the view emitted a signal starting with `prefix` (ten rounds at most).
  std::string pumpFor(const dispatch::QObjectBase& view, const std::string& prefix) {
    // The work runs on the pool, so the answer may need several rounds. Signals read before the
    // match, and those after it in the same round, are consumed and will not show up in a later
    // signalsOf().
    for (int round = 0; round < 10; ++round) {
      pump();
      for (const auto& line : signalsOf(view))
        if (line.starts_with(prefix)) return line;
    }
    // Matches none of the expected prefixes, so the caller's check fails and prints this text.
    return "<none>";
  }
  // Puts a finished export on the bus directly, without a card, so a test can choose key lists and
  // errors freely.
  void emitExport(const std::vector<QuenletKeyPair>& keys, const std::string& error = {}) {
    auto args = std::make_shared<services::quenlet_v2::QuenletExportedPublicKeysArgs>();
    args->exportedPublicKeys.keys = keys;
    args->error = error;
    bus->emit("quenletExportPublicKeysFinished", args);
  }
  // The counterpart for signing; r, s and v are passed on as given, which lets a test send odd
  // lengths and prefixes.
  void emitSign(const std::string& r, const std::string& s, std::int64_t v,
                const std::string& error = {}) {
    auto args = std::make_shared<services::quenlet_v2::QuenletSignatureArgs>();
    args->signature = {r, s, v};
    args->error = error;
    bus->emit("quenletSignFinished", args);
  }

  std::shared_ptr<services::transaction::Service> transactions;

 private:
  std::map<const void*, std::size_t> seen_;
};

TEST_F(Popups, PasswordsAreCheckedByTheBackend) {
  auto auth = authenticationPopup();
  auto sign = signingPopup();
  EXPECT_TRUE(auth->verifyPassword(services::wallet_account::testing::kPassword));
  EXPECT_FALSE(auth->verifyPassword("not it"));
  EXPECT_TRUE(sign->verifyPassword(services::wallet_account::testing::kPassword));
  EXPECT_FALSE(sign->verifyPassword(""));
}

TEST_F(Popups, TheExportRequestAndItsAnswers) {
  insertEmptyCard();
  auto auth = authenticationPopup();
  // The first request below passes an empty key uid and is expected to go out with this one, the
  // logged-in profile's.
  global::userProfileInstance()->keyUid = keyUid;
  // Drops the requests made while the card was inserted, so the two counted below come from the
  // export calls.
  takeCardRequests();
  auth->startQuenletAuthentication("", kPin, true);
  auth->startQuenletAuthentication("0xother", kPin, false);
  std::vector<std::pair<std::string, Json>> requests;
  // The requests may arrive in different rounds; collecting stops at two, or after ten rounds, and
  // the size check then reports what is missing.
  for (int round = 0; round < 10 && requests.size() < 2; ++round) {
    pump();
    for (auto& request : takeCardRequests()) requests.push_back(std::move(request));
  }
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].first, "ExportPublicKey");
  // Compares the names together with their order, so a member that is added, dropped or moved in
  // the request fails here.
  Strings members;
  for (auto it = requests[0].second.begin(); it != requests[0].second.end(); ++it)
    members.push_back(it.key());
  EXPECT_EQ(members, (Strings{"keyUid", "paths", "exportPrivate", "exportMasterAddr", "pin",
                              "storageFilePath", "logEnabled", "logFilePath"}));
  EXPECT_EQ(requests[0].second["keyUid"], keyUid);
  // The flag true asks for two paths, false for the first one alone, as the second request shows.
  EXPECT_EQ(requests[0].second["paths"], (Json{"m/43'/60'/1581'/1'/0", "m/43'/60'/1581'/0'/0"}));
  EXPECT_EQ(requests[0].second["exportPrivate"], true);
  EXPECT_EQ(requests[0].second["exportMasterAddr"], false);
  EXPECT_EQ(requests[1].second["keyUid"], "0xother");
  EXPECT_EQ(requests[1].second["paths"], (Json{"m/43'/60'/1581'/1'/0"}));

  signalsOf(auth->view());
  // One key gives its public key and an empty second argument. With two keys the second argument
  // is the private key of the second one. An empty list is an error, and an error text wins even
  // when a key came along.
  emitExport({{"0xa1", "0x04enc", "0xencpriv"}});
  emitExport({{"0xa1", "0x04enc", "0xencpriv"}, {"0xa2", "0x04chat", "0xchatpriv"}});
  emitExport({});
  emitExport({{"0xa1", "0x04enc", "0xencpriv"}}, "wrong pin");
  EXPECT_EQ(signalsOf(auth->view()),
            (Strings{"quenletAuthSuccess: 0x04enc, ", "quenletAuthSuccess: 0x04enc, 0xchatpriv",
                     "quenletAuthError: failed to export keys from the quenlet",
                     "quenletAuthError: wrong pin"}));
  // Of the four answers, just the empty list logs this line.
  EXPECT_EQ(errorLines("expected at least 1 key, got 0").size(), 1u);
  // Private keys and the PIN must not turn up in what was logged.
  EXPECT_EQ(linesWithSecrets({"0xchatpriv", "0xencpriv", kPin}), Strings{});
}

TEST_F(Popups, TheCardExportsTheProfilesKeys) {
  const std::string phrase = newPhrase();
  insertLoadedCard(phrase);
  auto auth = authenticationPopup();
  signalsOf(auth->view());
  // The key uid has to be the one derived from the phrase on the card, here passed explicitly
  // instead of left empty.
  auth->startQuenletAuthentication(keyUidOf(phrase), kPin, true);
  const std::string success = pumpFor(auth->view(), "quenletAuth");
  // Derived independently from the same phrase, so the check covers the real key and not merely
  // its shape; for the private key, the leading 0x is enough.
  const std::string encryption = derivedOf(phrase, "m/43'/60'/1581'/1'/0")["publicKey"];
  EXPECT_TRUE(success.starts_with("quenletAuthSuccess: " + encryption + ", 0x")) << success;
  EXPECT_EQ(auth->view().getQuenletState(), "authorized");
}

TEST_F(Popups, KeyPairsAndCardStates) {
  // Runs the same checks on both popups through their shared view type; the lambdas hide which
  // module is behind it.
  for (int popup = 0; popup < 2; ++popup) {
    std::unique_ptr<dispatch::ModuleInterface> module;
    shared::PopupView* view = nullptr;
    std::function<void(const std::string&)> build;
    std::function<bool(const std::string&)> migrated;
    if (popup == 0) {
      auto auth = authenticationPopup();
      view = &auth->view();
      // Captures the raw pointer, which stays valid after the unique_ptr is moved into module
      // below, because the move changes the owner and not the object.
      build = [m = auth.get()](const std::string& k) { m->buildKeyPairForProcessing(k); };
      migrated = [m = auth.get()](const std::string& k) {
        return m->isKeypairMigratedToColdWallet(k);
      };
      module = std::move(auth);
    } else {
      auto sign = signingPopup();
      view = &sign->view();
      build = [m = sign.get()](const std::string& k) { m->buildKeyPairForProcessing(k); };
      migrated = [m = sign.get()](const std::string& k) {
        return m->isKeypairMigratedToColdWallet(k);
      };
      EXPECT_EQ(sign->getAccountNameByAddress("0x0000000000000000000000000000000000000001"), "");
      EXPECT_FALSE(sign->getAccountNameByAddress(walletAddress).empty());
      // A signer's address as a dApp may write it, checksummed, names the same account.
      std::string upper = walletAddress;
      // Starts at 2 to keep the "0x" prefix in lower case: 0xab becomes 0xAB.
      for (std::size_t i = 2; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(upper[i]));
      EXPECT_EQ(sign->getAccountNameByAddress(upper), sign->getAccountNameByAddress(walletAddress));
      module = std::move(sign);
    }
    signalsOf(*view);
    // An unknown key uid changes nothing: no signal, and the variant stays null.
    build("0xunknown");
    EXPECT_EQ(signalsOf(*view), Strings{});
    EXPECT_TRUE(view->getKeyPairForProcessingVariant().isNull());
    build(keyUid);
    // Building the same key pair again emits again, so the signal follows each build and not a
    // difference in value.
    build(keyUid);
    EXPECT_EQ(signalsOf(*view),
              (Strings{"keyPairForProcessingChanged", "keyPairForProcessingChanged"}));
    ASSERT_TRUE(view->hasKeyPair());
    EXPECT_EQ(view->keyPair()->getKeyUid(), keyUid);
    EXPECT_FALSE(migrated(keyUid));
    EXPECT_FALSE(migrated("0xunknown"));

    auto event = std::make_shared<services::quenlet_v2::QuenletEventArg>();
    event->quenletEvent.stateString = services::quenlet_v2::QuenletLibraryState::Ready;
    event->quenletEvent.quenletStatus.remainingAttemptsPIN = 3;
    bus->emit("quenletStateUpdated", event);
    // The repeated event brings no signal because neither value differs. Ready with 3 attempts
    // gives one signal each, the repeat none, and 2 attempts one more, which makes the three
    // expected below.
    bus->emit("quenletStateUpdated", event);
    event->quenletEvent.quenletStatus.remainingAttemptsPIN = 2;
    bus->emit("quenletStateUpdated", event);
    EXPECT_EQ(signalsOf(*view), (Strings{"quenletStateChanged", "remainingPinAttemptsChanged",
                                         "remainingPinAttemptsChanged"}));
    EXPECT_EQ(view->getQuenletState(), "ready");
    EXPECT_EQ(view->getRemainingPinAttempts(), 2);
    // Takes this popup's handlers off the bus before the next pass builds the other one.
    module->release();
  }
}

TEST_F(Popups, ThePasswordPathSendsOnlyTheHash) {
  auto sign = signingPopup();
  mark();
  const std::string signature =
      sign->signMessage(walletAddress, services::wallet_account::testing::kPassword, kHash);
  // 132 characters are "0x" plus 130 hex digits, or 65 bytes: 32 for r, 32 for s and one for v,
  // which must be 1b or 1c (27 or 28).
  ASSERT_EQ(signature.size(), 132u) << signature;
  EXPECT_TRUE(signature.ends_with("1b") || signature.ends_with("1c")) << signature;
  const auto params = paramsOf("wallet_signMessage");
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0][0], kHash);
  EXPECT_EQ(params[0][1], walletAddress);
  // The recorded parameter is a fingerprint of the secret, so the expected value is the
  // fingerprint of the hashed password; sending the plain password would not match.
  EXPECT_EQ(params[0][2], test_support::secretFingerprint(
                              global::hashPassword(services::wallet_account::testing::kPassword)));
  // A refused password gives an empty signature, with one log line from the popup's side and one
  // from the backend call.
  EXPECT_EQ(sign->signMessage(walletAddress, "wrong", kHash), "");
  EXPECT_EQ(errorLines("signMessage failed                ").size(), 1u);
  EXPECT_EQ(errorLines("mirvok-core - wallet_signMessage failed").size(), 1u);

  // Without a transaction service there is nothing to sign with.
  modules::shared::Services withoutTransactions = popupServices();
  // Changes the local copy; the fixture's service stays for its own teardown.
  withoutTransactions.transactionService = nullptr;
  auto bare = signing::newSigningModule(owner, withoutTransactions);
  EXPECT_EQ(bare->signMessage(walletAddress, services::wallet_account::testing::kPassword, kHash),
            "");
}

TEST_F(Popups, CardSignatures) {
  auto sign = signingPopup();
  const std::string r(64, 'a');
  const std::string s(64, 'b');
  signalsOf(sign->view());
  // v of 0 and 27 both end in 1b, and v of 1 in 1c. A "0x" on r is not doubled. An r of 63 digits
  // makes 131 characters instead of 132 and is refused, and an error text is passed on even though
  // r and s are complete.
  emitSign(r, s, 0);
  emitSign(r, s, 27);
  emitSign("0x" + r, s, 1);
  emitSign(r.substr(1), s, 0);
  emitSign(r, s, 0, "wrong pin");
  EXPECT_EQ(
      signalsOf(sign->view()),
      (Strings{"quenletSignSuccess: 0x" + r + s + "1b", "quenletSignSuccess: 0x" + r + s + "1b",
               "quenletSignSuccess: 0x" + r + s + "1c",
               "quenletSignError: unexpected signature length from signMessage",
               "quenletSignError: wrong pin"}));
  EXPECT_EQ(errorLines("unexpected signature length from signMessage").size(), 1u);
  EXPECT_EQ(errorLines("quenlet sign error").size(), 1u);

  // The card itself signs the hash at the account's path.
  const std::string phrase = newPhrase();
  insertLoadedCard(phrase);
  // Clears the requests from inserting the card, so that the first one read below is the signing
  // request.
  takeCardRequests();
  sign->startQuenletSigning(keyUidOf(phrase), kPin, kHash, "m/44'/60'/0'/0/0");
  const std::string answer = pumpFor(sign->view(), "quenletSign");
  ASSERT_TRUE(answer.starts_with("quenletSignSuccess: 0x")) << answer;
  // The same 132 characters as on the password path, after the signal's name and separator.
  EXPECT_EQ(answer.size(), std::string("quenletSignSuccess: ").size() + 132);
  const auto requests = takeCardRequests();
  ASSERT_FALSE(requests.empty());
  Strings members;
  for (auto it = requests[0].second.begin(); it != requests[0].second.end(); ++it)
    members.push_back(it.key());
  EXPECT_EQ(members, (Strings{"keyUid", "pin", "txHash", "path", "storageFilePath", "logEnabled",
                              "logFilePath"}));
}

TEST_F(Popups, ReleasedPopupsLeaveNoHandler) {
  // Taken before any popup exists, since services on the same bus may hold handlers of their own.
  const std::size_t state = bus->handlerCount("quenletStateUpdated");
  const std::size_t exported = bus->handlerCount("quenletExportPublicKeysFinished");
  const std::size_t signed_ = bus->handlerCount("quenletSignFinished");
  for (int round = 0; round < 3; ++round) {
    auto auth = authenticationPopup();
    auto sign = signingPopup();
    // One handler per popup. Expecting the same +2 in each round also shows that the round before
    // left nothing behind.
    EXPECT_EQ(bus->handlerCount("quenletStateUpdated"), state + 2);
    auth->release();
    sign->release();
  }
  EXPECT_EQ(bus->handlerCount("quenletStateUpdated"), state);
  EXPECT_EQ(bus->handlerCount("quenletExportPublicKeysFinished"), exported);
  EXPECT_EQ(bus->handlerCount("quenletSignFinished"), signed_);
  // With both popups released, a failed export must reach no one who would log it.
  emitExport({});
  EXPECT_EQ(errorLines("exporting public keys error").size(), 0u);
}

}  // namespace
}  // namespace modules::quenlet_management::testing
