// Any text through the helpers that read backend and user texts: addresses, timestamps, image
// crops, compressed chat keys and the last tokens update. Each either refuses the text in its
// documented way or gives a value whose own text reads back to the same value.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <time.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/json/json_node.h"
#include "fuzz/support/fuzz_check.h"
#include "global/text_helpers.h"
#include "services/settings/dto/settings.h"

namespace {

std::string addressText(const global::Address& address) {
  return fmt::format("0x{:02x}", fmt::join(address, ""));
}

void address(std::string_view text) {
  std::optional<global::Address> strict;
  try {
    strict = global::hexToByteArrayStrict(text);
  } catch (const core::ValueError&) {
  }
  const global::Address lenient = global::parseAddress(text);
  if (!strict) {
    fuzz::check(lenient == global::Address{}, "an unreadable address is the zero address");
    return;
  }
  fuzz::check(lenient == *strict, "parseAddress agrees with the strict reader");
  fuzz::check(global::hexToByteArrayStrict(addressText(*strict)) == *strict,
              "an address reads back from its text");
}

// The UTC text of Unix seconds as the backend writes the tokens update; none outside years
// 0 to 9999.
std::optional<std::string> updateTimeText(std::int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  std::tm tm{};
  if (gmtime_r(&t, &tm) == nullptr || tm.tm_year + 1900 < 0 || tm.tm_year + 1900 > 9999) {
    return std::nullopt;
  }
  char text[96];  // room for any int, so the compiler sees no truncation
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.000000Z", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return std::string(text);
}

void times(std::string_view text) {
  fuzz::check(global::parseTimestamp(text) >= 0, "a timestamp is never negative");
  std::int64_t seconds = 0;
  try {
    seconds = services::settings::parseTokensUpdateTime(text);
  } catch (const core::ValueError&) {
    return;
  }
  const auto printed = updateTimeText(seconds);
  if (!printed) return;
  fuzz::check(services::settings::parseTokensUpdateTime(*printed) == seconds,
              "the tokens update time reads back");
  if (seconds >= 0) {
    fuzz::check(global::parseTimestamp(*printed) == seconds, "the same text as a timestamp");
  }
}

void imageCrop(std::string_view text) {
  global::ImageCrop crop;
  try {
    crop = global::parseImageCrop(text);
  } catch (const core::Error&) {
    return;  // ValueError or KeyError, as documented
  }
  const core::json::JsonNode printed = {
      {"imagePath", crop.imagePath},
      {"cropRect", {{"x", crop.x}, {"y", crop.y}, {"width", crop.width}, {"height", crop.height}}}};
  const global::ImageCrop again = global::parseImageCrop(printed.dump());
  fuzz::check(again.imagePath == crop.imagePath && again.x == crop.x && again.y == crop.y &&
                  again.width == crop.width && again.height == crop.height,
              "an image crop reads back");
}

void compressedKey(std::string_view text) {
  if (!global::isCompressedPubKey(text)) return;
  fuzz::check(text.size() >= 48 && text.size() <= 50 && text.starts_with("zQ3sh"),
              "a compressed key has its length and prefix");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const std::string_view text = fuzz::asText(data, size);
  address(text);
  times(text);
  imageCrop(text);
  compressedKey(text);
  return 0;
}
