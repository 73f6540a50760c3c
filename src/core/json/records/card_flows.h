#pragma once

// The account data of a key pair in the smart-card key-pair flows.

#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"

namespace core::json::records {

struct AccountData {
  std::string name;
  std::string colorId;
  std::string emoji;
  std::string path;
  std::string address;
  std::string publicKey;
};

constexpr auto describeRecord(RecordTag<AccountData>) {
  using R = AccountData;
  return record<R>("AccountData", field("name", &R::name), field("colorId", &R::colorId),
                   field("emoji", &R::emoji), field("path", &R::path),
                   field("address", &R::address), field("publicKey", &R::publicKey));
}

// A JSON array of AccountData, strict keys.
std::vector<AccountData> decodeAccountDataList(std::string_view text);

}  // namespace core::json::records
