#include "core/tasks/read_ahead.h"

#include <charconv>
#include <deque>
#include <mutex>

namespace core::tasks::detail {

namespace {

constexpr std::string_view kPrefix = "{\"readAhead\":";

struct Kept {
  std::uint64_t id = 0;
  std::type_index type;
  std::shared_ptr<void> value;
};

std::mutex keptMutex;
std::uint64_t nextId = 1;  // guarded by keptMutex

std::deque<Kept>& keptValues() {
  static auto* kept = new std::deque<Kept>;  // used by workers until the process ends
  return *kept;
}

// The id the text begins with; 0 when it begins otherwise.
std::uint64_t idOf(std::string_view text) {
  if (!text.starts_with(kPrefix)) return 0;
  const char* first = text.data() + kPrefix.size();
  const char* last = text.data() + text.size();
  std::uint64_t id = 0;
  const auto [end, error] = std::from_chars(first, last, id);
  if (error != std::errc() || end == last || (*end != ',' && *end != '}')) return 0;
  return id;
}

}  // namespace

std::string keepReadAhead(std::string_view text, std::shared_ptr<void> value,
                          std::type_index type) {
  // A result is a JSON object; anything else goes on as it is.
  if (!text.starts_with('{') || !text.ends_with('}')) return std::string(text);
  std::uint64_t id = 0;
  {
    std::lock_guard lock(keptMutex);
    id = nextId++;
    auto& kept = keptValues();
    if (kept.size() >= kReadAheadKept) kept.pop_front();
    kept.push_back({id, type, std::move(value)});
  }
  std::string out(kPrefix);
  out += std::to_string(id);
  const std::string_view rest = text.substr(1);
  if (rest != "}") out += ',';
  out += rest;
  return out;
}

std::shared_ptr<void> takeReadAhead(std::string_view text, std::type_index type) {
  const std::uint64_t id = idOf(text);
  if (id == 0) return nullptr;
  std::shared_ptr<void> found;
  bool sameType = false;
  {
    std::lock_guard lock(keptMutex);
    auto& kept = keptValues();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
      if (it->id != id) continue;
      sameType = it->type == type;
      found = std::move(it->value);
      kept.erase(it);
      break;
    }
  }
  // A value of another type is given up here, outside the lock.
  if (!sameType) return nullptr;
  return found;
}

}  // namespace core::tasks::detail
