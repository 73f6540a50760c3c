/*
 * Checks reading from text in memory: peeking leaves the position alone, while reading and
 * advancing move it by one byte. Callers have to ask readable first, since going past the end
 * stops the program instead of returning an error.
 */
#include "core/streams/inputs.h"

#include <gtest/gtest.h>

#include <string>

namespace core::streams {
namespace {

TEST(InputStreamTest, EmptyTextIsNotReadable) {
  auto s = newMemoryInputStream("");
  EXPECT_FALSE(s.readable());
  EXPECT_EQ(s.position(), 0);
}

TEST(InputStreamTest, ReadsEveryByteThenEnds) {
  const std::string text = "abcde";
  auto s = newMemoryInputStream(text);
  ASSERT_TRUE(s.readable());
  EXPECT_EQ(s.peekByte(), 'a');
  EXPECT_EQ(s.position(), 0);  // peeking consumes nothing
  std::string read;
  while (s.readable()) read.push_back(static_cast<char>(s.readByte()));
  EXPECT_EQ(read, text);
  EXPECT_FALSE(s.readable());
  EXPECT_EQ(s.position(), 5);
}

TEST(InputStreamTest, TwoStreamsOverOneTextReadIndependently) {
  const std::string text = "xy";
  auto a = newMemoryInputStream(text);
  auto b = newMemoryInputStream(text);
  a.advance();
  EXPECT_EQ(a.peekByte(), 'y');
  EXPECT_EQ(b.peekByte(), 'x');
  EXPECT_EQ(a.position(), 1);
  EXPECT_EQ(b.position(), 0);
}

TEST(InputStreamDeathTest, ReadingPastTheEndIsAProgrammingError) {
  auto s = newMemoryInputStream("a");
  // Uses up the only byte. Each death check runs in a child process, so both start from this same
  // end position.
  s.advance();
  EXPECT_DEATH(s.peekByte(), "s.buffers != nil");
  EXPECT_DEATH(s.advance(), "s.buffers != nil");
}

}  // namespace
}  // namespace core::streams
