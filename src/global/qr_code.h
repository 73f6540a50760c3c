#pragma once

#include <string>
#include <string_view>

namespace global {

// The text as a QR code (medium error correction, smallest version that
// fits), drawn as a one-line SVG document with a two-module white border.
// Raises core::ValueError "Error generating QR Code" when the text does not
// fit in version 40.
std::string generateQRCodeSVG(std::string_view text);

}  // namespace global
