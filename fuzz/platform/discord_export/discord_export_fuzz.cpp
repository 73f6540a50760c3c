// Any text as a Discord export file: no crash, no hang, and a file that is read holds a named
// channel and no more messages than the limit; the extraction event is always built.
#include <string>
#include <variant>

#include "communities/discord_export.h"
#include "fuzz/support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace standin::discord;
  const std::string text(fuzz::asText(data, size));
  auto read = readExport(text, "export.json");
  Scan scan;
  if (auto* channel = std::get_if<Channel>(&read)) {
    fuzz::check(!channel->id.empty() && !channel->name.empty(), "a read channel is named");
    fuzz::check(channel->messages.size() <= kMaxExportMessages, "messages within the limit");
    scan.channels.push_back(std::move(*channel));
  } else {
    fuzz::check(!std::get<std::string>(read).empty(), "a file left out says why");
  }
  const auto event = extractedEvent(scan);
  fuzz::check(event["discordChannels"].size() == scan.channels.size(), "every channel listed");
  return 0;
}
