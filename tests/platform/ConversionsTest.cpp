// The run time's conversions: nearest integer with halves to even, overflow,
// integer division, the leading-number parse and variant conversions.

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "LocaleScope.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "runtime/Locale.h"

namespace {

using testsupport::errorOf;

using testsupport::LocaleScope;

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. Values off the half
// round normally: 2.5001 gives 3. toInteger and toLong agree inside the Integer range, whose edges
// 32767.4 and -32768.5 stay in range after rounding.
TEST(Conversions, IntegersTakeTheNearestWithHalvesToEven) {
  const struct {
    double in;
    rt::Integer out;
  } cases[] = {{0.5, 0},         {1.5, 2},           {2.5, 2},         {3.5, 4},    {-0.5, 0},
               {-1.5, -2},       {-2.5, -2},         {2.4999, 2},      {2.5001, 3}, {-2.6, -3},
               {32767.4, 32767}, {-32768.5, -32768}, {32766.5, 32766}, {0.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(rt::toInteger(c.in), c.out) << c.in;
    EXPECT_EQ(rt::toLong(c.in), c.out) << c.in;
  }
  // Long's range keeps the same rule: 2147483646.5 goes to the even 2147483646, and -2147483648.4
  // rounds to the Long minimum exactly.
  EXPECT_EQ(rt::toLong(2147483646.5), 2147483646);
  EXPECT_EQ(rt::toLong(-2147483648.4), std::numeric_limits<rt::Long>::min());
}

TEST(Conversions, OutOfRangeRaisesOverflow) {
  for (double v : {32767.5, 32768.0, -32768.6, -32769.0, 1e10, std::nan(""), HUGE_VAL})
    EXPECT_EQ(errorOf([&] { rt::toInteger(v); }), 6) << v;
  // 2147483647.5 rounds up to 2147483648, one past Long's maximum.
  for (double v : {2147483647.5, 2147483648.0, -2147483648.6, 1e12, std::nan("")})
    EXPECT_EQ(errorOf([&] { rt::toLong(v); }), 6) << v;
  // An error number of 0 means nothing was raised. 40000 is too large for Integer but fits a Long.
  EXPECT_EQ(errorOf([] { rt::toLong(40000.0); }), 0);
  // A Single overflows once the magnitude passes float's largest value, while 1e38 still fits and
  // keeps its value.
  EXPECT_EQ(errorOf([] { rt::toSingle(1e39); }), 6);
  EXPECT_EQ(errorOf([] { rt::toSingle(-1e39); }), 6);
  EXPECT_FLOAT_EQ(rt::toSingle(1e38), 1e38f);
}

// Both operands are rounded halves-to-even before dividing. The quotient is then cut toward zero,
// and the remainder takes the dividend's sign. Examples: 7.5\2 becomes 8\2, giving 4 remainder 0;
// 6.5 becomes 6, giving 3; 7\2.5 becomes 7\2, giving 3 remainder 1; 1\0.6 becomes 1\1; -7 Mod 2 is
// -1 but 7 Mod -2 is 1.
TEST(Conversions, IntegerDivisionRoundsOperandsAndTruncatesTowardsZero) {
  const struct {
    double a, b;
    rt::Long quotient, remainder;
  } cases[] = {{7, 2, 3, 1},     {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},
               {7.5, 2, 4, 0},   {6.5, 2, 3, 0},  {7, 2.5, 3, 1}, {7, 1.5, 3, 1},
               {-7.5, 2, -4, 0}, {0, 5, 0, 0},    {1, 0.6, 1, 0}, {100, 7, 14, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(rt::intDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
    EXPECT_EQ(rt::intMod(c.a, c.b), c.remainder) << c.a << " Mod " << c.b;
  }
}

// The divisor is rounded first, so 0.4 becomes 0 and -0.5 goes to the even 0, and each raises 11
// just like a literal zero.
TEST(Conversions, IntegerDivisionByZeroRaises11) {
  for (double divisor : {0.0, 0.4, -0.5}) {
    EXPECT_EQ(errorOf([&] { rt::intDiv(5, divisor); }), 11) << divisor;
    EXPECT_EQ(errorOf([&] { rt::intMod(5, divisor); }), 11) << divisor;
  }
  // The dividend 1e12 overflows as a Long while it is rounded, so 6 is raised before any division.
  EXPECT_EQ(errorOf([] { rt::intDiv(1e12, 2); }), 6);
}

// Spaces, tabs and line feeds are skipped anywhere in the number: "1 2.5" reads 12.5 and "- 4"
// reads -4. Reading stops at the first character that cannot continue the number, such as a second
// point, a comma, a letter or a second sign. The exponent may be e, E or D ("1D2" is 100). An
// exponent with no digits is dropped ("12e+" is 12), and text with no leading digit reads 0.
TEST(Conversions, ValReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5},   {"  12.5  ", 12.5},
      {"1 2.5", 12.5},  {"1\t2\n3", 123},
      {"-3.25", -3.25}, {"+4", 4},
      {"- 4", -4},      {".5", 0.5},
      {"-.5", -0.5},    {"1.5.6", 1.5},
      {"12abc", 12},    {"12,5", 12},
      {"1e3", 1000},    {"1E-2", 0.01},
      {"2.5e+2x", 250}, {"1D2", 100},
      {"12e", 12},      {"12e+", 12},
      {"3-4", 3},       {"400ABC", 400},
      {"abc", 0},       {"", 0},
      {".", 0},         {"-", 0},
      {"+-5", 0},       {"e5", 0},
      {"0012", 12},     {"1 000 000", 1e6},
      {"0.1", 0.1},     {"123456789.123", 123456789.123},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(rt::val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Conversions, ValStopsAtACarriageReturn) {
  // Analyzer replies end with CR and the prompt; a CR is not a blank.
  EXPECT_DOUBLE_EQ(rt::val(QStringLiteral("12\r3")), 12);
  // Nothing after the carriage return is read, so the prompt that follows a reply does not disturb
  // its number.
  EXPECT_DOUBLE_EQ(rt::val(QStringLiteral("7.5\r>")), 7.5);
}

// Under a locale whose decimal mark is a comma, val still takes only the point, and "2,5" stops at
// the comma and reads 2.
TEST(Conversions, ValTakesThePointWhateverTheLocale) {
  LocaleScope german(LocaleScope::german());
  EXPECT_DOUBLE_EQ(rt::val(QStringLiteral("2.5")), 2.5);
  EXPECT_DOUBLE_EQ(rt::val(QStringLiteral("2,5")), 2);
}

TEST(Conversions, ValOfANumberBeyondTheDoubleRangeOverflows) {
  // However the number is written: an exponent, or a long run of digits.
  for (const QString& text : {QStringLiteral("1e400"), QStringLiteral("1") + QString(400, u'0'),
                              QStringLiteral("-") + QString(320, u'9') + QStringLiteral(".5")})
    EXPECT_EQ(errorOf([&] { rt::val(text); }), 6) << text.size();
  // Digits that only lose precision, or a value too small to hold, are no overflow.
  EXPECT_DOUBLE_EQ(rt::val(QStringLiteral("1") + QString(300, u'0')), 1e300);
  // Four hundred zeros after the point put the value below the smallest subnormal, so it reads as
  // 0 with no error.
  EXPECT_DOUBLE_EQ(rt::val(QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1")), 0);
}

TEST(Conversions, ValReadsEveryNumberToTheSameBitsAsTheCLocale) {
  // The edges of the range and of the subnormals, signed zeros, digits
  // that round at the last place, and a spread of values in each form a
  // stored file or a reply writes them.
  QStringList texts{QStringLiteral("0"),
                    QStringLiteral("-0"),
                    QStringLiteral("-0.000"),
                    QStringLiteral("+0"),
                    QStringLiteral("-.0"),
                    QStringLiteral("-0."),
                    QStringLiteral("00.0"),
                    QStringLiteral("0e5"),
                    QStringLiteral("-0e-5"),
                    QStringLiteral("1.7976931348623157e308"),
                    QStringLiteral("-1.7976931348623157e+308"),
                    QStringLiteral("2.2250738585072014e-308"),
                    QStringLiteral("2.2250738585072011e-308"),
                    QStringLiteral("4.9406564584124654e-324"),
                    QStringLiteral("3.4028234663852886e38"),
                    QStringLiteral("1.40129846e-45"),
                    QStringLiteral("0.30000000000000004"),
                    QStringLiteral("9007199254740993"),
                    QStringLiteral("999999999999999"),
                    QStringLiteral("-0.00000000000001"),
                    QStringLiteral("1234567.89012345"),
                    QStringLiteral("1.00000005"),
                    QStringLiteral("+12.5e-3"),
                    QStringLiteral("5."),
                    QStringLiteral("-.25"),
                    QStringLiteral("0.") + QString(30, u'0') + QStringLiteral("123456789")};
  // The seed is fixed, so the 2000 generated values, and any failure among them, are the same on
  // every run.
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 2000; ++i) {
    // This is a linear congruential step, taken modulo 2^64 through unsigned wraparound.
    state = state * 6364136223846793005u + 1442695040888963407u;
    // Shifting out 11 bits leaves a 53-bit integer, which a double holds exactly. It is scaled by
    // a power of two from -150 (state % 200 = 0) to 49 (state % 200 = 199), which spreads the
    // values from far below 1 to far above it.
    const double value =
        std::ldexp(static_cast<double>(state >> 11), static_cast<int>(state % 200) - 150);
    const double signedValue = state & 1 ? -value : value;
    // Each generated value is written in five forms, so together with the hand-picked texts over
    // ten thousand texts are compared.
    texts << QString::number(signedValue, 'g', 17) << QString::number(signedValue, 'e', 6)
          << QString::number(signedValue, 'g', 15) << QString::number(signedValue, 'g', 16)
          << QString::number(static_cast<float>(signedValue), 'g', 9);
  }
  for (const QString& text : texts) {
    // QLocale::c() is the reference. The comparison is of bit patterns, so -0 must read as -0,
    // which EXPECT_DOUBLE_EQ would accept as 0.
    const double expected = QLocale::c().toDouble(text);
    const double read = rt::val(text);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected))
        << qPrintable(text);
  }
}

TEST(Conversions, ValOfAPartOfATextReadsAsThatPartAlone) {
  // A field read where it lies: nothing after its end is taken, however
  // long the number, and it fails as the same text on its own fails.
  const QStringList fields{QStringLiteral("1.5abc"),
                           QStringLiteral(" -2 "),
                           QStringLiteral("x"),
                           QStringLiteral("7e"),
                           QStringLiteral("-0"),
                           QStringLiteral("3.4028235e38"),
                           QStringLiteral("1e400"),
                           QStringLiteral("0.") + QString(45, u'0') + QStringLiteral("12"),
                           QStringLiteral("1") + QString(44, u'0') + QStringLiteral(".5"),
                           QStringLiteral("1") + QString(45, u'0') + QStringLiteral(".5"),
                           QStringLiteral("1") + QString(46, u'0') + QStringLiteral(".5"),
                           QStringLiteral("1") + QString(300, u'0'),
                           QStringLiteral("-") + QString(320, u'9') + QStringLiteral(".5")};
  for (const QString& field : fields) {
    // Digits are appended right after each field, so a reader that looked past the view's end
    // would change the result: " -2 " would read as -225000 once the blanks were skipped, and "7e"
    // would become 7e25.
    const QString text = field + QStringLiteral("25e3;1");
    // The view covers exactly the field's characters inside the longer text.
    const QStringView part = QStringView(text).left(field.size());
    double alone = 0, inPlace = 0;
    const rt::Long aloneError = errorOf([&] { alone = rt::val(field); });
    // Error numbers are compared as well as values, so "1e400" must raise 6 in place just as it
    // does alone. On an error the value stays 0 on both sides.
    const rt::Long inPlaceError = errorOf([&] { inPlace = rt::val(part); });
    EXPECT_EQ(inPlaceError, aloneError) << qPrintable(field);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(inPlace), std::bit_cast<std::uint64_t>(alone))
        << qPrintable(field);
  }
}

// isDecimalNumber is checked against a pattern: an optional sign, then digits with an optional
// point and fraction or a point followed by digits, then an optional exponent of one given letter,
// an optional sign and at least one digit. \A and \z make the whole text match, so any blank
// fails.
TEST(Conversions, ADecimalNumberIsTheWholeText) {
  // The grammar as a pattern, for each set of exponent letters.
  const auto pattern = [](const QString& letters) {
    const QString exponent =
        letters.isEmpty() ? QString() : QStringLiteral("([%1][+-]?[0-9]+)?").arg(letters);
    return QRegularExpression(
        QStringLiteral("\\A[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)%1\\z").arg(exponent));
  };
  // The texts include non-ASCII digits and symbols, which the pattern's [0-9] rejects, and a
  // twenty-digit integer, which is accepted however large it is.
  const QStringList texts{
      "0",   "-1.",  "+.5", ".",    "-",  "",        "1e5",  "1E+5",
      "1e-", "1e",   "1d3", "1D3",  "e5", ".e5",     "1.5.", "1 ",
      " 1",  "1,5",  "--1", "1e5e", "١",  "1.2e3.4", "007",  "+0.0",
      "1e+", "5e-0", "1x",  "0x10", "½",  "∞",       "1e٣",  "12345678901234567890"};
  // With no letters no exponent is accepted at all, and "1d3" passes only with the eEdD set.
  for (const QString& letters : {QString(), QStringLiteral("eE"), QStringLiteral("eEdD")}) {
    const QRegularExpression grammar = pattern(letters);
    for (const QString& text : texts)
      EXPECT_EQ(rt::isDecimalNumber(text, letters), grammar.match(text).hasMatch())
          << qPrintable(text) << " with " << qPrintable(letters);
  }
}

TEST(Conversions, ValReadsFixedColumnsOfAReply) {
  // A reply read by 1-based columns: each field's value is the number at its
  // start, 0 when the field holds none.
  const QString reply = QStringLiteral(" 12.5  035.0 ---   7\r>");
  // Columns count from 1, hence mid(column - 1, width). For example field(7, 6) is " 035.0", read
  // as 35, and field(30, 5) lies past the end and gives an empty text, which reads 0.
  auto field = [&](int column, int width) { return rt::val(reply.mid(column - 1, width)); };
  EXPECT_DOUBLE_EQ(field(1, 6), 12.5);
  EXPECT_DOUBLE_EQ(field(7, 6), 35);
  // The field is "--- ", which reads 0 because the second sign ends the number before any digit.
  EXPECT_DOUBLE_EQ(field(14, 4), 0);
  EXPECT_DOUBLE_EQ(field(18, 3), 7);
  EXPECT_DOUBLE_EQ(field(30, 5), 0);  // past the end
}

// An empty variant converts to 0 and True to -1. Text is trimmed and converted whole, with the
// same rounding as numbers ("2.5" to a Long gives 2).
TEST(Conversions, VariantsConvertAsTheRunTimeDoes) {
  EXPECT_EQ(rt::toInteger(QVariant()), 0);
  EXPECT_EQ(rt::toLong(QVariant()), 0);
  EXPECT_EQ(rt::toSingle(QVariant()), 0.0f);
  EXPECT_EQ(rt::toInteger(QVariant(true)), -1);
  EXPECT_EQ(rt::toLong(QVariant(false)), 0);
  EXPECT_EQ(rt::toInteger(QVariant(QStringLiteral(" 42 "))), 42);
  EXPECT_EQ(rt::toLong(QVariant(QStringLiteral("2.5"))), 2);
  EXPECT_EQ(rt::toLong(QVariant(QStringLiteral("600"))), 600);
  EXPECT_FLOAT_EQ(rt::toSingle(QVariant(QStringLiteral("1.25"))), 1.25f);
  EXPECT_EQ(rt::toInteger(QVariant(3.5)), 4);
  EXPECT_EQ(rt::toLong(QVariant::fromValue<float>(2.5f)), 2);
  EXPECT_EQ(errorOf([] { rt::toInteger(QVariant(40000)); }), 6);
  // Text that is not wholly a number raises 13, unlike val: "12abc" here raises 13, and so does
  // the empty text, which val reads as 0.
  for (const char* text : {"abc", "", "12abc", "1.2.3"})
    EXPECT_EQ(errorOf([&] { rt::toLong(QVariant(QString::fromUtf8(text))); }), 13) << text;
  EXPECT_TRUE(rt::toBoolean(QVariant(QStringLiteral("True"))));
  EXPECT_FALSE(rt::toBoolean(QVariant(QStringLiteral("False"))));
  EXPECT_TRUE(rt::toBoolean(QVariant(-1)));
  EXPECT_FALSE(rt::toBoolean(QVariant()));
  // Text converts to a Boolean only as True or False, so "yes" raises 13.
  EXPECT_EQ(errorOf([] { rt::toBoolean(QVariant(QStringLiteral("yes"))); }), 13);
  EXPECT_TRUE(rt::isEmpty(QVariant()));
  EXPECT_FALSE(rt::isEmpty(QVariant(0)));
  // Only a variant with no value is empty; a 0 or a null QString is not.
  EXPECT_FALSE(rt::isEmpty(QVariant(QString())));
}

// Converting text to a Double accepts the user's decimal comma and still accepts the point.
TEST(Conversions, NumericTextInTheUsersLocaleConverts) {
  LocaleScope german(LocaleScope::german());
  EXPECT_DOUBLE_EQ(rt::toDouble(QVariant(QStringLiteral("2,5"))), 2.5);
  EXPECT_DOUBLE_EQ(rt::toDouble(QVariant(QStringLiteral("2.5"))), 2.5);
}

// The shortest text is used: the decimal mark follows the locale and no grouping is added
// (1234567). A Double keeps fifteen digits in full, but 1e15 switches to exponent form, and the
// exponent always has two digits at least (E-05).
TEST(Conversions, GeneralTextIsShortestInTheUsersLocale) {
  const struct {
    double value;
    const char* en;
    const char* de;
  } doubles[] = {{12.5, "12.5", "12,5"},
                 {-0.25, "-0.25", "-0,25"},
                 {1234567, "1234567", "1234567"},
                 {0.1, "0.1", "0,1"},
                 {1e15, "1E+15", "1E+15"},
                 {1.5e-5, "1.5E-05", "1,5E-05"},
                 {0, "0", "0"},
                 {123456789012345.0, "123456789012345", "123456789012345"}};
  // The English scope ends at its closing brace before the German one is made, so each check runs
  // under one locale only.
  for (const auto& c : doubles) {
    {
      LocaleScope english(LocaleScope::english());
      EXPECT_EQ(rt::cstr(c.value), QString::fromUtf8(c.en)) << c.value;
    }
    LocaleScope german(LocaleScope::german());
    EXPECT_EQ(rt::cstr(c.value), QString::fromUtf8(c.de)) << c.value;
  }
  EXPECT_EQ(rt::cstr(0.1f), QStringLiteral("0.1"));
  // A Single is written with at most seven significant digits, and it switches to exponent form at
  // 1e7.
  EXPECT_EQ(rt::cstr(1.0f / 3.0f), QStringLiteral("0.3333333"));
  EXPECT_EQ(rt::cstr(1e7f), QStringLiteral("1E+07"));
  // An empty variant gives empty text, and a Boolean gives True or False. A float held in a
  // variant is written as a Single.
  EXPECT_EQ(rt::cstr(QVariant()), QString());
  EXPECT_EQ(rt::cstr(QVariant(true)), QStringLiteral("True"));
  EXPECT_EQ(rt::cstr(QVariant(false)), QStringLiteral("False"));
  EXPECT_EQ(rt::cstr(QVariant::fromValue<short>(-7)), QStringLiteral("-7"));
  EXPECT_EQ(rt::cstr(QVariant::fromValue<float>(2.5f)), QStringLiteral("2.5"));
  EXPECT_EQ(rt::cstr(QVariant(QStringLiteral("text"))), QStringLiteral("text"));
  LocaleScope german(LocaleScope::german());
  // A float held in a variant also follows the locale's decimal mark.
  EXPECT_EQ(rt::cstr(QVariant::fromValue<float>(0.5f)), QStringLiteral("0,5"));
}

}  // namespace
