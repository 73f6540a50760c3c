// The include rules on small planted trees, one rule each, then on the real source tree.
#include "layers/include_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/build_paths.h"

namespace {

using layers::checkIncludes;
using layers::SourceFile;

// Keeps the order in which checkIncludes reports, so a comparison with the result also checks the
// order of the findings.
std::vector<std::string> described(const std::vector<SourceFile>& files) {
  std::vector<std::string> lines;
  for (const auto& finding : checkIncludes(files)) lines.push_back(layers::describe(finding));
  return lines;
}

// The default text has no quoted include, which makes the file a mere target. Targets must still
// be planted, since an include of a path that is not in the tree is ignored and would produce no
// finding.
SourceFile file(std::string path, std::string text = "#pragma once\n") {
  return {std::move(path), std::move(text)};
}

// The findings are the complete expected output in order, and an empty list means that the tree
// breaks no rule. The trees skip readTree and its sorting, so files are scanned in the order they
// are written here.
struct PlantedCase {
  const char* name;
  std::vector<SourceFile> tree;
  std::vector<std::string> findings;
};

TEST(IncludeRules, PlantedTreesShowEachRule) {
  const std::vector<PlantedCase> cases = {
      {"an upward include is named with its file and line",
       {file("global/helpers.cpp", "#include <string>\n\n#include \"services/chat/service.h\"\n"),
        file("services/chat/service.h")},
       {"global/helpers.cpp:3: upward include: services/chat/service.h"}},
      {"the backend and layers above it may include a service's records",
       {file("backend/signals/chat.h", "#include \"services/chat/dto/chat.h\"\n"),
        file("modules/main/view.h", "#include \"services/chat/dto/chat.h\"\n"),
        file("services/chat/dto/chat.h", "#include \"core/error.h\"\n"), file("core/error.h")},
       {}},
      {"a layer below the backend may not",
       {file("dispatch/roles.h", "#include \"services/chat/dto/chat.h\"\n"),
        file("services/chat/dto/chat.h")},
       {"dispatch/roles.h:1: upward include: services/chat/dto/chat.h"}},
      {"a record includes only the core, the dispatch and other records",
       {file("services/chat/dto/chat.cpp",
             "#include \"services/chat/dto/chat.h\"\n#include \"core/error.h\"\n"
             "#include \"dispatch/qobject.h\"\n#include \"backend/router/route.h\"\n"
             "#include \"backend/rpc.h\"\n#include \"global/text_helpers.h\"\n"),
        file("services/chat/dto/chat.h"), file("core/error.h"), file("dispatch/qobject.h"),
        file("backend/router/route.h"), file("backend/rpc.h"), file("global/text_helpers.h")},
       {"services/chat/dto/chat.cpp:5: record includes a non-record: backend/rpc.h",
        "services/chat/dto/chat.cpp:6: record includes a non-record: global/text_helpers.h"}},
      {"an include beside the file is followed",
       {file("core/json/records/token.cpp", "#include \"../../../backend/rpc.h\"\n"),
        file("backend/rpc.h")},
       {"core/json/records/token.cpp:1: record includes a non-record: backend/rpc.h"}},
      {"a folder cycle names each include along it",
       {file("services/chat/service.cpp", "#include \"services/message/service.h\"\n"),
        file("services/message/service.h", "#include \"services/chat/types.h\"\n"),
        file("services/chat/types.h")},
       {"services/chat/service.cpp:1: folder cycle services/chat -> services/message -> "
        "services/chat: services/message/service.h",
        "services/message/service.h:1: folder cycle services/chat -> services/message -> "
        "services/chat: services/chat/types.h"}},
      {"the main module and its main-level modules may include each other",
       {file("modules/main/module.cpp", "#include \"modules/main_market/module.h\"\n"),
        file("modules/main_market/module.h", "#include \"modules/main/io_interface.h\"\n"),
        file("modules/main/io_interface.h")},
       {}},
      {"a folder and the folders below it are one subsystem",
       {file("backend/signals/signal.h", "#include \"backend/args.h\"\n"),
        file("backend/signals_manager.cpp", "#include \"backend/signals/signal.h\"\n"),
        file("backend/args.h")},
       {}},
      {"system and unknown headers are not the tree's",
       {file("core/a.h", "#include <vector>\n#include \"libmirvok.h\"\n#include \"app/none.h\"\n")},
       {}},
  };
  for (const auto& planted : cases) {
    // EXPECT lets the remaining cases run after a failure, and the case name tells which tree it
    // was.
    EXPECT_EQ(described(planted.tree), planted.findings) << planted.name;
  }
}

TEST(IncludeRules, TheSourceTreeKeepsEveryRule) {
  const auto files = layers::readTree(build_paths::sourceFolder() + "/src");
  // A wrong or nearly empty folder would give no findings and pass unnoticed, so the test stops
  // here unless more than 100 files were read.
  ASSERT_GT(files.size(), 100u);
  // The findings are joined into one text so that a single failure prints every broken include,
  // one to a line.
  std::string report;
  for (const auto& line : described(files)) report += line + "\n";
  EXPECT_EQ(report, "");
}

}  // namespace
