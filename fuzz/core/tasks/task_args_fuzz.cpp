// Any text as a task argument on a worker: the task entry checks it and names its "$type",
// then the procedure reads it as each task argument record. A record that reads gives a text
// that reads back to the same text; a procedure is reached only with JSON.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/json/field_table.h"
#include "core/json/reader_errors.h"
#include "core/tasks/start.h"
#include "core/tasks/task_codec.h"
#include "fuzz/core/json/record_list.h"
#include "fuzz/support/fuzz_check.h"

namespace {

bool procedureRan = false;

// The text a task argument record reads as, printed again; none when the text does not read.
// This is the only code made for each record; the checks are made once, in checkTaskArg:
// made again for every record, they made this unit one of the build's costliest.
template <class T>
std::optional<std::string> printedAsTaskArg(std::string_view text) {
  std::shared_ptr<T> arg;
  try {
    arg = core::tasks::decodeTaskArgText<T>(text);
  } catch (const core::json::JsonReadError&) {
    return std::nullopt;
  }
  return core::tasks::encodeTaskArgText(arg);
}

void checkTaskArg(std::string_view text,
                  std::optional<std::string> (*printedAs)(std::string_view text)) {
  const std::optional<std::string> printed = printedAs(text);
  if (!printed) return;
  const std::optional<std::string> again = printedAs(*printed);
  if (!again) {
    // An enumeration field never given a value is written as "<n> (invalid data!)".
    fuzz::check(printed->find(" (invalid data!)\"") != std::string::npos,
                "a task argument's text reads back");
    return;
  }
  fuzz::check(*again == *printed, "a task argument's text reads back to the same text");
}

template <class T>
void readAsTaskArg(std::string_view text) {
  if constexpr (std::is_base_of_v<core::tasks::TaskArg, T>)
    checkTaskArg(text, &printedAsTaskArg<T>);
}

void everyTaskArg(std::string_view text) {
  procedureRan = true;
#define MIRVOK_READ_TASK_ARG(Type) readAsTaskArg<Type>(text);
  MIRVOK_EACH_RECORD(MIRVOK_READ_TASK_ARG)
#undef MIRVOK_READ_TASK_ARG
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const std::string text(fuzz::asText(data, size));
  procedureRan = false;
  core::tasks::runTask(&everyTaskArg, text);
  if (procedureRan) {
    bool isJson = true;
    try {
      core::json::decode<core::json::JsonNode>(text, core::json::DecodeSetting::lenient);
    } catch (const core::json::JsonReadError&) {
      isJson = false;
    }
    fuzz::check(isJson, "a procedure is reached only with JSON");
  }
  return 0;
}
