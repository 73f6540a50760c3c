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
set(entries "")
foreach(record ${records})
  string(APPEND entries " \\\n  X(${record})")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} @ONLY CONTENT "#pragma once

// Written by fuzz/core/json/list_records.cmake: every record with a field table, in name
// order, as MIRVOK_EACH_RECORD(X), which expands to X(type) for each.
${includes}
#define MIRVOK_EACH_RECORD(X)${entries}
")
