#include <gtest/gtest.h>
#include <stdlib.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/cp932.h"
#include "core/common/fingerprint.h"
#include "core/common/text.h"
#include "core/common/utf16.h"

namespace talvrin {
namespace {

using namespace std::string_literals;

std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// ---------------------------------------------------------------- LeadingNumber

struct NumberRow {
  std::string text;
  double expected;
};

TEST(LeadingNumber, ReadsTheNumberAtTheFront) {
  const std::vector<NumberRow> rows = {
      {"", 0},        {"abc", 0},    {"12abc", 12},  {"7", 7},       {"1.5", 1.5}, {"2.5", 2.5},
      {"-2.5", -2.5}, {"+3", 3},     {".5", 0.5},    {"-.5", -0.5},  {"5.", 5},    {".", 0},
      {"-", 0},       {"+", 0},      {"1.2.3", 1.2}, {"--1", 0},     {"1e2", 100}, {"1E2", 100},
      {"1D1", 10},    {"1d-1", 0.1}, {"2.5e+1", 25}, {"1e", 1},      {"1e+", 1},   {"1ex", 1},
      {"1d", 1},      {"e5", 0},     {".e5", 0},     {"1e2e3", 100}, {"1,5", 1},   {"0x1F", 0},
      {"１２", 0},    {"12円", 12},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text: \"" + row.text + "\"");
    EXPECT_DOUBLE_EQ(LeadingNumber(row.text), row.expected);
  }
}

TEST(LeadingNumber, IgnoresBlanksWherever) {
  const std::vector<NumberRow> rows = {
      {" 7 ", 7},     {"1 2", 12},        {"\t-\n3", -3}, {"1 . 5", 1.5},
      {"1 e 2", 100}, {"\r\n42\r\n", 42}, {"   ", 0},     {"& H 1F", 31},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text: \"" + row.text + "\"");
    EXPECT_DOUBLE_EQ(LeadingNumber(row.text), row.expected);
  }
}

TEST(LeadingNumber, ReadsHexAndOctal) {
  const std::vector<NumberRow> rows = {
      {"&H1F", 31},  {"&h1f", 31}, {"&HFF", 255}, {"&H", 0},  {"&HG", 0},
      {"&H1FZ", 31}, {"&O17", 15}, {"&o17", 15},  {"&O", 0},  {"&O18", 1},
      {"&O9", 0},    {"&", 0},     {"&X12", 0},   {"&12", 0}, {"&H10000", 65536},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text: \"" + row.text + "\"");
    EXPECT_DOUBLE_EQ(LeadingNumber(row.text), row.expected);
  }
}

TEST(LeadingNumber, NeverNegativeZero) {
  for (const std::string text : {"-0", "-0.0", "-0e5", "-1e-400", "-&H0", "- 0"}) {
    SCOPED_TRACE("text: \"" + text + "\"");
    const double value = LeadingNumber(text);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(std::signbit(value));
  }
}

TEST(LeadingNumber, SurvivesHostileInput) {
  const std::string nines(100000, '9');
  const std::string zeros_then_one = "0." + std::string(100000, '0') + "1";
  const std::vector<NumberRow> rows = {
      {nines, 0},  // overflows
      {"-" + nines, 0},
      {"1e400", 0},
      {"1e" + nines, 0},
      {"1e-" + nines, 0},  // underflows
      {zeros_then_one, 0},
      {"0." + std::string(100000, '0') + "1e100005", 1e4},  // underflow undone by the exponent
      {"&H" + std::string(100000, 'F'), 0},                 // overflows
      {"000000000000000000000000000000000000000000042", 42},
      {"\xff\xfe", 0},
      {"3\xff\xfe", 3},
      {"\xe3\x81", 0},
      {"5"s + '\0' + "5", 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text: \"" + row.text.substr(0, 40) + "\" size " +
                 std::to_string(row.text.size()));
    EXPECT_DOUBLE_EQ(LeadingNumber(row.text), row.expected);
  }
  EXPECT_DOUBLE_EQ(LeadingNumber(std::string_view("12", 1)), 1);  // no read past the view
}

TEST(LeadingNumber, IsZeroOnlyWhenTheExactValueIs) {
  const std::vector<std::pair<std::string, bool>> rows = {
      {"1e-400", false}, {"-1e-400", false}, {"0.0000001", false}, {"&H1", false},
      {"0", true},       {"", true},         {"abc", true},        {"0.000e5", true},
      {"&H0", true},     {"-0", true},       {"1e400", true},  // too large to hold reads as 0
  };
  for (const auto& [text, zero] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(LeadingNumberIsZero(text), zero);
    if (zero) {
      EXPECT_EQ(LeadingNumber(text), 0);
    }
  }
}

TEST(LeadingNumber, KeepsFullPrecision) {
  EXPECT_EQ(LeadingNumber("0.1"), 0.1);
  EXPECT_EQ(LeadingNumber("123456789.123456789"), 123456789.123456789);
  EXPECT_EQ(LeadingNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
  EXPECT_EQ(LeadingNumber("4.9e-324"), std::numeric_limits<double>::denorm_min());
}

// ---------------------------------------------------------------- StrictInt16

struct StrictRow {
  std::string text;
  std::optional<std::int16_t> expected;
};

void CheckStrict(const std::vector<StrictRow>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE("text: \"" + row.text.substr(0, 40) + "\"");
    EXPECT_EQ(StrictInt16(row.text), row.expected);
  }
}

TEST(StrictInt16, AcceptsWholeDecimalNumbers) {
  CheckStrict({
      {"0", 0},
      {"7", 7},
      {" 7 ", 7},
      {"+7", 7},
      {"-7", -7},
      {"-0", 0},
      {"007", 7},
      {"1e2", 100},
      {"1E2", 100},
      {"1D1", 10},
      {"1d+1", 10},
      {"100e-2", 1},
      {".5e1", 5},
      {"5.", 5},
      {"0e99999", 0},
      {"1e-99999", 0},
  });
}

TEST(StrictInt16, RoundsHalvesToEven) {
  CheckStrict({
      {"1.5", 2},
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-1.5", -2},
      {"0.5", 0},
      {"-0.5", 0},
      {"0.51", 1},
      {"2.49", 2},
      {"2.51", 3},
      {"32767.4", 32767},
      {"32766.5", 32766},
      {"-32768.5", -32768},
  });
}

// A double would round these twice and get them wrong.
TEST(StrictInt16, RoundsTheExactDecimalValue) {
  CheckStrict({
      {"1.49999999999999999999", 1},
      {"-1.49999999999999999999", -1},
      {"2.50000000000000000001", 3},
      {"32767.49999999999999999", 32767},
      {"-32768.4999999999999999999", -32768},
      {"0.000000000000000000000000000000000000000000005", 0},
      {"1e-400", 0},
      {"25e-1", 2},
      {"35E-1", 4},
      {"0.0325e3", 32},
      {"3276.74e1", 32767},
      {"3.27675D4", std::nullopt},
      {"0.00000000000000000000000000000000032767e38", 32767},
  });
}

TEST(StrictInt16, RejectsOutOfRange) {
  CheckStrict({
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"32767.5", std::nullopt},
      {"-32768.6", std::nullopt},
      {"1e5", std::nullopt},
      {"1e400", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
      {std::string(100000, '9'), std::nullopt},
  });
}

TEST(StrictInt16, RejectsAnythingButANumber) {
  CheckStrict({
      {"", std::nullopt},         {"  ", std::nullopt},    {"12abc", std::nullopt},
      {"1 2", std::nullopt},      {"&H1F", std::nullopt},  {"abc", std::nullopt},
      {".", std::nullopt},        {"-", std::nullopt},     {"+", std::nullopt},
      {"1.2.3", std::nullopt},    {"1e", std::nullopt},    {"1e+", std::nullopt},
      {"e5", std::nullopt},       {"--1", std::nullopt},   {"- 1", std::nullopt},
      {"1,5", std::nullopt},      {"\n7", std::nullopt},   {"１２", std::nullopt},
      {"\t7", std::nullopt},      {"7\t", std::nullopt},   {" \t 7", std::nullopt},
      {"\xff\xfe", std::nullopt}, {"7\xff", std::nullopt}, {"7"s + '\0', std::nullopt},
  });
}

// ---------------------------------------------------------------- RoundInt16

TEST(RoundInt16, NearestHalvesToEvenWithinRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<double, std::optional<std::int16_t>>> rows = {
      {0.0, 0},
      {-0.0, 0},
      {0.49999999999999994, 0},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-2.5, -2},
      {-3.5, -4},
      {2.6, 3},
      {-2.6, -3},
      {32767.49, 32767},
      {32767.5, std::nullopt},
      {-32768.5, -32768},
      {-32768.51, std::nullopt},
      {1e300, std::nullopt},
      {inf, std::nullopt},
      {-inf, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const auto& [value, expected] : rows) {
    SCOPED_TRACE("value: " + std::to_string(value));
    EXPECT_EQ(RoundInt16(value), expected);
  }
}

// ---------------------------------------------------------------- NumberText

TEST(NumberText, WritesBasicStyleText) {
  const std::vector<std::pair<double, std::string>> rows = {
      {11, "11"},
      {0, "0"},
      {-0.0, "0"},
      {-1, "-1"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {999999999999999, "999999999999999"},
      {1e15, "1E+15"},
      {1e20, "1E+20"},
      {-1e20, "-1E+20"},
      {1.5e-7, "1.5E-07"},
      {123456.789, "123456.789"},
  };
  for (const auto& [value, expected] : rows) {
    SCOPED_TRACE("expected: " + expected);
    EXPECT_EQ(NumberText(value), expected);
  }
}

TEST(NumberText, ReadsBackThroughLeadingNumber) {
  for (double value : {2.5, -0.125, 1e20, 1.5e-7, 32767.0, -32768.0}) {
    SCOPED_TRACE(NumberText(value));
    EXPECT_EQ(LeadingNumber(NumberText(value)), value);
  }
}

TEST(NumberText, IntegersArePlainDecimal) {
  EXPECT_EQ(NumberText(0LL), "0");
  EXPECT_EQ(NumberText(-32768LL), "-32768");
  EXPECT_EQ(NumberText(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(NumberText(std::numeric_limits<long long>::max()), "9223372036854775807");
}

// A GUI toolkit may switch the process to the user's locale; numbers in
// fields and in the data file must keep the decimal point.
// A locale whose decimal separator is a comma, built in `folder` when the
// system has none installed (Windows always has one).
bool UseCommaLocale([[maybe_unused]] std::string& folder) {
#ifdef _WIN32
  return std::setlocale(LC_ALL, "German_Germany.1252") != nullptr;
#else
  if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
  std::string tmpl = "/tmp/talvrin-locale-XXXXXX";
  if (!::mkdtemp(tmpl.data())) return false;
  folder = tmpl;
  const std::string command =
      "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  ::setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
#endif
}

TEST(NumberText, IgnoresTheProcessLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  std::string folder;
  const bool comma = UseCommaLocale(folder);
  if (!folder.empty()) std::filesystem::remove_all(folder);  // the locale stays loaded
  if (!comma) {
    GTEST_SKIP() << "no locale with a decimal comma could be made (localedef, locales)";
  }
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  const std::string text = NumberText(2.5);
  const double value = LeadingNumber("2.5");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, "2.5");
  EXPECT_EQ(value, 2.5);
}

// ---------------------------------------------------------------- CharCount, LeftChars

struct CharRow {
  std::string text;
  std::size_t count;
};

TEST(CharCount, CountsCharactersNotBytes) {
  const std::vector<CharRow> rows = {
      {"", 0},
      {"abc", 3},
      {"４：", 2},
      {"1-1：ML", 6},
      {"保存終了", 4},
      {"ｱｲ", 2},
      {"😀x", 2},
      {"\xff\xfe", 2},  // bytes that never start a sequence
      {"\x80\x80", 2},  // stray continuation bytes
      {"\xe3\x81", 2},  // cut short: lead byte alone, then its tail byte
      {"\xe3\x81\x61", 3},
      {"\xc0\xaf", 2},          // overlong "/"
      {"\xe0\x80\xaf", 3},      // overlong "/" in three bytes
      {"\xf0\x8f\xbf\xbf", 4},  // overlong U+FFFF
      {"\xed\xa0\x80", 3},      // surrogate
      {"\xf4\x90\x80\x80", 4},  // beyond U+10FFFF
      {"a"s + '\0' + "b", 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("bytes: " + Hex(row.text));
    EXPECT_EQ(CharCount(row.text), row.count);
  }
  // A view that ends inside a character: the bytes after it are not looked at.
  EXPECT_EQ(CharCount(std::string_view("保存", 5)), 3);
  EXPECT_EQ(LeftChars(std::string_view("保存", 5), 2), "保\xe5");
}

TEST(DisplayWidth, FullWidthTwoColumnsOthersOne) {
  const std::vector<CharRow> rows = {
      {"", 0},
      {"HBK-4G", 6},
      {"ハンチバック", 12},
      {"　", 2},                        // the ideographic space
      {"ｱｲｳﾞ", 4},                      // half-width katakana, the sound mark too
      {"Ａ①α", 6},                      // full-width letters and symbols of code page 932
      {"\xe3\x81", 2},                  // a cut sequence: each byte one column
      {"\xef\xbd\xa0x", 3},             // U+FF60, just before the half-width forms
      {"\xef\xbe\x9f\xef\xbf\xa0", 3},  // U+FF9F, the last of them, then U+FFE0
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("bytes: " + Hex(row.text));
    EXPECT_EQ(DisplayWidth(row.text), row.count);
  }
}

TEST(LeftChars, TakesWholeCharacters) {
  struct Row {
    std::string text;
    std::size_t n;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"1-1：ML", 4, "1-1："},
      {"４：AC/20", 2, "４："},
      {"４：", 5, "４："},
      {"abc", 0, ""},
      {"", 3, ""},
      {"😀😀", 1, "😀"},
      {"\xe3\x81\x61", 1, "\xe3"},
      {"\xe3\x81\x61", 2, "\xe3\x81"},
      {"\xff保", 2, "\xff保"},
      {"a"s + '\0' + "b", 2, "a"s + '\0'},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("bytes: " + Hex(row.text) + " n " + std::to_string(row.n));
    const std::string left = LeftChars(row.text, row.n);
    EXPECT_EQ(Hex(left), Hex(row.expected));
    EXPECT_EQ(CharCount(left), std::min(row.n, CharCount(row.text)));
  }
}

// ---------------------------------------------------------------- Code page 932

struct Cp932Row {
  std::string utf8;
  std::string cp932;
};

TEST(Cp932, RoundTrips) {
  const std::vector<Cp932Row> rows = {
      {"", ""},
      {"AC/20 (R)", "AC/20 (R)"},
      {"\\", "\x5c"},
      {"~", "\x7e"},
      {"ｱ", "\xb1"},
      {"ﾟ", "\xdf"},
      {"保存終了", "\x95\xdb\x91\xb6\x8f\x49\x97\xb9"},
      {"：", "\x81\x46"},
      {"～", "\x81\x60"},
      {"＼", "\x81\x5f"},
      {"①", "\x87\x40"},
      {"髙", "\xfb\xfc"},
      {"纊", "\xfa\x5c"},
      {"a"s + '\0' + "b", "a"s + '\0' + "b"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text: " + row.utf8);
    const auto encoded = Utf8ToCp932(row.utf8);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(Hex(*encoded), Hex(row.cp932));
    const auto decoded = Cp932ToUtf8(row.cp932);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, row.utf8);
  }
}

TEST(Cp932, AcceptsLookAlikesInTheCodePageForm) {
  const std::vector<Cp932Row> rows = {
      {"〜", "\x81\x60"},  // U+301C
      {"−", "\x81\x7c"},   // U+2212
      {"‖", "\x81\x61"},   // U+2016
      {"¬", "\x81\xca"},   // U+00AC
      {"¥", "\x5c"},       // U+00A5
      {"‾", "\x7e"},       // U+203E
      {"—", "\x81\x5c"},   // U+2014
      {"¢", "\x81\x91"},   // U+00A2
      {"£", "\x81\x92"},   // U+00A3
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text: " + row.utf8);
    const auto encoded = Utf8ToCp932(row.utf8);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(Hex(*encoded), Hex(row.cp932));
  }
  EXPECT_EQ(Cp932ToUtf8("\x81\x60"), "～");  // the data file keeps the Windows form
}

TEST(Cp932, RefusesWhatCannotBeEncoded) {
  const std::vector<std::string> rows = {
      "😀",
      "𠀋",  // CJK Extension B
      "€",
      "·",
      "ab😀",  // nothing silently dropped after good text
      "\xff\xfe",
      "\x80",
      "a\xe3\x81",         // cut-off last character
      "\xc0\xaf",          // overlong "/"
      "\xed\xa0\x80",      // surrogate
      "\xf4\x90\x80\x80",  // beyond U+10FFFF
      "\u0080",
      "\uf8f0",
      "\uf8f3",
      // Tag characters, which glibc would silently drop.
      "\U000e0001",
      "名\U000e0041前",
      "\U000e007f",
  };
  for (const auto& text : rows) {
    SCOPED_TRACE("bytes: " + Hex(text));
    EXPECT_EQ(Utf8ToCp932(text), std::nullopt);
  }
}

TEST(Cp932, RefusesInvalidBytes) {
  const std::vector<std::string> rows = {
      "\x80", "\xa0", "\xfd", "\xfe", "\xff", "\x81", "ab\x81", "\x81\x20", "\x81\x7f", "\x81\xfd",
  };
  for (const auto& bytes : rows) {
    SCOPED_TRACE("bytes: " + Hex(bytes));
    EXPECT_EQ(Cp932ToUtf8(bytes), std::nullopt);
  }
}

TEST(Cp932, TellsAnUnavailableConverterFromBadTextAndTriesAgain) {
  Cp932Error error = Cp932Error::None;
  RefuseCp932Converters(1);
  EXPECT_EQ(Utf8ToCp932("保存", error), std::nullopt);
  EXPECT_EQ(error, Cp932Error::Unavailable);
  EXPECT_EQ(Utf8ToCp932("保存", error), "\x95\xdb\x91\xb6");
  EXPECT_EQ(error, Cp932Error::None);

  RefuseCp932Converters(1);
  EXPECT_EQ(Cp932ToUtf8("\x95\xdb", error), std::nullopt);
  EXPECT_EQ(error, Cp932Error::Unavailable);
  EXPECT_EQ(Cp932ToUtf8("\x95\xdb", error), "保");
  EXPECT_EQ(error, Cp932Error::None);

  EXPECT_EQ(Utf8ToCp932("é", error), std::nullopt);
  EXPECT_EQ(error, Cp932Error::BadText);
  EXPECT_EQ(Cp932ToUtf8("\x81", error), std::nullopt);
  EXPECT_EQ(error, Cp932Error::BadText);
}

TEST(Cp932, ConvertsLongText) {
  // Half-width katakana grow from one byte to three, more than the first
  // output buffer holds.
  std::string cp932, utf8;
  for (int i = 0; i < 20000; ++i) {
    cp932 += "\xb1\xb2";
    utf8 += "ｱｲ";
  }
  cp932 += "A\x88\x9f";
  utf8 += "A亜";
  EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
  EXPECT_EQ(Utf8ToCp932(utf8), cp932);
}

// ---------------------------------------------------------------- UTF-16

TEST(Utf16, RoundTrips) {
  const std::vector<std::pair<std::string, std::wstring>> rows = {
      {"", L""},
      {"a"s + '\0' + "b", std::wstring{L'a', L'\0', L'b'}},
      {"é保", std::wstring{0xE9, 0x4FDD}},
      {"\uffff", std::wstring{0xFFFF}},
      {"😀", std::wstring{0xD83D, 0xDE00}},
      {"\U0010ffff", std::wstring{0xDBFF, 0xDFFF}},
  };
  for (const auto& [utf8, utf16] : rows) {
    SCOPED_TRACE("text: " + utf8);
    EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
    EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
  }
}

TEST(Utf16, RefusesWhatIsNotValid) {
  for (const std::string& bytes : {"\x80"s, "\xc0\xaf"s, "\xe0\x80\xaf"s, "\xed\xa0\x80"s,
                                   "\xf4\x90\x80\x80"s, "a\xe3\x81"s, "\xff"s}) {
    SCOPED_TRACE("bytes: " + Hex(bytes));
    EXPECT_EQ(Utf8ToUtf16(bytes), std::nullopt);
  }
  for (const std::wstring& units :
       {std::wstring{0xD83D}, std::wstring{0xDE00, 0xD83D}, std::wstring{0xD83D, L'a'}}) {
    EXPECT_EQ(Utf16ToUtf8(units), std::nullopt);
  }
}

// ---------------------------------------------------------------- Fingerprint

std::string DigestOf(const Fingerprint& f) {
  const Fingerprint::Digest d = f.Sha256();
  return Hex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

// The published SHA-256 test vectors, fed whole and cut into pieces that
// fall on and beside the hash's 64-byte blocks.
TEST(Fingerprint, IsTheSha256OfTheBytesHoweverTheyAreCut) {
  const struct {
    std::string bytes, sha256;
  } vectors[] = {
      {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
      {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrl"
       "mnopqrsmnopqrstnopqrstu",
       "CF5B16A778AF8380036CE59E7B0492370B249B11E8F07A51AFAC45037AFEE9D1"},
      {std::string(1000000, 'a'),
       "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0"},
  };
  for (const auto& v : vectors) {
    SCOPED_TRACE("bytes: " + std::to_string(v.bytes.size()));
    Fingerprint whole;
    whole.Add(v.bytes);
    EXPECT_EQ(DigestOf(whole), v.sha256);
    EXPECT_EQ(whole.size(), v.bytes.size());
    for (std::size_t piece : {1, 7, 63, 64, 65, 4096}) {
      Fingerprint cut;
      for (std::size_t at = 0; at < v.bytes.size(); at += piece)
        cut.Add(std::string_view(v.bytes).substr(at, piece));
      EXPECT_EQ(DigestOf(cut), v.sha256) << "pieces of " << piece;
      EXPECT_TRUE(cut == whole);
    }
  }
}

// A copy is carried forward on its own, and looking at a digest does not
// end the hash: a window's fingerprint grows with each of its saves.
TEST(Fingerprint, ACopyGoesOnByItself) {
  Fingerprint ab;
  ab.Add("ab");
  Fingerprint abc = ab;
  EXPECT_TRUE(abc == ab);
  abc.Add("c");
  EXPECT_EQ(DigestOf(abc), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_FALSE(abc == ab);
  ab.Add("c");
  EXPECT_TRUE(abc == ab);
  Fingerprint assigned;
  assigned.Add("something else");
  assigned = abc;
  EXPECT_TRUE(assigned == abc);
  assigned.Add("d");
  EXPECT_FALSE(assigned == abc);
  EXPECT_EQ(DigestOf(abc), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
}

// Contents of one size that differ anywhere, by one bit or by a swap of
// two halves, differ in their fingerprints.
TEST(Fingerprint, SameSizeContentsDiffer) {
  const std::string base(64, 'x');
  Fingerprint original;
  original.Add(base);
  std::vector<std::string> edits;
  for (std::size_t i : {0, 7, 8, 31, 63}) {
    std::string e = base;
    e[i] ^= 1;
    edits.push_back(e);
  }
  edits.push_back(std::string(32, 'x') + std::string(32, 'y'));
  edits.push_back(std::string(32, 'y') + std::string(32, 'x'));
  for (const std::string& e : edits) {
    Fingerprint edited;
    edited.Add(e);
    EXPECT_FALSE(edited == original) << e;
  }
  Fingerprint y1, y2;
  y1.Add(edits[5]);
  y2.Add(edits[6]);
  EXPECT_FALSE(y1 == y2);
}

}  // namespace
}  // namespace talvrin
