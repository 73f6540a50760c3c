/*
 * Checks the paged output stream: how written bytes fill pages, and how they leave again as one
 * string, through a file or through a device. Writes go into the current span, which is committed
 * before a test looks at a page's fill level. Collecting or draining empties the stream and starts
 * its position at zero again. The death tests show that misuse ends the program with a message.
 */
#include "core/streams/outputs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace core::streams;

BufferPage& page(OutputStream& s, int64_t i) {
  return s.buffers->queue[i];
}

TEST(OutputStream, PagesFillOneByteAtATime) {
  OutputStream s = newMemoryOutputStream();
  // 4064 bytes fill the first page exactly. The second page appears only with the next byte, not
  // when the first becomes full.
  for (int i = 0; i < 4064; ++i) writeByte(s, 'a');
  commit(*s.buffers, s.span);
  ASSERT_EQ(s.buffers->queue.len(), 1);
  EXPECT_EQ(page(s, 0).capacity(), 4064);
  EXPECT_EQ(page(s, 0).writtenTo, 4064);

  writeByte(s, 'b');
  ASSERT_EQ(s.buffers->queue.len(), 2);
  EXPECT_EQ(page(s, 1).capacity(), 4064);
  EXPECT_EQ(s.position(), 4065);
  EXPECT_EQ(getOutput(s), std::string(4064, 'a') + "b");
}

TEST(OutputStream, LargeBlockFillsThePageThenOneRoundedPage) {
  OutputStream s = newMemoryOutputStream();
  writeString(s, std::string(100, 'x'));
  const std::string block(10'000, 'y');
  writeBytes(s, block.data(), block.size());
  // Records in the page how far the span was written, so that writtenTo can be compared.
  commit(*s.buffers, s.span);
  ASSERT_EQ(s.buffers->queue.len(), 2);
  EXPECT_EQ(page(s, 0).writtenTo, 4064);
  // The first page takes 4064 - 100 = 3964 bytes of the block. The other 6036 go to a single page,
  // rounded up to 2 x 4064 = 8128.
  EXPECT_EQ(page(s, 1).capacity(), 8128);
  EXPECT_EQ(page(s, 1).writtenTo, 6036);
  EXPECT_EQ(s.position(), 10'100);
  EXPECT_EQ(getOutput(s), std::string(100, 'x') + block);
}

TEST(OutputStream, GetOutputEmptiesTheStream) {
  OutputStream s = newMemoryOutputStream();
  EXPECT_EQ(getOutput(s), "");
  EXPECT_EQ(getOutput(s), "");
  writeString(s, "hello");
  EXPECT_EQ(getOutput(s), "hello");
  EXPECT_EQ(getOutput(s), "");
  EXPECT_EQ(s.position(), 0);
}

TEST(OutputStream, ManyPagesComeBackInOrder) {
  OutputStream s = newMemoryOutputStream();
  std::string expected;
  // Writes 88890 digits and 20000 commas, 108890 bytes, which need 27 pages of 4064.
  for (int i = 0; i < 20'000; ++i) {
    const std::string piece = std::to_string(i) + ",";
    writeString(s, piece);
    expected += piece;
  }
  EXPECT_GT(s.buffers->queue.len(), 4);  // the ring has grown
  EXPECT_EQ(getOutput(s), expected);
}

TEST(OutputStream, DrainReusesThePageFromPositionZero) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  OutputStream s = newMemoryOutputStream();
  writeString(s, "first line\n");
  // Remembered to show below that the drained page is used again, not replaced by a new one.
  const std::byte* firstPage = page(s, 0).begin();
  drainToFile(file, s);
  EXPECT_EQ(s.position(), 0);

  writeString(s, "second");
  EXPECT_EQ(s.position(), 6);
  ASSERT_EQ(s.buffers->queue.len(), 1);
  EXPECT_EQ(page(s, 0).begin(), firstPage);
  drainToFile(file, s);

  // C requires a reposition or flush between writing and reading the same FILE; rewind does that
  // and returns to the start.
  std::rewind(file);
  char text[64] = {};
  // 11 + 6 = 17 bytes. The zeroed array supplies the terminator that the string comparison needs.
  EXPECT_EQ(std::fread(text, 1, sizeof text, file), 17u);
  EXPECT_STREQ(text, "first line\nsecond");
  std::fclose(file);
}

TEST(OutputStream, DrainHandsEachRunToTheWriter) {
  // Static, so the lambda can use them without a capture and still convert to a function pointer.
  // They are cleared first because a repeated run would find the old contents.
  static std::string collected;
  static int runs = 0;
  collected.clear();
  runs = 0;
  OutputStream s = newMemoryOutputStream();
  const std::string text(9000, 'z');
  writeString(s, "ab");
  writeString(s, text);
  drainToFile(nullptr, s, [](const std::byte* bytes, size_t length, std::FILE*) {
    collected.append(reinterpret_cast<const char*>(bytes), length);
    ++runs;
  });
  EXPECT_EQ(collected, "ab" + text);
  // 9002 bytes make two runs: 4064 from the first page and 4938 from one larger page.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(getOutput(s), "");
}

TEST(OutputStream, UnsignedDecimal) {
  const struct {
    uint64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {10, "10"},
      {99, "99"},
      {100, "100"},
      {12345, "12345"},
      {1000000, "1000000"},
      {18446744073709551615ull, "18446744073709551615"},
  };
  for (const auto& c : cases) {
    OutputStream s = newMemoryOutputStream();
    writeUnsignedDecimal(s, c.value);
    EXPECT_EQ(getOutput(s), c.text);
  }
}

// A device stream hands a run that does not fit its span straight to the device.
struct Device {
  static inline std::string written;
  static void writeSync(OutputStream& s, const std::byte* bytes, size_t length) {
    // Pages already filled go out before the new bytes, or "abc" would follow the big block. The
    // loop ends when consume returns an empty run.
    for (PageSpan run = consume(*s.buffers); run.hasRunway(); run = consume(*s.buffers)) {
      written.append(reinterpret_cast<const char*>(run.startAddr), static_cast<size_t>(run.len()));
    }
    written.append(reinterpret_cast<const char*>(bytes), length);
  }
};

TEST(OutputStream, DeviceStreamWritesThrough) {
  // Static, because the stream keeps only a pointer to the table.
  static const OutputStreamVTable vtable{&Device::writeSync, nullptr, nullptr};
  Device::written.clear();
  OutputStream s = newMemoryOutputStream();
  s.vtable = &vtable;
  writeString(s, "abc");
  const std::string big(5000, 'd');
  // 5000 bytes do not fit what is left of the span, so this call reaches writeSync. The position
  // still counts them: 3 + 5000.
  writeString(s, big);
  EXPECT_EQ(Device::written, "abc" + big);
  EXPECT_EQ(s.position(), 5003);
}

TEST(OutputStreamDeath, CommittingAReversedSpanEndsTheProgram) {
  OutputStream s = newMemoryOutputStream();
  writeString(s, "abc");
  // Ends one byte before it starts, the smallest span that breaks the order commit insists on.
  PageSpan reversed{s.span.startAddr, s.span.startAddr - 1};
  EXPECT_DEATH(commit(*s.buffers, reversed),
               "buffers\\(402, 3\\) `span.endAddr >= span.startAddr` Buffer overrun");
}

TEST(OutputStreamDeath, ByteToAStreamWithoutPagesOrDeviceEndsTheProgram) {
  // A default stream has neither pages nor a vtable, so the byte has nowhere to go.
  OutputStream s;
  EXPECT_DEATH(writeByte(s, 'a'), "outputs\\(465, 5\\) `s.vtable != nil`");
}

TEST(OutputStreamDeath, CollectingWithoutPagesEndsTheProgram) {
  OutputStream s;
  EXPECT_DEATH(getOutput(s), "outputs\\(752, 5\\)");
}

}  // namespace
