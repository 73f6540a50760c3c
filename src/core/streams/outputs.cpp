/*
 * Appends bytes to a queue of pages and empties that queue into a string, a C stream or nothing.
 * The inline writers fill the span directly; the slow paths here commit a used-up span and prepare
 * the next one. The position at the span's end counts its free bytes too, so closing a span
 * subtracts them and opening one adds them. Whatever empties the queue closes the span first, so
 * that the last bytes written are in the queue as well, and then sets the position back to 0.
 */
#include "core/streams/outputs.h"

#include "core/streams/defect.h"

namespace core::streams {
namespace {

// "00" to "99".
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Gives back the span's free room, commits the written part and drops the span.
void closeSpan(OutputStream& s) {
  // With an end position of 4064 and 4000 bytes still free, this leaves 64, the bytes really
  // written.
  s.spanEndPos -= s.span.len();
  commit(*s.buffers, s.span);
  s.span = PageSpan{};
}

void newSpan(OutputStream& s, int64_t minLength) {
  s.span = prepare(*s.buffers, minLength);
  s.spanEndPos = checkedAdd(s.spanEndPos, s.span.len());
}

bool isDevice(const OutputStream& s) {
  return s.vtable != nullptr && s.vtable->writeSync != nullptr && s.extCursorsCount == 0;
}

}  // namespace

OutputStream newMemoryOutputStream() {
  OutputStream s;
  s.buffers = std::make_unique<PageBuffers>();
  s.buffers->pageSize = memoryPageSize;
  return s;
}

void writeByteSlow(OutputStream& s, std::byte b) {
  if (s.buffers == nullptr) {
    if (s.vtable == nullptr) assertionFailed("outputs(465, 5) `s.vtable != nil`");
    if (s.vtable->writeSync == nullptr)
      assertionFailed("outputs(467, 5) `s.vtable.writeSync != nil`");
    // Without pages the byte goes straight to the device, and only the position is kept here.
    s.vtable->writeSync(s, &b, 1);
    s.spanEndPos = checkedAdd(s.spanEndPos, 1);
    return;
  }
  closeSpan(s);
  // The empty write makes the device push out the pages, including the span just committed, before
  // a new one is opened.
  if (isDevice(s)) s.vtable->writeSync(s, nullptr, 0);
  newSpan(s, s.buffers->pageSize);
  *s.span.startAddr++ = b;
}

void writeBytesSlow(OutputStream& s, const std::byte* bytes, size_t length) {
  if (s.buffers == nullptr || isDevice(s)) {
    // A device takes the whole run after what the pages hold.
    if (s.vtable == nullptr || s.vtable->writeSync == nullptr) {
      assertionFailed("outputs(467, 5) `s.vtable.writeSync != nil`");
    }
    if (s.buffers != nullptr) closeSpan(s);
    s.vtable->writeSync(s, bytes, length);
    s.spanEndPos = checkedAdd(s.spanEndPos, static_cast<int64_t>(length));
    return;
  }
  // The run is split at most once: with 10 bytes free and a run of 25, 10 fill this span and the
  // other 15 go into a new span prepared for at least that many.
  const size_t fits = static_cast<size_t>(s.span.len());
  if (fits != 0) {
    std::memcpy(s.span.startAddr, bytes, fits);
    s.span.startAddr += fits;
  }
  bytes += fits;
  length -= fits;
  commit(*s.buffers, s.span);  // the span is full: the position stays
  s.span = PageSpan{};
  newSpan(s, static_cast<int64_t>(length));
  std::memcpy(s.span.startAddr, bytes, length);
  s.span.startAddr += length;
}

void writeUnsignedDecimal(OutputStream& s, uint64_t value) {
  // The largest 64-bit value has 20 digits. They are filled in from the end, two at a time: 1234
  // stores "34", then "12".
  char digits[20];
  size_t at = sizeof digits;
  while (value >= 100) {
    const size_t pair = static_cast<size_t>(value % 100) * 2;
    value /= 100;
    digits[--at] = kDigitPairs[pair + 1];
    digits[--at] = kDigitPairs[pair];
  }
  if (value >= 10) {
    const size_t pair = static_cast<size_t>(value) * 2;
    digits[--at] = kDigitPairs[pair + 1];
    digits[--at] = kDigitPairs[pair];
  } else {
    digits[--at] = static_cast<char>('0' + value);
  }
  writeBytes(s, digits + at, sizeof digits - at);
}

std::string getOutput(OutputStream& s) {
  if (s.extCursorsCount != 0 || s.buffers == nullptr) {
    assertionFailed("outputs(752, 5) `s.extCursorsCount == 0 and\n    s.buffers != nil`");
  }
  closeSpan(s);
  std::string result;
  result.reserve(static_cast<size_t>(s.spanEndPos));
  // Reset only after the reserve above, which takes the total length from it.
  s.spanEndPos = 0;
  for (PageSpan run = consume(*s.buffers); run.hasRunway(); run = consume(*s.buffers)) {
    result.append(reinterpret_cast<const char*>(run.startAddr), static_cast<size_t>(run.len()));
  }
  return result;
}

void plainFileWriter(const std::byte* bytes, size_t length, std::FILE* file) {
  std::fwrite(bytes, 1, length, file);
}

void drainToFile(std::FILE* file, OutputStream& s, FileWriter writer) {
  if (s.extCursorsCount != 0 || s.buffers == nullptr) {
    assertionFailed("outputs(682, 3) `s.extCursorsCount == 0 and s.buffers != nil`");
  }
  closeSpan(s);
  for (PageSpan run = consume(*s.buffers); run.hasRunway(); run = consume(*s.buffers)) {
    writer(run.startAddr, static_cast<size_t>(run.len()), file);
  }
  s.spanEndPos = 0;
}

void discardOutput(OutputStream& s) {
  if (s.buffers == nullptr) return;
  closeSpan(s);
  while (consume(*s.buffers).hasRunway()) {
  }
  s.spanEndPos = 0;
}

}  // namespace core::streams
