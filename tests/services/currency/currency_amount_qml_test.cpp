// A currency amount read from QML over the real bridge, offscreen.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "dispatch/class_info.h"
#include "dispatch/dos_api.h"
#include "dispatch/qml_application_engine.h"
#include "dispatch/qvariant.h"
#include "services/currency/currency_amount.h"
#include "support/build_paths.h"

namespace {

// Guards the collected lines, because Qt may call a message handler from whichever thread logs.
std::mutex linesMutex;
std::vector<std::string> lines;

extern "C" void collect(int32_t, const char* message, const char*, const char*, const char*,
                        int32_t) {
  std::lock_guard lock(linesMutex);
  lines.emplace_back(message == nullptr ? "" : message);
}

// Each value is read twice, once as a property and once through its slot. QML throws when a
// read-only property is assigned, so the catch logs the refusal before the amount is read again.
constexpr const char* document = R"(
import QtQuick
Item {
  Component.onCompleted: {
    console.log("properties " + amount.amount + " " + amount.tokenKey + " " + amount.symbol + " "
                + amount.displayDecimals + " " + amount.stripTrailingZeroes);
    console.log("slots " + amount.getAmount() + " " + amount.getTokenKey() + " "
                + amount.getSymbol() + " " + amount.getDisplayDecimals() + " "
                + amount.isStripTrailingZeroesActive());
    try { amount.amount = 9; } catch (e) { console.log("refused"); }
    console.log("after " + amount.amount);
  }
}
)";

bool logged(const std::string& text) {
  std::lock_guard lock(linesMutex);
  for (const auto& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(CurrencyAmountQml, QmlReadsThePropertiesAndTheSlots) {
  // The bridge must be loaded before dosApi is used, and the application object must exist before
  // the QML engine.
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
  const dispatch::DosApi& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  const dispatch::ClassInfo* classes[] = {&services::currency::CurrencyAmount::staticClassInfo()};
  dispatch::buildMetaObjects(classes);
  // The handler goes in before loadData, since the document logs as soon as its component
  // completes.
  api.dos_installMessageHandler(collect);
  {
    // The inner block ends the lives of the variant, the engine and the amount before the
    // application is deleted.
    auto amount = services::currency::newCurrencyAmount(1.5, "ETH", "ETH", 4, true);
    dispatch::QmlApplicationEngine engine;
    dispatch::QVariant variant(*amount);
    // The name amount must be known to the context before the document that uses it is loaded.
    engine.setRootContextProperty("amount", variant);
    engine.loadData(document);
    EXPECT_TRUE(logged("properties 1.5 ETH ETH 4 true"));
    EXPECT_TRUE(logged("slots 1.5 ETH ETH 4 true"));
    // A read-only property keeps its value.
    EXPECT_TRUE(logged("refused"));
    EXPECT_TRUE(logged("after 1.5"));
    engine.release();
  }
  api.dos_installMessageHandler(nullptr);
  api.dos_qguiapplication_delete();
}

}  // namespace
