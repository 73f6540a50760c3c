/*
 * Checks the SVG text produced for a QR code: its fixed frame, the margin around the code and one
 * small square per dark module. The first test reads the path with a regular expression, the
 * second rebuilds it with the qrcodegen library and compares the strings, and the last covers text
 * that fits no code.
 */
#include "global/qr_code.h"

#include <gtest/gtest.h>

#include <qrcodegen/qrcodegen.hpp>
#include <regex>
#include <string>

#include "core/error.h"

namespace {

const std::string head =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
    "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 ";

// The 9 is the length of the marker searched for, so the result starts right after the opening
// quote. The marker has to be present, otherwise the position is meaningless.
std::string pathOf(const std::string& svg) {
  const auto start = svg.find("<path d=\"") + 9;
  return svg.substr(start, svg.find('"', start) - start);
}

TEST(QrCodeSvg, EmptyTextIsAVersionOneCode) {
  const std::string svg = global::generateQRCodeSVG("");
  ASSERT_EQ(svg.rfind(head, 0), 0u) << svg;
  // Version 1 has 21 modules a side, and a margin of 2 on both sides gives 25.
  const std::string tail =
      "25 25\" stroke=\"none\"><rect width=\"100%\" height=\"100%\" "
      "fill=\"#FFFFFF\"/><path d=\"";
  EXPECT_EQ(svg.substr(head.size(), tail.size()), tail);
  EXPECT_TRUE(svg.ends_with("\" fill=\"#000000\"/></svg>"));
  EXPECT_EQ(svg.find('\n'), std::string::npos);

  const std::string path = pathOf(svg);
  // The top left module belongs to a finder pattern, so it is dark whatever the text; the margin
  // moves it from 0,0 to 2,2.
  EXPECT_EQ(path.rfind("M2,2h1v1h-1z ", 0), 0u);
  const std::regex piece(R"(M(\d+),(\d+)h1v1h-1z)");
  int pieces = 0;
  for (auto it = std::sregex_iterator(path.begin(), path.end(), piece);
       it != std::sregex_iterator(); ++it) {
    const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]);
    EXPECT_TRUE(x >= 2 && x <= 22 && y >= 2 && y <= 22) << it->str();
    ++pieces;
  }
  // Pieces are separated by single spaces with none at the end, so n pieces leave n - 1 spaces.
  EXPECT_EQ(std::count(path.begin(), path.end(), ' ') + 1, pieces);
}

TEST(QrCodeSvg, DrawsEveryDarkModuleOfTheLibrarysCode) {
  const std::string text = "https://mirvok.example/c/zQ3shAbc#key";
  const auto code = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
  std::string expected;
  // Rows outside, columns inside: the strings are compared whole, so the order of the squares
  // counts too.
  for (int y = 0; y < code.getSize(); ++y) {
    for (int x = 0; x < code.getSize(); ++x) {
      if (!code.getModule(x, y)) continue;
      if (!expected.empty()) expected += ' ';
      expected += "M" + std::to_string(x + 2) + "," + std::to_string(y + 2) + "h1v1h-1z";
    }
  }
  const std::string svg = global::generateQRCodeSVG(text);
  EXPECT_EQ(pathOf(svg), expected);
  const std::string side = std::to_string(code.getSize() + 4);
  EXPECT_NE(svg.find("viewBox=\"0 0 " + side + " " + side + "\""), std::string::npos);
  // The encoder stops at the first zero byte.
  EXPECT_EQ(global::generateQRCodeSVG(std::string("ab\0cd", 5)), global::generateQRCodeSVG("ab"));
}

TEST(QrCodeSvg, TextBeyondVersionFortyFails) {
  try {
    // Lowercase letters need byte mode, where the largest code holds 2953 bytes even at the lowest
    // error correction.
    global::generateQRCodeSVG(std::string(3000, 'a'));
    FAIL() << "no failure";
  } catch (const core::ValueError& e) {
    EXPECT_STREQ(e.what(), "Error generating QR Code");
  }
}

}  // namespace
