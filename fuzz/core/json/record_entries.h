#pragma once

// The records the records target reads, a run of the list in each of a few compiles
// (records_part.cpp.in): every record instantiates the whole typed reader.
#include <string_view>
#include <vector>

namespace fuzz {

struct RecordEntry {
  std::string_view name;
  void (*read)(std::string_view text);
};

// Appends the entries of run `part` of the record list (records_part.cpp.in).
void addRecordsOfPart0(std::vector<RecordEntry>& entries);
void addRecordsOfPart1(std::vector<RecordEntry>& entries);
void addRecordsOfPart2(std::vector<RecordEntry>& entries);
void addRecordsOfPart3(std::vector<RecordEntry>& entries);

}  // namespace fuzz
