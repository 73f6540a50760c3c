// Feeds arbitrary text to the typed reader under every setting: it either
// decodes or raises a reader error, never anything else. A JSON value that
// decodes is written back and must read back to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/records/backend.h"
#include "core/json/records/market.h"
#include "core/json/records/profile_showcase.h"
#include "core/json/records/stickers.h"
#include "core/json/records/wallet.h"

namespace {

using core::json::DecodeSetting;

template <class T>
void tryDecode(std::string_view text, DecodeSetting setting) {
  try {
    const T value = core::json::decode<T>(text, setting);
    (void)core::json::encode(value);
  } catch (const core::json::JsonReadError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto setting :
       {DecodeSetting::lenient, DecodeSetting::strictKeys, DecodeSetting::lenientKinds}) {
    tryDecode<core::json::records::RpcResponse>(text, setting);
    tryDecode<core::json::records::NetworkDto>(text, setting);
    tryDecode<core::json::records::StickerPacksResponse>(text, setting);
    tryDecode<std::shared_ptr<core::json::records::LeaderboardPage>>(text, setting);
    tryDecode<std::shared_ptr<core::json::records::SaveProfileShowcasePreferencesTaskArg>>(text,
                                                                                           setting);
    try {
      const auto node = core::json::decode<core::json::JsonNode>(text, setting);
      const auto again =
          core::json::decode<core::json::JsonNode>(core::json::encode(node), setting);
      if (again != node) std::abort();
    } catch (const core::json::JsonReadError&) {
    }
  }
  return 0;
}
