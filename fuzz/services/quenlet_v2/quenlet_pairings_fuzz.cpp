// Any bytes as the card library's pairings file: reading it gives a JSON object or fails with a
// documented error, asking for a card's pairing never fails, and a card said to be paired has a
// member of its UID (in any letter case) with a non-empty "key" and an "index" of 0 or more.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "fuzz/support/fuzz_check.h"
#include "global/text_helpers.h"
#include "services/quenlet_v2/pairings.h"

namespace {

using core::json::JsonNode;

bool usable(const JsonNode& pairing) {
  if (!pairing.is_object()) return false;
  const JsonNode* key = core::json::member(pairing, "key");
  const JsonNode* index = core::json::member(pairing, "index");
  return key != nullptr && key->is_string() && !key->get<std::string>().empty() &&
         index != nullptr && core::json::isInteger(*index) && index->get<std::int64_t>() >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  // The file the input is written to, removed when the run ends.
  static const struct TempFile {
    std::string path = "/tmp/mirvok-pairings-fuzz-" + std::to_string(::getpid());
    ~TempFile() { ::unlink(path.c_str()); }
  } temp;
  const std::string& path = temp.path;
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  JsonNode pairings = JsonNode::object();
  try {
    pairings = services::quenlet_v2::readPairingsFile(path);
    fuzz::check(pairings.is_object(), "the pairings file reads as an object");
  } catch (const core::Error& error) {
    fuzz::check(!backend::isProgramFault(error), "the pairings file fails with a fault");
  }
  // The card UIDs the file names, a fixed one and the empty one.
  std::vector<std::string> uids{"", "a1b2c3d4e5f60718293a4b5c6d7e8f90"};
  for (const auto& [name, value] : pairings.items()) {
    (void)value;
    uids.push_back(name);
    if (uids.size() > 16) break;
  }
  for (const auto& uid : uids) {
    if (!services::quenlet_v2::hasPairingIn(path, uid)) continue;
    bool found = false;
    for (const auto& [name, value] : pairings.items())
      if (global::equalsIgnoringAsciiCase(name, uid) && usable(value)) found = true;
    fuzz::check(found, "a card said to be paired has a usable pairing");
  }
  return 0;
}
