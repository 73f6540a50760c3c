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

// A text read as one record under a setting and printed again ("$type" first when typed);
// the reader's errors pass to the caller.
using RecordRoundTrip = std::string (*)(std::string_view text, core::json::DecodeSetting setting,
                                        bool typed);

// This is the only code made for each record; the checks below are the same for all of them:
// made again for every record, they made the records target one of the build's costliest units.
template <class T>
std::string printedAsRecord(std::string_view text, core::json::DecodeSetting setting, bool typed) {
  return core::json::encode(core::json::decode<T>(text, setting), typed);
}

// positional: the record is read by position (RecordInfo<T>::table.positional).
inline void readAsRecord(std::string_view text, bool positional, RecordRoundTrip roundTrip) {
  using core::json::DecodeSetting;
  for (const auto setting :
       {DecodeSetting::lenient, DecodeSetting::strictKeys, DecodeSetting::lenientKinds}) {
    // The lenient settings skip "$type"; the strict one is given the text without it, and so
    // is a record read by position (for which "$type" would be one member too many).
    const bool typed = setting != DecodeSetting::strictKeys && !positional;
    std::string printed;
    try {
      printed = roundTrip(text, setting, typed);
    } catch (const core::json::JsonReadError&) {
      continue;
    }
    std::string again;
    try {
      again = roundTrip(printed, setting, typed);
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
