/*
 * Orders messages by clock and then id, reading both straight from the record, so that sorting
 * compares numbers and views and builds the padded cursor text only when a clock is negative.
 */
#include "messaging/message_order.h"

#include <algorithm>
#include <cstdio>

namespace standin::messenger {

namespace {

// The view points into the message and must not outlive it; a missing or non-text id reads as
// empty and sorts first.
std::string_view idOf(const Json& message) {
  const auto found = message.find("id");
  if (found == message.end() || !found->is_string()) return {};
  return found->get_ref<const std::string&>();
}

}  // namespace

std::int64_t clockOf(const Json& message) {
  const auto found = message.find("clock");
  return found != message.end() && found->is_number() ? found->get<std::int64_t>() : 0;
}

std::string cursorOf(const Json& message) {
  // Room for 64 digits and the terminating null.
  char clock[65];
  std::snprintf(clock, sizeof clock, "%064lld", static_cast<long long>(clockOf(message)));
  return std::string(clock) + std::string(idOf(message));
}

bool cursorBefore(const Json& a, const Json& b) {
  const std::int64_t clockA = clockOf(a);
  const std::int64_t clockB = clockOf(b);
  // Zero-padded decimals of clocks that are not negative compare as the numbers do.
  if (clockA < 0 || clockB < 0) return cursorOf(a) < cursorOf(b);
  if (clockA != clockB) return clockA < clockB;
  return idOf(a) < idOf(b);
}

void sortByCursor(Json& messages) {
  if (!messages.is_array()) return;
  auto& list = messages.get_ref<Json::array_t&>();
  if (!std::is_sorted(list.begin(), list.end(), cursorBefore))
    std::stable_sort(list.begin(), list.end(), cursorBefore);
}

}  // namespace standin::messenger
