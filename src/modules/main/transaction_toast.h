/*
 * Describes one signal payload in two parallel forms: a plain struct that holds the values, and a
 * compile-time tuple that pairs each argument name with a pointer to the struct member holding its
 * value. Code that needs the signal walks the tuple with std::apply, once to declare the
 * parameters and once to read the values out of a filled struct. Both walks use the same tuple, so
 * the declared and the emitted arguments agree in count, order and type.
 */
#pragma once

// The values of the main view's "showTransactionToast" signal: one wallet or community
// transaction as the toast shows it. The field table gives the signal's argument names and
// order; the misspelt `communityNubmerOfInvolvedAddresses` is the name QML reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace modules::main {

// Numbers and flags have initialisers and strings start empty, so a caller fills in just the
// members its transaction needs and the rest go out as 0, false or empty text. A member added here
// reaches the signal only once it also has an entry in the tuple below; the compiler does not
// report a missing one.
struct TransactionToast {
  std::string uuid;
  std::int64_t txType = 0;
  std::int64_t fromChainId = 0;
  std::int64_t toChainId = 0;
  std::string fromAddr;
  std::string fromName;
  std::string toAddr;
  std::string toName;
  std::string txToAddr;
  std::string txToName;
  std::string txHash;
  bool approvalTx = false;
  // Amounts travel as text, so their size and precision are not bound by a 64-bit integer or a
  // floating-point type.
  std::string fromAmount;
  std::string toAmount;
  std::string fromAsset;
  std::string toAsset;
  std::string username;
  std::string publicKey;
  std::string packId;
  std::string communityId;
  std::string communityName;
  std::int64_t communityInvolvedTokens = 0;
  std::string communityTotalAmount;
  std::string communityAmount1;
  bool communityAmountInfinite1 = false;
  std::string communityAssetName1;
  std::int64_t communityAssetDecimals1 = 0;
  std::string communityAmount2;
  bool communityAmountInfinite2 = false;
  std::string communityAssetName2;
  std::int64_t communityAssetDecimals2 = 0;
  std::string communityInvolvedAddress;
  std::int64_t communityNubmerOfInvolvedAddresses = 0;
  std::string communityOwnerTokenName;
  std::string communityMasterTokenName;
  std::string communityDeployedTokenName;
  std::string status;
  std::string error;
};

// M is the member's own type, for example std::string for uuid and bool for approvalTx. Entries
// therefore have different types, which is why the table is a tuple and not an array.
template <class M>
struct ToastField {
  // A view, not a copy: the text must outlive the table, which the string literals used below do.
  std::string_view name;
  M TransactionToast::*member;
};

// Deduces M from the member pointer, so a table entry needs no spelled-out type and cannot
// disagree with the struct.
template <class M>
constexpr ToastField<M> toastField(std::string_view name, M TransactionToast::*member) {
  return {name, member};
}

// The signal's arguments, in order.
inline constexpr auto transactionToastFields = std::make_tuple(
    toastField("uuid", &TransactionToast::uuid), toastField("txType", &TransactionToast::txType),
    toastField("fromChainId", &TransactionToast::fromChainId),
    toastField("toChainId", &TransactionToast::toChainId),
    toastField("fromAddr", &TransactionToast::fromAddr),
    toastField("fromName", &TransactionToast::fromName),
    toastField("toAddr", &TransactionToast::toAddr),
    toastField("toName", &TransactionToast::toName),
    toastField("txToAddr", &TransactionToast::txToAddr),
    toastField("txToName", &TransactionToast::txToName),
    toastField("txHash", &TransactionToast::txHash),
    toastField("approvalTx", &TransactionToast::approvalTx),
    toastField("fromAmount", &TransactionToast::fromAmount),
    toastField("toAmount", &TransactionToast::toAmount),
    toastField("fromAsset", &TransactionToast::fromAsset),
    toastField("toAsset", &TransactionToast::toAsset),
    toastField("username", &TransactionToast::username),
    toastField("publicKey", &TransactionToast::publicKey),
    toastField("packId", &TransactionToast::packId),
    toastField("communityId", &TransactionToast::communityId),
    toastField("communityName", &TransactionToast::communityName),
    toastField("communityInvolvedTokens", &TransactionToast::communityInvolvedTokens),
    toastField("communityTotalAmount", &TransactionToast::communityTotalAmount),
    toastField("communityAmount1", &TransactionToast::communityAmount1),
    toastField("communityAmountInfinite1", &TransactionToast::communityAmountInfinite1),
    toastField("communityAssetName1", &TransactionToast::communityAssetName1),
    toastField("communityAssetDecimals1", &TransactionToast::communityAssetDecimals1),
    toastField("communityAmount2", &TransactionToast::communityAmount2),
    toastField("communityAmountInfinite2", &TransactionToast::communityAmountInfinite2),
    toastField("communityAssetName2", &TransactionToast::communityAssetName2),
    toastField("communityAssetDecimals2", &TransactionToast::communityAssetDecimals2),
    toastField("communityInvolvedAddress", &TransactionToast::communityInvolvedAddress),
    toastField("communityNubmerOfInvolvedAddresses",
               &TransactionToast::communityNubmerOfInvolvedAddresses),
    toastField("communityOwnerTokenName", &TransactionToast::communityOwnerTokenName),
    toastField("communityMasterTokenName", &TransactionToast::communityMasterTokenName),
    toastField("communityDeployedTokenName", &TransactionToast::communityDeployedTokenName),
    toastField("status", &TransactionToast::status), toastField("error", &TransactionToast::error));

}  // namespace modules::main
