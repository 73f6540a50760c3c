#include "global/qr_code.h"

#include <optional>
#include <qrcodegen/qrcodegen.hpp>

#include "core/error.h"

namespace global {

std::string generateQRCodeSVG(std::string_view text) {
  // The encoder reads the text up to its first zero byte.
  const std::string bytes(text.substr(0, text.find('\0')));
  std::optional<qrcodegen::QrCode> code;
  try {
    code.emplace(qrcodegen::QrCode::encodeText(bytes.c_str(), qrcodegen::QrCode::Ecc::MEDIUM));
  } catch (const qrcodegen::data_too_long&) {
    throw core::ValueError("Error generating QR Code");
  }
  const int size = code->getSize();
  std::string path;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!code->getModule(x, y)) continue;
      if (!path.empty()) path.push_back(' ');
      path += "M" + std::to_string(x + 2) + "," + std::to_string(y + 2) + "h1v1h-1z";
    }
  }
  const std::string side = std::to_string(size + 4);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
         side + " " + side +
         "\" stroke=\"none\">"
         "<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>"
         "<path d=\"" +
         path + "\" fill=\"#000000\"/></svg>";
}

}  // namespace global
