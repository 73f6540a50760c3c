// The typed reader over every record with a field table. An input whose first line names a
// record ("services::chat::AsyncFetchChatMessagesTaskArg") is the JSON text of that record
// alone; any other input is read as each record in turn.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/core/json/record_list.h"
#include "fuzz/core/json/record_reading.h"
#include "fuzz/core/json/template_records.h"

namespace {

struct RecordEntry {
  std::string_view name;
  fuzz::RecordRoundTrip roundTrip;
  bool positional;

  void read(std::string_view text) const { fuzz::readAsRecord(text, positional, roundTrip); }
};

// Every record, in name order.
const std::vector<RecordEntry>& records() {
  static const std::vector<RecordEntry> entries = [] {
#define MIRVOK_RECORD_ENTRY(Type) \
  RecordEntry{#Type, &fuzz::printedAsRecord<Type>, core::json::RecordInfo<Type>::table.positional},
    std::vector<RecordEntry> all = {MIRVOK_EACH_RECORD(MIRVOK_RECORD_ENTRY)
                                        MIRVOK_EACH_TEMPLATE_RECORD(MIRVOK_RECORD_ENTRY)};
#undef MIRVOK_RECORD_ENTRY
    std::sort(all.begin(), all.end(),
              [](const RecordEntry& a, const RecordEntry& b) { return a.name < b.name; });
    return all;
  }();
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::asText(data, size);
  const std::vector<RecordEntry>& all = records();
  if (const auto newline = input.find('\n'); newline != std::string_view::npos) {
    const std::string_view name = input.substr(0, newline);
    const auto found =
        std::lower_bound(all.begin(), all.end(), name,
                         [](const RecordEntry& e, std::string_view n) { return e.name < n; });
    if (found != all.end() && found->name == name) {
      found->read(input.substr(newline + 1));
      return 0;
    }
  }
  for (const auto& entry : all) entry.read(input);
  return 0;
}
