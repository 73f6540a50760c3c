// Text helpers: rich text to plain text, HTML escaping, data-URL images to files.

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTextDocument>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "internal.h"

namespace {

// One private folder per process (mkdtemp, 0700) for the images the program sends; made on
// the first save and removed with its files when the application object goes, or when the
// process ends at once through std::quick_exit (the program's end on a second stop signal).
struct ImageFolder {
  std::mutex lock;  // the folder's life and every write into it
  QString path;
};

ImageFolder& imageFolder() {
  static ImageFolder folder;
  return folder;
}

bool writeNew(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(name.constData());
      return false;
    }
    done += n;
  }
  return ::close(fd) == 0;
}

QString saveImage(const QByteArray& dataUrl) {
  // data:image/<type>[;parameters];base64,<data>
  if (!dataUrl.startsWith("data:image/")) return {};
  const qsizetype comma = dataUrl.indexOf(',');
  if (comma < 0) return {};
  const QByteArray header = dataUrl.left(comma);
  if (!header.endsWith(";base64")) return {};
  const auto decoded = QByteArray::fromBase64Encoding(dataUrl.mid(comma + 1).trimmed(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(decoded.decoded);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray format = QImageReader::imageFormat(&buffer);
  if (format.isEmpty()) return {};  // not an image we can read
  ImageFolder& folder = imageFolder();
  const std::lock_guard guard(folder.lock);
  if (folder.path.isEmpty()) {
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/mirvok-images-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    folder.path = QFile::decodeName(pattern);
    static const bool onQuickExit = std::at_quick_exit(dos::removeSavedImages) == 0;
    (void)onQuickExit;
  }
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const QString path = QStringLiteral("%1/image-%2.%3")
                             .arg(folder.path)
                             .arg(counter++)
                             .arg(QString::fromLatin1(format));
    if (writeNew(path, decoded.decoded)) return path;
  }
  return {};
}

}  // namespace

namespace dos {

void removeSavedImages() {
  ImageFolder& folder = imageFolder();
  const std::lock_guard guard(folder.lock);
  if (folder.path.isEmpty()) return;
  QDir(folder.path).removeRecursively();
  folder.path.clear();
}

}  // namespace dos

using namespace dos;

extern "C" {

char* dos_plain_text(const char* htmlText) {
  if (htmlText == nullptr || htmlText[0] == '\0') return newText(QByteArray());
  awaitFontSetUp();  // the document's default font
  QTextDocument document;
  document.setHtml(QString::fromUtf8(htmlText));
  return newText(document.toPlainText());
}

char* dos_escape_html(const char* text) {
  return newText(fromUtf8(text).toHtmlEscaped());
}

char* dos_save_byte_image_to_file(const char* imageDataUrl) {
  if (imageDataUrl == nullptr) return newText(QByteArray());
  return newText(saveImage(QByteArray(imageDataUrl)));
}

}  // extern "C"
