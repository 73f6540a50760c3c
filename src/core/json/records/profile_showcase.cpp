#include "core/json/records/profile_showcase.h"

namespace core::json::records {

std::shared_ptr<SaveProfileShowcasePreferencesTaskArg> decodeSaveProfileShowcasePreferencesTaskArg(
    std::string_view text) {
  return decode<std::shared_ptr<SaveProfileShowcasePreferencesTaskArg>>(text,
                                                                        DecodeSetting::lenient);
}

}  // namespace core::json::records
