/*
 * Turns the ENS service's events and the screen's requests into row changes in the view's model
 * and signals to QML. Loading fills the list; after that, sent, confirmed and reverted
 * transactions add, flag or remove rows, matched by chain id and the name ensTransactionName
 * gives. A release loses its row when sent and regains it when reverted, while a registration or
 * key change may add a pending row that a confirmation settles. The latest availability answer is
 * kept between calls because connecting a name depends on it.
 */
#include "modules/main/profile_section/ens_usernames/module.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "core/logging/log.h"
#include "core/logging/values.h"
#include "global/text_helpers.h"
#include "services/contacts/ens.h"
#include "services/ens/service.h"
#include "services/network/network_item.h"

namespace modules::main::profile_section::ens_usernames {

namespace topics = core::logging::topics;
using services::ens::ensTransactionName;

namespace {

// Compared exactly with the kind an event carries; a sent kind equal to none of the three ends in
// applySent's error branch.
constexpr std::string_view kRegister = "RegisterENS";
constexpr std::string_view kSetPubKey = "SetPubKey";
constexpr std::string_view kRelease = "ReleaseENS";

// The whole text as a decimal floating-point number; none for anything else.
std::optional<double> decimalNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and stops at the first character that does not fit, so "12.5" is
  // read whole while "12,5" stops at the comma and gives none. Leading spaces and a plus sign are
  // refused too.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

Module::Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), controller_(*this, services) {}

void Module::load() {
  // The event handlers are registered before the view starts loading, so an event arriving
  // meanwhile is not missed.
  controller_.init();
  const auto network = controller_.getAppNetwork();
  // Without an application network the base is empty and the links are just "/tx" and "/address".
  const std::string explorer = network ? network->blockExplorerURL() : std::string();
  view_->load(explorer + "/tx", explorer + "/address");
}

void Module::viewDidLoad() {
  auto& model = view_->model();
  // Confirmed names go in first: addItem skips a pair already present, so a name in both lists
  // keeps its confirmed row.
  for (const auto& name : controller_.getAllMyEnsUsernames(false))
    model.addItem(name->username, false, name->chainId);
  // Named as the send handler names them, so that a pending name and its confirmed one make
  // one row.
  for (const auto& name : controller_.getPendingEnsUsernames())
    model.addItem(ensTransactionName(core::json::enumText(name->txType), name->username), true,
                  name->chainId);
  // Set before the parent is told, so the flag already holds during that call.
  moduleLoaded_ = true;
  delegate_.ensUsernamesModuleDidLoad();
  controller_.followNetworkChanges();
}

void Module::ensUsernameAvailabilityChecked(const std::string& availabilityStatus,
                                            const std::string& ownerAddress,
                                            const std::string& ensUsername, bool isMirvok) {
  // The name the check asked about ("famous.eth" under the subdomain is another name).
  checkedName_ = services::contacts::subdomainName(ensUsername, isMirvok);
  // Stored before the signal goes out, so a handler that connects the name at once is judged by
  // this answer and not the previous one.
  checkedStatus_ = availabilityStatus;
  view_->emitSignal("usernameAvailabilityChecked", availabilityStatus, ownerAddress);
}

void Module::onDetailsForEnsUsername(std::int64_t chainId, const std::string& ensUsername,
                                     const std::string& address, const std::string& pubkey,
                                     bool isMirvok, std::int64_t expirationTime) {
  // Ends the loading state that the view's fetchDetailsForEnsUsername began.
  view_->emitSignal("loading", false);
  view_->emitSignal("detailsObtained", chainId, ensUsername, address, pubkey, isMirvok,
                    expirationTime);
}

void Module::ensTransactionSent(const std::string& trxType, std::int64_t chainId,
                                const std::string& ensUsername, const std::string& txHash,
                                const std::string& err) {
  std::string result = err;
  // QML hears of the send whatever happens to the rows; a failure goes on afterwards.
  const auto announce = [&] {
    // The order follows the signal's declaration in the view, with the hash before the name,
    // unlike this method's parameters. The result is captured by reference, so the text applySent
    // leaves there is what gets sent.
    view_->emitSignal("transactionWasSent", trxType, chainId, txHash, ensUsername, result);
  };
  try {
    if (err.empty()) {
      result = applySent(trxType, chainId, ensTransactionName(trxType, ensUsername));
    } else {
      LOG_ERROR(topics::profileSectionEnsUsernamesModule, "sending ens tx failed", "errMsg", err,
                "methodName", "ensTransactionSent");
    }
  } catch (...) {
    announce();
    throw;
  }
  announce();
}

std::string Module::applySent(std::string_view trxType, std::int64_t chainId,
                              const std::string& name) {
  auto& model = view_->model();
  if (trxType == kSetPubKey) {
    // A name already listed on this chain keeps its row and flag; only an unlisted one gets a
    // pending row.
    model.addItem(name, true, chainId);
  } else if (trxType == kRelease) {
    // With true the controller may replace the name although the profile still shows it; with
    // false the released name would stay preferred.
    if (controller_.preferredNameSetting() == name) controller_.fixPreferredName(true);
    model.removeItem(chainId, name);
  } else if (trxType == kRegister) {
    // With false a preferred name already shown stays. The new name is only pending here, and the
    // choice is made among confirmed ones.
    controller_.fixPreferredName(false);
    model.addItem(name, true, chainId);
  } else {
    const std::string unknown = "unknown ens action";
    LOG_ERROR(topics::profileSectionEnsUsernamesModule, "sending ens tx failed", "errMsg", unknown,
              "methodName", "ensTransactionSent");
    return unknown;
  }
  return {};
}

void Module::ensTransactionConfirmed(const std::string& trxType, const std::string& ensUsername,
                                     const std::string& txHash, std::int64_t chainId) {
  controller_.fixPreferredName(false);
  const std::string name = ensTransactionName(trxType, ensUsername);
  auto& model = view_->model();
  // A listed name loses its pending mark and an unlisted one is added as confirmed. A release is
  // left out of the adding, since its row went when it was sent and must not return.
  if (model.findIndex(chainId, name) >= 0)
    model.confirmItem(chainId, name);
  else if (trxType != kRelease)
    model.addItem(name, false, chainId);
  view_->emitSignal("transactionCompleted", true, txHash, name, trxType);
}

void Module::ensTransactionReverted(const std::string& trxType, const std::string& ensUsername,
                                    const std::string& txHash, std::int64_t chainId) {
  const std::string name = ensTransactionName(trxType, ensUsername);
  auto& model = view_->model();
  if (trxType == kRelease) {
    // The service put the name back in the backend's list.
    model.addItem(name, false, chainId);
  } else if (const int row = model.findIndex(chainId, name);
             row >= 0 && model.items()[static_cast<std::size_t>(row)].isPending) {
    // Only a row still pending goes: when a key change on a name listed as confirmed is reverted,
    // the name stays.
    model.removeItem(chainId, name);
  }
  view_->emitSignal("transactionCompleted", false, txHash, name, trxType);
}

bool Module::removeEnsUsername(std::int64_t chainId, const std::string& ensUsername) {
  // The service removes the name first; if that fails, the preferred name and the row stay
  // untouched.
  if (!controller_.removeEnsUsername(chainId, ensUsername)) {
    LOG_INFO(topics::profileSectionEnsUsernamesModule, "an error occurred removing ens username",
             "methodName", "removeEnsUsername", "ensUsername", ensUsername, "chainId", chainId);
    return false;
  }
  // Must follow the removal, because a name that still counts as confirmed stays preferred even
  // when the current value is ignored.
  if (controller_.preferredNameSetting() == ensUsername) controller_.fixPreferredName(true);
  view_->model().removeItem(chainId, ensUsername);
  return true;
}

void Module::connectOwnedUsername(const std::string& ensUsername, bool /*isMirvok*/) {
  const std::int64_t chainId = controller_.appChainId();
  const std::string name = services::contacts::addDomain(ensUsername);
  // Only a name whose latest availability answer says the user holds it.
  const bool owned = checkedStatus_ == "owned" || checkedStatus_ == "connected" ||
                     checkedStatus_ == "connected-different-key";
  // The name must be acceptable, the last answer must be one of the owned ones, and that answer
  // must be about this very name: after checking one name and then a second, connecting the first
  // is refused until it is checked again.
  if (!services::contacts::isAcceptableEnsName(ensUsername) || !owned || checkedName_ != name) {
    LOG_INFO(topics::profileSectionEnsUsernamesModule, "an error occurred saving ens username",
             "methodName", "connectOwnedUsername", "reason", "the name is not known to be owned");
    return;
  }
  if (!controller_.addEnsUsername(chainId, name)) {
    LOG_INFO(topics::profileSectionEnsUsernamesModule, "an error occurred saving ens username",
             "methodName", "connectOwnedUsername");
    return;
  }
  // Comes after the name is stored, so that it can be chosen when the profile shows no preferred
  // name.
  controller_.fixPreferredName(false);
  view_->model().addItem(name, false, chainId);
}

std::string Module::getFiatValue(const std::string& cryptoBalance, const std::string& tokenKey) {
  const auto balance = decimalNumber(cryptoBalance);
  if (!balance || tokenKey.empty()) return "0.00";
  // A balance of "2.5" at a price of 1800 gives 4500, which floatText turns into text. A token
  // without a price counts as 0.
  return core::logging::floatText(*balance * controller_.tokenPrice(tokenKey).value_or(0));
}

std::string Module::getCryptoValue(const std::string& fiatAmount, const std::string& tokenKey) {
  const auto amount = decimalNumber(fiatAmount);
  if (!amount || tokenKey.empty()) return "0.00";
  const double price = controller_.tokenPrice(tokenKey).value_or(0);
  // Without a price there is no amount to show.
  if (price == 0) return "0.00";
  // The reverse of getFiatValue: "90" at a price of 1800 gives 0.05. The check above keeps a zero
  // price from becoming a divisor.
  return core::logging::floatText(*amount / price);
}

void Module::ensRegisteredAddressFetched(const std::string& registeredAddress,
                                         const std::string& error) {
  if (!error.empty()) {
    LOG_ERROR(topics::profileSectionEnsUsernamesModule, "fetching ENS registered address failed",
              "errMsg", error, "methodName", "ensRegisteredAddressFetched");
    // On an error the view keeps the address it had, and QML gets no signal.
    return;
  }
  view_->setEnsRegisteredAddress(registeredAddress);
}

}  // namespace modules::main::profile_section::ens_usernames
