#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "text.h"

// The stand-in's Discord export files and what a scan of several of them finds (the format is
// described in discord_export.cpp).
namespace standin::discord {

inline constexpr std::size_t kMaxExportFiles = 100;
inline constexpr std::uintmax_t kMaxExportBytes = 1 << 20;
inline constexpr std::size_t kMaxExportMessages = 1000;
// The import task's error codes: a file left out is an error, a repeated channel a warning.
inline constexpr int kWarning = 1;
inline constexpr int kError = 2;

struct Message {
  std::string id;
  std::int64_t timestamp = 0;  // seconds since the epoch
  std::string authorId;
  std::string authorName;
  std::string content;
};

struct Channel {
  std::string id;
  std::string name;
  std::string topic;
  std::string categoryId;
  std::string categoryName;
  std::string filePath;
  std::vector<Message> messages;
};

struct Scan {
  std::vector<Channel> channels;
  // Per file left out or channel repeated: {"code", "message"} under the file's path.
  Json errors = Json::object();
  std::int64_t warnings = 0;
  // The oldest message of all channels, 0 when there is none.
  std::int64_t oldestMessageTimestamp = 0;
};

// The channel of one export file's text, or why the file is left out.
std::variant<Channel, std::string> readExport(const std::string& text, const std::string& path);
// Reads the named files (the params' list of texts, at most kMaxExportFiles): a file that is
// missing, too large or not an export is an error entry, never a failure.
Scan scanExports(const std::vector<std::string>& files);
// The export files of a request: its list of texts; refused when it is none or too long.
std::vector<std::string> exportFilesOf(const Json& files);
// The "community.discordCategoriesAndChannelsExtracted" event of a scan.
Json extractedEvent(const Scan& scan);

}  // namespace standin::discord
