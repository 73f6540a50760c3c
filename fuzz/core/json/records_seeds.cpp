// Writes a seed for each record that has none in the folder given: its name, a line break,
// and the text of a record with every field filled (as the typed round trip fills them).
// Run it after adding a record (the README says how to build it):
//   build/default/bin/json_records_seeds fuzz/core/json/records_corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/core/json/record_list.h"
#include "fuzz/core/json/template_records.h"
#include "support/json_round_trip.h"

namespace {

int written = 0;

template <class T>
void writeSeed(const std::filesystem::path& folder, std::string name) {
  std::string file = name;
  for (std::size_t at = file.find("::"); at != std::string::npos; at = file.find("::"))
    file.replace(at, 2, "_");
  const auto path = folder / (file + ".json");
  if (std::filesystem::exists(path)) return;
  int seed = 0;
  std::ofstream(path, std::ios::binary)
      << name << '\n'
      << core::json::encode(test_support::sampleValue<T>(seed), true);
  ++written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
#define MIRVOK_WRITE_SEED(Type) writeSeed<Type>(folder, #Type);
  MIRVOK_EACH_RECORD(MIRVOK_WRITE_SEED)
  MIRVOK_EACH_TEMPLATE_RECORD(MIRVOK_WRITE_SEED)
#undef MIRVOK_WRITE_SEED
  std::printf("%d new seeds in %s\n", written, folder.c_str());
  return 0;
}
