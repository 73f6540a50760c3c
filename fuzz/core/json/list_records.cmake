# Writes OUTPUT: a header that includes every header below SOURCE_DIR/src declaring a field
# table and lists each such record (namespace-qualified, in name order). Run at build time whenever a header changes; the file is rewritten only when the
# list changes.
file(GLOB_RECURSE headers ${SOURCE_DIR}/src/*.h)
list(SORT headers)
set(includes "")
set(records "")
foreach(header ${headers})
  if(header MATCHES "/src/core/json/field_table\\.h$")
    continue()
  endif()
  file(STRINGS ${header} lines REGEX "^namespace [A-Za-z0-9_:]+ {|^[^/]*RecordTag<[A-Za-z0-9_]+>\\)")
  set(namespace "")
  set(declares FALSE)
  foreach(line ${lines})
    if(line MATCHES "^namespace ([A-Za-z0-9_:]+) {")
      set(namespace ${CMAKE_MATCH_1})
    elseif(line MATCHES "RecordTag<([A-Za-z0-9_]+)>\\)")
      list(APPEND records "${namespace}::${CMAKE_MATCH_1}")
      set(declares TRUE)
    endif()
  endforeach()
  if(declares)
    file(RELATIVE_PATH relative ${SOURCE_DIR}/src ${header})
    string(APPEND includes "#include \"${relative}\"\n")
  endif()
endforeach()
list(REMOVE_DUPLICATES records)
list(SORT records)
# The records also in PARTS runs of the list, one a compile of the fuzz target (each record
# instantiates the whole reader).
if(NOT PARTS)
  set(PARTS 1)
endif()
list(LENGTH records count)
math(EXPR per_part "(${count} + ${PARTS} - 1) / ${PARTS}")
set(entries "")
set(part_entries "")
set(index 0)
foreach(record ${records})
  string(APPEND entries " \\\n  X(${record})")
  math(EXPR part "${index} / ${per_part}")
  string(APPEND part_entries_${part} " \\\n  X(${record})")
  math(EXPR index "${index} + 1")
endforeach()
set(parts "")
math(EXPR last "${PARTS} - 1")
foreach(part RANGE ${last})
  string(APPEND parts "#define MIRVOK_EACH_RECORD_OF_PART_${part}(X)${part_entries_${part}}\n")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} @ONLY CONTENT "#pragma once

// Written by fuzz/core/json/list_records.cmake: every record with a field table, in name
// order, as MIRVOK_EACH_RECORD(X), which expands to X(type) for each; the same in
// ${PARTS} runs as MIRVOK_EACH_RECORD_OF_PART_0(X) and on.
${includes}
#define MIRVOK_EACH_RECORD(X)${entries}

${parts}")
