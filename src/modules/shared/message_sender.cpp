/*
 * Decides whether a message is the user's own, from the sender's flag or, for a transaction with a
 * from address, from the wallet accounts.
 */
#include "modules/shared/message_sender.h"

#include <algorithm>

#include "services/wallet_account/service.h"

namespace modules::shared {

bool isCurrentUserSender(const services::chat::MessageDto& message,
                         const services::contacts::ContactDetails& sender,
                         const Services& services) {
  const std::string& fromAddress = message.transactionParameters->fromAddress;
  if (message.contentType != services::chat::ContentType::Transaction || fromAddress.empty())
    return sender.isCurrentUser;
  // Without the wallet service such a transaction counts as not the user's; the sender's flag is
  // not consulted.
  if (!services.walletAccountService) return false;
  const auto accounts = services.walletAccountService->getWalletAccounts();
  return std::any_of(accounts.begin(), accounts.end(), [&](const auto& account) {
    return account && account->address == fromAddress;
  });
}

}  // namespace modules::shared
