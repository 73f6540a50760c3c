/*
 * Describes the message and token objects of a notification to QML. `readOnly` turns a pointer to
 * member into a slot that reads the field and a property of the same name, whose type is deduced
 * from what the slot returns. Message fields are converted by `qmlValue` on the way out, while
 * token fields are copied as they are. Each class description is built once, on the first call of
 * its `staticClassInfo`, and shared by all objects of the class.
 */
#include "modules/main/activity_center/item.h"

#include <string_view>
#include <type_traits>
#include <vector>

#include "dispatch/class_builder.h"

namespace modules::main::activity_center {

namespace {

using shared::message_item::MessageModelItem;

// The value QML reads for a field: enumerations as their numbers, image lists joined by one
// space.
template <class T>
auto qmlValue(const T& value) {
  // The branch is chosen at compile time, so each field type gets one return type, which then
  // becomes the property's type. Plain `auto` returns by value, so QML receives a copy and not a
  // reference into the record.
  if constexpr (std::is_enum_v<T>) {
    // QML sees the enumerator's number, so renumbering an enumeration changes what QML code
    // compares with.
    return static_cast<std::int64_t>(value);
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    std::string joined;
    for (const auto& entry : value) {
      // The space goes in only once something has been written: {"a", "b"} gives "a b", and an
      // empty list gives an empty string.
      if (!joined.empty()) joined += ' ';
      joined += entry;
    }
    return joined;
  } else {
    return value;
  }
}

// A read-only property without notify signal, read by the slot of its own name.
template <auto Field, class Object, class Builder>
void readOnly(Builder& builder, std::string_view name) {
  // `Object` has to be passed explicitly because the pointer to member does not always name it:
  // the fields of a `MessageItem` belong to the record it wraps.
  if constexpr (std::is_same_v<Object, MessageItem>) {
    // The record is dereferenced at each read, so a `MessageItem` must be made around a non-null
    // record. The value is the one the record holds at the time of the read.
    auto read = [](const MessageItem& item) { return qmlValue((*item.messageItem).*Field); };
    builder.slot(std::string(name), read);
    // The call inside `decltype` is never executed; it only yields the type, for example
    // `std::int64_t` for an enumeration field.
    builder.property(dispatch::PropertyDefinition{
        std::string(name), dispatch::metaTypeOf<decltype(read(std::declval<MessageItem&>()))>(),
        std::string(name), "", ""});
  } else {
    // There is no `qmlValue` here, so an enumeration or list added to the token class would reach
    // QML in its own C++ type. The present fields are integers, booleans and strings.
    auto read = [](const Object& item) { return item.*Field; };
    builder.slot(std::string(name), read);
    builder.property(dispatch::PropertyDefinition{
        std::string(name),
        dispatch::metaTypeOf<std::remove_cvref_t<decltype(read(std::declval<Object&>()))>>(),
        std::string(name), "", ""});
  }
}

}  // namespace

const dispatch::ClassInfo& MessageItem::staticClassInfo() {
  // A function-local static is initialized once, on the first call, and lives until the program
  // ends, so the returned reference stays valid.
  static const dispatch::ClassInfo info = [] {
    using M = MessageModelItem;
    // A new message field needs one line below. The string is the name QML looks up, so a C++
    // member can be renamed without touching QML as long as the string stays.
    dispatch::ClassBuilder<MessageItem> b("MessageItem");
    readOnly<&M::id, MessageItem>(b, "id");
    readOnly<&M::responseToMessageWithId, MessageItem>(b, "responseToMessageWithId");
    readOnly<&M::quotedMessageFrom, MessageItem>(b, "quotedMessageFrom");
    readOnly<&M::quotedMessageText, MessageItem>(b, "quotedMessageText");
    readOnly<&M::quotedMessageParsedText, MessageItem>(b, "quotedMessageParsedText");
    readOnly<&M::quotedMessageContentType, MessageItem>(b, "quotedMessageContentType");
    readOnly<&M::quotedMessageDeleted, MessageItem>(b, "quotedMessageDeleted");
    readOnly<&M::quotedMessageAuthorDisplayName, MessageItem>(b, "quotedMessageAuthorDisplayName");
    readOnly<&M::quotedMessageAuthorAvatar, MessageItem>(b, "quotedMessageAuthorAvatar");
    // The image list arrives in QML as one joined string; the count that follows is a field of its
    // own and is not derived from that string.
    readOnly<&M::quotedMessageAlbumMessageImages, MessageItem>(b,
                                                               "quotedMessageAlbumMessageImages");
    readOnly<&M::quotedMessageAlbumImagesCount, MessageItem>(b, "quotedMessageAlbumImagesCount");
    readOnly<&M::senderId, MessageItem>(b, "senderId");
    readOnly<&M::pinnedBy, MessageItem>(b, "pinnedBy");
    readOnly<&M::senderTrustStatus, MessageItem>(b, "senderTrustStatus");
    readOnly<&M::senderDisplayName, MessageItem>(b, "senderDisplayName");
    readOnly<&M::senderOptionalName, MessageItem>(b, "senderOptionalName");
    readOnly<&M::senderEnsVerified, MessageItem>(b, "senderEnsVerified");
    readOnly<&M::amISender, MessageItem>(b, "amISender");
    readOnly<&M::mentioned, MessageItem>(b, "mentioned");
    readOnly<&M::senderIcon, MessageItem>(b, "senderIcon");
    readOnly<&M::seen, MessageItem>(b, "seen");
    readOnly<&M::outgoingStatus, MessageItem>(b, "outgoingStatus");
    readOnly<&M::messageText, MessageItem>(b, "messageText");
    readOnly<&M::unparsedText, MessageItem>(b, "unparsedText");
    readOnly<&M::messageImage, MessageItem>(b, "messageImage");
    readOnly<&M::sticker, MessageItem>(b, "sticker");
    readOnly<&M::stickerPack, MessageItem>(b, "stickerPack");
    readOnly<&M::contentType, MessageItem>(b, "contentType");
    readOnly<&M::messageType, MessageItem>(b, "messageType");
    readOnly<&M::contactRequestState, MessageItem>(b, "contactRequestState");
    readOnly<&M::pinned, MessageItem>(b, "pinned");
    readOnly<&M::editMode, MessageItem>(b, "editMode");
    readOnly<&M::isEdited, MessageItem>(b, "isEdited");
    readOnly<&M::communityId, MessageItem>(b, "communityId");
    readOnly<&M::reactionsModel, MessageItem>(b, "reactionsModel");
    readOnly<&M::albumId, MessageItem>(b, "albumId");
    readOnly<&M::albumMessageImages, MessageItem>(b, "albumMessageImages");
    readOnly<&M::albumImagesCount, MessageItem>(b, "albumImagesCount");
    return b.build();
  }();
  return info;
}

// The members are const and copied here once, so later changes to the DTO do not show; new token
// data needs a new object.
TokenDataItem::TokenDataItem(const services::chat::TokenDataDto& token)
    : chainId(token.chainId),
      txHash(token.txHash),
      walletAddress(token.walletAddress),
      isFirst(token.isFirst),
      communiyId(token.communiyId),
      amount(token.amount),
      name(token.name),
      symbol(token.symbol),
      imageUrl(token.imageUrl),
      tokenType(token.tokenType) {}

const dispatch::ClassInfo& TokenDataItem::staticClassInfo() {
  static const dispatch::ClassInfo info = [] {
    using T = TokenDataItem;
    // The pointers below name members of the QObject itself, so `T` is both the owner of the field
    // and the object that is read.
    dispatch::ClassBuilder<TokenDataItem> b("TokenDataItem");
    readOnly<&T::chainId, T>(b, "chainId");
    readOnly<&T::txHash, T>(b, "txHash");
    readOnly<&T::walletAddress, T>(b, "walletAddress");
    readOnly<&T::isFirst, T>(b, "isFirst");
    readOnly<&T::communiyId, T>(b, "communiyId");
    readOnly<&T::amount, T>(b, "amount");
    readOnly<&T::name, T>(b, "name");
    readOnly<&T::symbol, T>(b, "symbol");
    readOnly<&T::imageUrl, T>(b, "imageUrl");
    readOnly<&T::tokenType, T>(b, "tokenType");
    return b.build();
  }();
  return info;
}

}  // namespace modules::main::activity_center
