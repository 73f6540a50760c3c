// The Discord export files the stand-in imports. No real export is at hand, so the format is
// our own, one file per channel:
//   {"server":   {"id": "g1", "name": "Guild"},
//    "category": {"id": "k1", "name": "Talk"},                    (optional)
//    "channel":  {"id": "c1", "name": "general", "topic": "All talk"},
//    "messages": [{"id": "m1", "timestamp": 1700000000,           (seconds since the epoch)
//                  "author": {"id": "a1", "name": "Ann"}, "content": "hello"}]}
// Ids and names are texts; "channel.id" and "channel.name" are not empty. A file larger than
// kMaxExportBytes, with more than kMaxExportMessages messages or with any member of the wrong
// kind is left out whole, as is one that cannot be read.
#include "communities/discord_export.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <variant>

#include "methods.h"

namespace standin::discord {
namespace {

// Reads export files from disk, checks their JSON by hand and gathers the usable channels into one
// scan. For each path the scan reads the text, readExport turns it into a channel or a reason for
// refusal, and the result lands either in the channel list or in the errors under that path. The
// member checks share one rule: a required text must be present and not empty, while an optional
// one may be missing but must still be a text when present. extractedEvent then reshapes a
// finished scan for the client, without touching the files again.
bool isText(const Json& object, const char* key, bool required) {
  auto it = object.find(key);
  if (it == object.end()) return !required;
  return it->is_string() && (!required || !it->get_ref<const std::string&>().empty());
}

// The size is checked before the buffer is allocated, so a huge file costs no memory. A file of
// exactly 1048576 bytes is still read. An empty result stands for each way of failing; the caller
// reports them with one message.
std::optional<std::string> readSmallFile(const std::string& path) {
  std::error_code error;
  // The overloads that take an error code report a failure through it instead of throwing, so a
  // missing path or a directory simply ends here.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxExportBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // Catches a file that became shorter between the size check and the read; the rest of the buffer
  // would be zero bytes.
  if (in.gcount() != static_cast<std::streamsize>(size)) return std::nullopt;
  return text;
}

// The id and the author's id are required; the content and the author's name may be missing. The
// timestamp must be an integer of zero or more, so "1700000000" in quotes is refused. One refusal
// here makes readExport give up the whole file.
std::optional<Message> messageOf(const Json& entry) {
  if (!entry.is_object() || !isText(entry, "id", true) || !isText(entry, "content", false))
    return std::nullopt;
  auto timestamp = entry.find("timestamp");
  auto author = entry.find("author");
  if (timestamp == entry.end() || !timestamp->is_number_integer() ||
      timestamp->get<std::int64_t>() < 0)
    return std::nullopt;
  if (author == entry.end() || !author->is_object() || !isText(*author, "id", true) ||
      !isText(*author, "name", false))
    return std::nullopt;
  return Message{stringMember(entry, "id"), timestamp->get<std::int64_t>(),
                 stringMember(*author, "id"), stringMember(*author, "name"),
                 stringMember(entry, "content")};
}

Json errorEntry(int code, const std::string& message) {
  return Json{{"code", code}, {"message", message}};
}

}  // namespace

std::variant<Channel, std::string> readExport(const std::string& text, const std::string& path) {
  // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
  // line tests.
  const Json file = Json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return std::string("not an export file");
  auto server = file.find("server");
  auto channel = file.find("channel");
  auto category = file.find("category");
  auto messages = file.find("messages");
  if (server == file.end() || !server->is_object() || !isText(*server, "name", false))
    return std::string("the export has no server");
  if (channel == file.end() || !channel->is_object() || !isText(*channel, "id", true) ||
      !isText(*channel, "name", true) || !isText(*channel, "topic", false))
    return std::string("the export has no channel");
  // A category that is null counts as none; any other value must be a well-formed object.
  const bool hasCategory = category != file.end() && !category->is_null();
  if (hasCategory && (!category->is_object() || !isText(*category, "id", true) ||
                      !isText(*category, "name", false)))
    return std::string("the export's category is malformed");
  // The initialisers follow the order of Channel's fields, so the two empty texts are the
  // category's id and name, filled in below when there is one.
  Channel out{stringMember(*channel, "id"),
              stringMember(*channel, "name"),
              stringMember(*channel, "topic"),
              "",
              "",
              path,
              {}};
  if (hasCategory) {
    out.categoryId = stringMember(*category, "id");
    out.categoryName = stringMember(*category, "name");
  }
  if (messages != file.end()) {
    if (!messages->is_array()) return std::string("the export's messages are malformed");
    // The count is checked before the first message is converted; 1000 messages pass and 1001 do
    // not.
    if (messages->size() > kMaxExportMessages)
      return std::string("the export has too many messages");
    for (const auto& entry : *messages) {
      auto message = messageOf(entry);
      if (!message) return std::string("the export's messages are malformed");
      out.messages.push_back(std::move(*message));
    }
  }
  return out;
}

// Checks only the shape of the list, not whether the files exist. An empty list passes and leads
// to an empty scan.
std::vector<std::string> exportFilesOf(const Json& files) {
  if (!files.is_array())
    throw RpcFailure(-32602, "invalid params: a list of export files expected");
  if (files.size() > kMaxExportFiles)
    throw RpcFailure(-32602, "invalid params: too many export files");
  std::vector<std::string> out;
  for (const auto& file : files) {
    if (!file.is_string()) throw RpcFailure(-32602, "invalid params: export files are texts");
    out.push_back(file.get<std::string>());
  }
  return out;
}

Scan scanExports(const std::vector<std::string>& files) {
  Scan scan;
  // One set serves for both paths and channel ids. The prefixes keep them apart, so a path that
  // happens to equal a channel id is not taken for a repeat.
  std::set<std::string> seen;
  for (const auto& path : files) {
    // A path named twice is read once and reported nowhere, so each path has at most one entry in
    // the errors.
    if (!seen.insert("file\n" + path).second) continue;
    const auto text = readSmallFile(path);
    if (!text) {
      scan.errors[path] = errorEntry(kError, "the file cannot be read");
      continue;
    }
    auto read = readExport(*text, path);
    if (auto* reason = std::get_if<std::string>(&read)) {
      scan.errors[path] = errorEntry(kError, *reason);
      continue;
    }
    Channel& channel = std::get<Channel>(read);
    // The first file with a given channel id wins. The later one is not merged, and its messages
    // do not count towards the oldest timestamp.
    if (!seen.insert("channel\n" + channel.id).second) {
      scan.errors[path] = errorEntry(kWarning, "the channel is in another file too");
      ++scan.warnings;
      continue;
    }
    // Zero means that no message has been seen yet. Timestamps of 1700000000 and then 1600000000
    // leave 1600000000. This must run before the channel is moved into the list below.
    for (const auto& message : channel.messages)
      if (scan.oldestMessageTimestamp == 0 || message.timestamp < scan.oldestMessageTimestamp)
        scan.oldestMessageTimestamp = message.timestamp;
    scan.channels.push_back(std::move(channel));
  }
  return scan;
}

Json extractedEvent(const Scan& scan) {
  Json categories = Json::array();
  Json channels = Json::array();
  std::set<std::string> listed;
  for (const auto& channel : scan.channels) {
    // A category shared by several channels is listed once, under the name that the first of them
    // gave.
    if (!channel.categoryId.empty() && listed.insert(channel.categoryId).second)
      categories.push_back(Json{{"id", channel.categoryId}, {"name", channel.categoryName}});
    channels.push_back(Json{{"id", channel.id},
                            {"categoryId", channel.categoryId},
                            {"name", channel.name},
                            {"topic", channel.topic},
                            {"filePath", channel.filePath}});
  }
  // Warnings sit in the same map as errors and are subtracted from the count: three entries with
  // one warning give an "errorsCount" of 2.
  return Json{{"discordCategories", categories},
              {"discordChannels", channels},
              {"oldestMessageTimestamp", scan.oldestMessageTimestamp},
              {"errors", scan.errors},
              {"errorsCount", scan.errors.size() - static_cast<std::size_t>(scan.warnings)}};
}

}  // namespace standin::discord
