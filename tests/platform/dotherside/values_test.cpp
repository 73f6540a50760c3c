// QVariants, URLs and the text helpers.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "bridge_test_support.h"
#include "support/build_paths.h"

namespace {

using namespace bridge_test;

// Checks the value side of the bridge: variants and their conversions, URLs, the HTML text
// helpers, and images saved from data URLs. Variants are made and deleted by hand through the api,
// and the tests compare what is read back with fixed results. The image tests go further and look
// at the files on disk, their permissions and their removal when a helper process ends.
TEST(Variant, CreateReadWriteCopyAssign) {
  void* text = api().dos_qvariant_create_string("héllo");
  // This is -(2^53 + 1), which a double cannot hold exactly; a detour through double would change
  // the last digit.
  void* number = api().dos_qvariant_create_longlong(-9007199254740993);
  void* flag = api().dos_qvariant_create_bool(true);
  void* real = api().dos_qvariant_create_double(2.5);
  void* empty = api().dos_qvariant_create();
  EXPECT_EQ(variantText(text), "héllo");
  EXPECT_EQ(api().dos_qvariant_toLongLong(number), -9007199254740993);
  EXPECT_TRUE(api().dos_qvariant_toBool(flag));
  EXPECT_DOUBLE_EQ(api().dos_qvariant_toDouble(real), 2.5);
  EXPECT_TRUE(api().dos_qvariant_isnull(empty));
  EXPECT_EQ(variantText(empty), "");
  EXPECT_EQ(api().dos_qvariant_userType(text), DosMetaTypeQString);

  // The copy has a value of its own: changing the source afterwards must not show in it.
  void* copy = api().dos_qvariant_create_qvariant(text);
  api().dos_qvariant_setString(text, "changed");
  EXPECT_EQ(variantText(copy), "héllo");
  // Assigning replaces the type along with the value, so the former text now reads as a number.
  api().dos_qvariant_assign(copy, number);
  EXPECT_EQ(api().dos_qvariant_toLongLong(copy), -9007199254740993);
  api().dos_qvariant_setBool(copy, false);
  EXPECT_FALSE(api().dos_qvariant_toBool(copy));
  api().dos_qvariant_setDouble(copy, 0.25);
  EXPECT_DOUBLE_EQ(api().dos_qvariant_toDouble(copy), 0.25);
  api().dos_qvariant_setLongLong(copy, 42);
  EXPECT_EQ(variantText(copy), "42");

  void* meta = buildMeta(api().dos_qobject_qmetaobject(), "Holder", {}, {});
  Probe object(meta);
  void* holder = api().dos_qvariant_create_qobject(object.handle());
  EXPECT_EQ(api().dos_qvariant_toQObject(holder), object.handle());
  for (void* v : {text, number, flag, real, empty, copy, holder}) api().dos_qvariant_delete(v);
}

// Each read gives what Qt's own conversion gives (figures taken from Qt 6.4): an integer of
// another width is cast, a real rounds, a text is parsed.
TEST(Variant, ReadsOfAnyTypeMatchQtsConversion) {
  // One source variant and what each of the five reads must give for it.
  struct Case {
    void* variant;
    int32_t asInt;
    int64_t asLongLong;
    double asDouble;
    bool asBool;
    std::string asText;
  };
  // Casting 2^40 + 5 to 32 bits keeps the low bits, which gives 5. Halves round away from zero:
  // 2.5 reads as 3 and -2.5 as -3. The text "x" does not parse, so it reads as 0, yet it is true
  // as a bool.
  const Case cases[] = {
      {api().dos_qvariant_create_int(-7), -7, -7, -7.0, true, "-7"},
      {api().dos_qvariant_create_longlong((int64_t{1} << 40) + 5), 5, (int64_t{1} << 40) + 5,
       1099511627781.0, true, "1099511627781"},
      {api().dos_qvariant_create_longlong(-(int64_t{1} << 40) - 5), -5, -(int64_t{1} << 40) - 5,
       -1099511627781.0, true, "-1099511627781"},
      {api().dos_qvariant_create_longlong(0), 0, 0, 0.0, false, "0"},
      {api().dos_qvariant_create_double(2.5), 3, 3, 2.5, true, "2.5"},
      {api().dos_qvariant_create_double(-2.5), -3, -3, -2.5, true, "-2.5"},
      {api().dos_qvariant_create_bool(true), 1, 1, 1.0, true, "true"},
      {api().dos_qvariant_create_string("12"), 12, 12, 12.0, true, "12"},
      {api().dos_qvariant_create_string("x"), 0, 0, 0.0, true, "x"},
  };
  for (const Case& c : cases) {
    const std::string text = variantText(c.variant);
    EXPECT_EQ(api().dos_qvariant_toInt(c.variant), c.asInt) << text;
    EXPECT_EQ(api().dos_qvariant_toLongLong(c.variant), c.asLongLong) << text;
    EXPECT_DOUBLE_EQ(api().dos_qvariant_toDouble(c.variant), c.asDouble) << text;
    EXPECT_EQ(api().dos_qvariant_toBool(c.variant), c.asBool) << text;
    EXPECT_EQ(text, c.asText);
    // The table's rows own their variants, so each is deleted after its last read.
    api().dos_qvariant_delete(c.variant);
  }
}

TEST(Url, CreateAndPrint) {
  void* url = api().dos_qurl_create("qrc:///main.qml", 0);
  EXPECT_EQ(take(api().dos_qurl_to_string(url)), "qrc:///main.qml");
  api().dos_qurl_delete(url);
}

// The characters are <, >, & and the double quote; the single quotes around Jerry stay as they
// are.
TEST(Text, EscapeHtmlReplacesTheFourCharactersOnly) {
  EXPECT_EQ(take(api().dos_escape_html("<b a=\"1\">Tom & 'Jerry'</b>")),
            "&lt;b a=&quot;1&quot;&gt;Tom &amp; 'Jerry'&lt;/b&gt;");
  EXPECT_EQ(take(api().dos_escape_html("")), "");
}

// Tags are dropped and entities decoded, so "&lt;" comes back as "<".
TEST(Text, PlainTextOfRichText) {
  EXPECT_EQ(take(api().dos_plain_text("<p>Hello <b>world</b></p>")), "Hello world");
  EXPECT_EQ(take(api().dos_plain_text("")), "");
  EXPECT_EQ(take(api().dos_plain_text("a &lt; b")), "a < b");
}

// A 1x1 PNG.
const char* pngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
    "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Eight threads save the same image at once, so file names derived from the content alone would
// collide.
TEST(SaveImage, WritesAPrivateFileFromEveryThreadAndRefusesNonImages) {
  const std::string url = std::string("data:image/png;base64,") + pngBase64;
  // Sized before the threads start: each worker writes only its own element, so no lock is needed
  // and nothing is reallocated.
  std::vector<std::string> paths(8);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < paths.size(); ++i) {
    workers.emplace_back(
        [&, i] { paths[i] = take(api().dos_save_byte_image_to_file(url.c_str())); });
  }
  for (auto& w : workers) w.join();
  // The set drops duplicates, so equal sizes mean that all eight paths differ.
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
  for (const auto& path : paths) {
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(path.size() - 4), ".png");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask leaves out the file type bits; 0600 lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A PNG file has the letters PNG in its second to fourth bytes.
    EXPECT_EQ(readFile(path).substr(1, 3), "PNG");
    ::unlink(path.c_str());
  }
  // Among these are missing data, broken base64, another media type, a plain file path and a data
  // URL without the base64 marker. Each must give an empty path.
  for (const char* bad : {"", "data:image/png;base64,", "data:image/png;base64,@@@@",
                          "data:text/plain;base64,aGVsbG8=", "data:image/png;base64,aGVsbG8=",
                          "/etc/passwd", "data:image/png,rawbytes"}) {
    EXPECT_EQ(take(api().dos_save_byte_image_to_file(bad)), "") << bad;
  }
}

// The folder of a run's saved images goes, with its files, when the application object goes,
// and when the process ends at once through std::quick_exit (the client's end on a second stop
// signal), which deletes no application object.
TEST(SaveImage, TheRunsImageFolderGoesWithTheApplicationOrAQuickExit) {
  struct Case {
    std::vector<std::string> end;  // the helper's arguments after the image
    int code;
  } cases[] = {{{}, 0}, {{"quick-exit", "143"}, 143}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int input[2];
    // Close-on-exec keeps the write end out of the helper; if it inherited that end, its input
    // would not finish when this process closes its own.
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    std::vector<std::string> args{SAVED_IMAGE_HELPER,
                                  std::string("data:image/png;base64,") + pngBase64};
    args.insert(args.end(), c.end.begin(), c.end.end());
    HelperProcess run(args, input[0]);
    ::close(input[0]);
    // The helper prints the saved image's path and keeps running while its input is open, so the
    // folder can be examined before it ends.
    const std::string path = run.nextLine();
    ASSERT_FALSE(path.empty());
    const std::string folder = path.substr(0, path.rfind('/'));
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The folder too is for its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(readFile(path).substr(1, 3), "PNG");
    ::close(input[1]);  // the run ends
    // Waiting first makes sure that the process has ended, and with it any removal it does, before
    // the folder is looked for.
    EXPECT_EQ(run.wait(), c.code);
    // lstat does not follow links, so even a dangling link left under that name would count as
    // still there.
    EXPECT_NE(::lstat(folder.c_str(), &info), 0) << folder << " is still there";
  }
}

}  // namespace
