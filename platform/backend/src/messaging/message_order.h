#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text.h"

// The order of a chat's history: by the paging cursor, which is the message's clock in decimal,
// zero-padded to 64 characters, then its id. The store keeps every chat's messages in this order,
// oldest first, so that a page is found by bisection (chat_store.h, pageOf).
namespace standin::messenger {

// The message's clock; 0 when it has none or it is not a number.
std::int64_t clockOf(const Json& message);
// Where a message sits in its chat's history, as the paging cursor names it.
std::string cursorOf(const Json& message);
// Whether `a` comes before `b` in cursor order.
bool cursorBefore(const Json& a, const Json& b);
// Brings a list of messages into cursor order (stable; nothing moves when it is in order).
void sortByCursor(Json& messages);

}  // namespace standin::messenger
