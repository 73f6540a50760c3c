#pragma once

// Reading a text as one record through its field table, under every decode setting: the
// reader either raises one of its errors or gives a record whose text reads back to the
// same text.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/reader_errors.h"
#include "fuzz/support/fuzz_check.h"

namespace fuzz {

template <class T>
void readAsRecord(std::string_view text) {
  using core::json::DecodeSetting;
  for (const auto setting :
       {DecodeSetting::lenient, DecodeSetting::strictKeys, DecodeSetting::lenientKinds}) {
    // The lenient settings skip "$type"; the strict one is given the text without it, and so
    // is a record read by position (for which "$type" would be one member too many).
    const bool typed =
        setting != DecodeSetting::strictKeys && !core::json::RecordInfo<T>::table.positional;
    std::string printed;
    try {
      printed = core::json::encode(core::json::decode<T>(text, setting), typed);
    } catch (const core::json::JsonReadError&) {
      continue;
    }
    std::string again;
    try {
      again = core::json::encode(core::json::decode<T>(printed, setting), typed);
    } catch (const core::json::JsonReadError&) {
      // An enumeration field never given a value holds none of its members and is written
      // as "<n> (invalid data!)", which no reader takes; nothing else may fail to read back.
      check(printed.find(" (invalid data!)\"") != std::string::npos, "a record's text reads back");
      continue;
    }
    check(again == printed, "a record's text reads back to the same text");
  }
}

}  // namespace fuzz
