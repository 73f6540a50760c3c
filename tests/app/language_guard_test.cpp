// The language guard of start-up over the recording fake bridge.
#include "app/language_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/class_list.h"
#include "global/local_app_settings.h"
#include "support/fake_dos_api.h"

namespace {

test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

// Counts emitted signals by name: argument 1 of each recorded emit call holds the signal's name.
std::size_t languageChangedCount() {
  std::size_t count = 0;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
    if (std::get<std::string>(call.args.at(1)) == "languageChanged") ++count;
  return count;
}

TEST(LanguageGuard, OnlyWithTranslationsOffIsALanguageOtherThanEnglishReplaced) {
  fake();
  app::buildMetaObjects();
  // The comparison is exact: with translations off, "EN" is replaced by "en" and signalled once,
  // while "en" is left alone with no signal. An unset language counts as different too. With
  // translations on, even an unset one stays as it is.
  struct Case {
    bool translationsEnabled;
    std::optional<std::string> language;
    std::string after;
    std::size_t emitted;
  } cases[] = {
      {true, "de", "de", 0},          {false, "de", "en", 1}, {false, "en", "en", 0},
      {false, std::nullopt, "en", 1}, {false, "EN", "en", 1}, {true, std::nullopt, "", 0},
  };
  for (const auto& c : cases) {
    char pattern[] = "/tmp/mirvok-language-XXXXXX";
    // mkdtemp rewrites the X's in place, so the pattern must be a writable array; a folder per
    // case keeps stored settings from leaking into the next.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    auto settings =
        dispatch::make<global::LocalAppSettings>(std::string(pattern) + "/qt/global", false, "");
    settings->setTranslationsEnabled(c.translationsEnabled);
    if (c.language) settings->setLanguage(*c.language);
    // Drops what the setters above recorded, so the counts below cover the guard alone.
    fake().clearCalls();

    app::guardLanguage(*settings);
    EXPECT_EQ(settings->getLanguage(), c.after) << c.language.value_or("(unset)");
    EXPECT_EQ(languageChangedCount(), c.emitted) << c.language.value_or("(unset)");
    if (c.translationsEnabled) {
      EXPECT_EQ(fake().countOf("dos_qsettings_set_value"), 0u);
    }
    settings->release();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
  }
}

}  // namespace
