// The typed reader over every record with a field table. An input whose first line names a
// record ("services::chat::AsyncFetchChatMessagesTaskArg") is the JSON text of that record
// alone; any other input is read as each record in turn.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "fuzz/core/json/record_list.h"
#include "fuzz/core/json/record_reading.h"

namespace {

struct RecordEntry {
  std::string_view name;
  void (*read)(std::string_view text);
};

#define MIRVOK_RECORD_ENTRY(Type) {#Type, &fuzz::readAsRecord<Type>},
constexpr RecordEntry kRecords[] = {MIRVOK_EACH_RECORD(MIRVOK_RECORD_ENTRY)};
#undef MIRVOK_RECORD_ENTRY

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::asText(data, size);
  if (const auto newline = input.find('\n'); newline != std::string_view::npos) {
    const std::string_view name = input.substr(0, newline);
    const auto found =
        std::lower_bound(std::begin(kRecords), std::end(kRecords), name,
                         [](const RecordEntry& e, std::string_view n) { return e.name < n; });
    if (found != std::end(kRecords) && found->name == name) {
      found->read(input.substr(newline + 1));
      return 0;
    }
  }
  for (const auto& entry : kRecords) entry.read(input);
  return 0;
}
