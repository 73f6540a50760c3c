/*
 * Answers whether a card is already paired by reading the pairings file afresh on each call, with
 * nothing cached. readPairingsFile throws on failure; hasPairingIn rules out the plain cases first
 * and turns what is thrown into false.
 */
#include "services/quenlet_v2/pairings.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "global/text_helpers.h"

namespace services::quenlet_v2 {

namespace {

using core::json::JsonNode;

// The result points into `pairings`, which must outlive it. The exact name is tried first so that
// a member differing only in case cannot win over it.
const JsonNode* pairingOf(const JsonNode& pairings, std::string_view uid) {
  if (auto exact = pairings.find(uid); exact != pairings.end()) return &*exact;
  for (const auto& [name, value] : pairings.items())
    if (global::equalsIgnoringAsciiCase(name, uid)) return &value;
  return nullptr;
}

}  // namespace

JsonNode readPairingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw core::IOError("the card pairings file cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw core::IOError("the card pairings file cannot be read");
  JsonNode pairings = backend::readJsonValue(content.str());
  if (!pairings.is_object()) throw core::ValueError("the card pairings file holds no object");
  return pairings;
}

bool hasPairingIn(const std::string& path, std::string_view instanceUid) {
  if (instanceUid.empty()) return false;
  return backend::guarded(
      [&] {
        std::error_code error;
        if (!std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error))
          return false;
        // On failure file_size returns the largest value, not 0, so `error` has to be tested too.
        if (std::filesystem::file_size(path, error) == 0 || error) return false;
        const JsonNode pairings = readPairingsFile(path);
        const JsonNode* pairing = pairingOf(pairings, instanceUid);
        if (pairing == nullptr || !pairing->is_object()) return false;
        const std::string key = core::json::optText(*pairing, "key");
        const JsonNode* index = core::json::member(*pairing, "index");
        // -1 stands for a missing or non-integer index and fails the test below, while index 0
        // passes.
        const std::int64_t slot =
            index != nullptr && core::json::isInteger(*index) ? index->get<std::int64_t>() : -1;
        return !key.empty() && slot >= 0;
      },
      [](const std::string&) { return false; });
}

}  // namespace services::quenlet_v2
