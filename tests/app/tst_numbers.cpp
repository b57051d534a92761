// Fixed point money with its roundings, and the display patterns.
#include "core/app/money.h"
#include "core/app/number_format.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using korvel::Lang;
using korvel::Money;

// Registers std::optional<qint64> with the meta-type system so a data column can hold it; an empty
// optional in a row means the text must fail to parse.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Parses a literal into Money by taking the optional's value directly, so it is used only with
// texts that the rows of fromText show to parse, such as "1.005" or "-0.125".
Money m(const char* text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

}  // namespace

class TestNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromText_data();
    void fromText();
    void fromDouble_data();
    void fromDouble();
    void fromDoubleReadsTheDecimalText();
    void fromVariant();
    void roundingsToTwoDecimals_data();
    void roundingsToTwoDecimals();
    void arithmeticRoundsOnce_data();
    void arithmeticRoundsOnce();
    void productOfSeveralFactorsRoundedOnce();
    void texts_data();
    void texts();

    void formatNumber_data();
    void formatNumber();
    void gridPatternByLanguage_data();
    void gridPatternByLanguage();
};

// The raw value counts ten-thousandths: "1234.5" gives 12345000. A fifth decimal of 5 or more
// rounds away from zero ("1.00005" gives 10001, "-1.00005" gives -10001). The largest raw value is
// the qint64 maximum 9223372036854775807, read as 922337203685477.5807; one ten-thousandth more,
// or decimals that round past it, give no value. Grouping commas, exponents, inner blanks and a
// lone sign or point are rejected.
void TestNumbers::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("raw");
    QTest::newRow("decimals") << u"1234.5"_s << std::optional<qint64>(12345000);
    QTest::newRow("negative") << u"-0.25"_s << std::optional<qint64>(-2500);
    QTest::newRow("plus sign and blanks") << u" +12 "_s << std::optional<qint64>(120000);
    QTest::newRow("leading point") << u".5"_s << std::optional<qint64>(5000);
    QTest::newRow("trailing point") << u"5."_s << std::optional<qint64>(50000);
    QTest::newRow("fifth decimal 5 rounds away") << u"1.00005"_s << std::optional<qint64>(10001);
    QTest::newRow("fifth decimal 4 rounds down") << u"1.00004999"_s << std::optional<qint64>(10000);
    QTest::newRow("negative half rounds away") << u"-1.00005"_s << std::optional<qint64>(-10001);
    QTest::newRow("largest") << u"922337203685477.5807"_s << std::optional<qint64>(std::numeric_limits<qint64>::max());
    QTest::newRow("just past the largest") << u"922337203685477.5808"_s << std::optional<qint64>();
    QTest::newRow("largest whole, too many decimals") << u"922337203685477.9999"_s << std::optional<qint64>();
    QTest::newRow("too large") << u"922337203685478"_s << std::optional<qint64>();
    QTest::newRow("empty") << QString() << std::optional<qint64>();
    QTest::newRow("sign alone") << u"-"_s << std::optional<qint64>();
    QTest::newRow("point alone") << u"."_s << std::optional<qint64>();
    QTest::newRow("two points") << u"1.2.3"_s << std::optional<qint64>();
    QTest::newRow("grouping") << u"1,234"_s << std::optional<qint64>();
    QTest::newRow("exponent") << u"1e3"_s << std::optional<qint64>();
    QTest::newRow("blank inside") << u"1 234"_s << std::optional<qint64>();
}

// Presence is compared first, and raw is compared only when a value is expected, so value is
// dereferenced only after both sides agree that one exists.
void TestNumbers::fromText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, raw);
    const auto value = Money::fromText(text);
    QCOMPARE(value.has_value(), raw.has_value());
    if (raw)
        QCOMPARE(value->raw(), *raw);
}

// A double is read by its decimal meaning, not its binary value: 95.85 is stored a little below
// 95.85 yet gives 958500, and 0.1 + 0.2 gives 3000. NaN and infinity both give zero.
void TestNumbers::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("95.85 stored as 95.8499...") << 95.85 << qint64(958500);
    QTest::newRow("sum with binary noise") << 0.1 + 0.2 << qint64(3000);
    QTest::newRow("half of the fourth decimal as written") << 1.00005 << qint64(10001);
    QTest::newRow("negative") << -2.5 << qint64(-25000);
    QTest::newRow("below a ten-thousandth") << 0.00004 << qint64(0);
    QTest::newRow("half a ten-thousandth") << 0.00005 << qint64(1);
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << qint64(0);
}

void TestNumbers::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QCOMPARE(Money::fromDouble(value).raw(), raw);
}

// Every double reads as the decimal text of its 15 significant digits,
// rounded to four decimals, however it is computed: stored amounts, values
// with more decimals, values beside a half ten-thousandth, large and tiny ones.
void TestNumbers::fromDoubleReadsTheDecimalText()
{
    // This is the reference reading: 15 significant digits, then the text parser. With 'g', very
    // small or very large values come out in exponent form, which fromText rejects, so those
    // values fall back to rounding value × 10000 with llround.
    auto viaText = [](double value) {
        const auto parsed = Money::fromText(QString::number(value, 'g', 15));
        return parsed ? parsed->raw() : qint64(std::llround(value * 10000.0));
    };
    // The fixed seed makes the 50000 rounds draw the same values on every run, so a failure can be
    // repeated.
    QRandomGenerator random(7);
    QList<double> values;
    for (int i = 0; i < 50000; ++i) {
        // The raw amounts fall in [-1e12, 1e12) ten-thousandths, that is, amounts up to 100
        // million in size.
        const qint64 raw = qint64(random.bounded(2000000000000.0)) - 1000000000000;
        // Each round adds six doubles: an amount as stored, an exact half ten-thousandth, the
        // doubles just above and below that half, any double in [-500, 500), and a large value in
        // ±1e12 that is scaled by 1e-9 in about half of the rounds.
        values << double(raw) / 10000.0                                 // as stored
               << (double(raw) + 0.5) / 10000.0                         // a half ten-thousandth
               << std::nextafter((double(raw) + 0.5) / 10000.0, 1e300)  // beside the half
               << std::nextafter((double(raw) + 0.5) / 10000.0, -1e300) << random.bounded(1000.0) - 500.0  // any double
               << (random.bounded(2e12) - 1e12) * (random.generate() % 2 ? 1.0 : 1e-9);
    }
    // The message prints 17 significant digits, which is enough to give back the exact double that
    // failed.
    for (double value : std::as_const(values))
        QVERIFY2(Money::fromDouble(value).raw() == viaText(value), qPrintable(QString::number(value, 'g', 17)));
}

// A null variant and a null double both give zero, as does text that is not a number. Integers are
// scaled to ten-thousandths (7 gives 70000). The last check stores four decimals through toVariant
// and reads them back unchanged.
void TestNumbers::fromVariant()
{
    QCOMPARE(Money::fromVariant(QVariant()).raw(), 0);
    QCOMPARE(Money::fromVariant(QVariant(QMetaType::fromType<double>())).raw(), 0);  // null double
    QCOMPARE(Money::fromVariant(95.85).raw(), 958500);
    QCOMPARE(Money::fromVariant(7).raw(), 70000);
    QCOMPARE(Money::fromVariant(qint64(-3)).raw(), -30000);
    QCOMPARE(Money::fromVariant(u"12.5"_s).raw(), 125000);
    QCOMPARE(Money::fromVariant(u"abc"_s).raw(), 0);
    // Stored as a double and read back.
    QCOMPARE(Money::fromVariant(Money::fromText(u"1234.5678"_s)->toVariant()).raw(), 12345678);
}

// The two roundings differ only on an exact half at the third decimal. 0.125 goes to 0.13 away
// from zero but to 0.12 half-even, because 2 is even. 1.015 goes to 1.02 in both, because 2 is
// already even. -0.0049 rounds to plain zero in both.
void TestNumbers::roundingsToTwoDecimals_data()
{
    QTest::addColumn<Money>("value");
    QTest::addColumn<Money>("awayFromZero");
    QTest::addColumn<Money>("halfEven");
    QTest::newRow("1.005") << m("1.005") << m("1.01") << m("1.00");
    QTest::newRow("1.015") << m("1.015") << m("1.02") << m("1.02");
    QTest::newRow("2.675") << m("2.675") << m("2.68") << m("2.68");
    QTest::newRow("0.125") << m("0.125") << m("0.13") << m("0.12");
    QTest::newRow("-1.005") << m("-1.005") << m("-1.01") << m("-1.00");
    QTest::newRow("-0.125") << m("-0.125") << m("-0.13") << m("-0.12");
    QTest::newRow("1.0049") << m("1.0049") << m("1.00") << m("1.00");
    QTest::newRow("1.0051") << m("1.0051") << m("1.01") << m("1.01");
    QTest::newRow("-0.0049") << m("-0.0049") << m("0") << m("0");
}

void TestNumbers::roundingsToTwoDecimals()
{
    QFETCH(Money, value);
    QFETCH(Money, awayFromZero);
    QFETCH(Money, halfEven);
    QCOMPARE(value.roundedTo2().raw(), awayFromZero.raw());
    QCOMPARE(value.roundedTo2HalfEven().raw(), halfEven.raw());
}

void TestNumbers::arithmeticRoundsOnce_data()
{
    QTest::addColumn<Money>("got");
    QTest::addColumn<Money>("expected");
    QTest::newRow("product") << m("1.0001") * m("1.0001") << m("1.0002");          // 1.00020001
    QTest::newRow("product, half away") << m("0.0001") * m("0.5") << m("0.0001");  // 0.00005
    QTest::newRow("negative product, half away") << m("-0.0001") * m("0.5") << m("-0.0001");
    QTest::newRow("large product") << m("123456789.1234") * m("1000") << m("123456789123.4");
    QTest::newRow("one third") << m("1") / m("3") << m("0.3333");
    QTest::newRow("two thirds") << m("2") / m("3") << m("0.6667");
    QTest::newRow("negative two thirds") << m("-2") / m("3") << m("-0.6667");
    QTest::newRow("divide by zero") << m("5") / m("0") << m("0");
    QTest::newRow("7 % of 107") << Money::percentOf(m("107"), m("7")) << m("7.49");
    QTest::newRow("50 % of 0.0001") << Money::percentOf(m("0.0001"), m("50")) << m("0.0001");
}

void TestNumbers::arithmeticRoundsOnce()
{
    QFETCH(Money, got);
    QFETCH(Money, expected);
    QCOMPARE(got.raw(), expected.raw());
}

// price = U × Q × (100 − D) / 100 in one rounding: rounding U × Q first gives
// 0.0556 instead of 0.0555.
void TestNumbers::productOfSeveralFactorsRoundedOnce()
{
    const Money unit = m("0.3333");
    const Money quantity = m("0.3333");
    const Money discount = m("50");
    // The raw values multiply as 3333 × 3333 × (1000000 − 500000) = 5554444500000. A product of
    // three raw values can exceed qint64, so the sum is done in Int128.
    const Money::Int128 numerator = Money::Int128(unit.raw()) * quantity.raw() * (100 * Money::Scale - discount.raw());
    // Here the denominator is 10000 × 100 × 10000 = 1e10. The ratio is 555.44445 raw, which rounds
    // to 555, that is 0.0555. The chained form rounds 0.11108889 to 0.1111, then 5.555 / 100 =
    // 0.05555, which rounds half away to 0.0556.
    const Money once = Money::fromRatio(numerator, Money::Int128(Money::Scale) * 100 * Money::Scale);
    QCOMPARE(once.raw(), m("0.0555").raw());
    QCOMPARE((unit * quantity * (m("100") - discount) / m("100")).raw(), m("0.0556").raw());
}

// toText keeps only the decimals that are needed. toFixed(2) rounds half away from zero and drops
// the sign of a result that rounds to zero, so -0.004 gives "0.00".
void TestNumbers::texts_data()
{
    QTest::addColumn<Money>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fixed2");
    QTest::newRow("1234.5") << m("1234.5") << u"1234.5"_s << u"1234.50"_s;
    QTest::newRow("-3") << m("-3") << u"-3"_s << u"-3.00"_s;
    QTest::newRow("zero") << m("0") << u"0"_s << u"0.00"_s;
    QTest::newRow("1.005") << m("1.005") << u"1.005"_s << u"1.01"_s;
    QTest::newRow("-1.005") << m("-1.005") << u"-1.005"_s << u"-1.01"_s;
    QTest::newRow("-0.004 has no sign at two decimals") << m("-0.004") << u"-0.004"_s << u"0.00"_s;
    QTest::newRow("a ten-thousandth") << m("0.0001") << u"0.0001"_s << u"0.00"_s;
}

void TestNumbers::texts()
{
    QFETCH(Money, value);
    QFETCH(QString, text);
    QFETCH(QString, fixed2);
    QCOMPARE(value.toText(), text);
    QCOMPARE(value.toFixed(2), fixed2);
}

// In a pattern, '0' forces a digit and '#' shows one only when it is needed. A comma groups by
// threes, and grouping goes on beyond the pattern's width. Under "#,###.##", zero gives an empty
// text and 0.5 gives ".5". Leading zeros pad up to the pattern's width but never cut a longer
// number: 1234567890 keeps all ten digits.
void TestNumbers::formatNumber_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Money>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("#,##0.00 1234.5") << u"#,##0.00"_s << m("1234.5") << u"1,234.50"_s;
    QTest::newRow("#,##0.00 zero") << u"#,##0.00"_s << m("0") << u"0.00"_s;
    QTest::newRow("#,##0.00 0.5") << u"#,##0.00"_s << m("0.5") << u"0.50"_s;
    QTest::newRow("#,##0.00 negative") << u"#,##0.00"_s << m("-1234.5") << u"-1,234.50"_s;
    QTest::newRow("#,##0.00 millions") << u"#,##0.00"_s << m("1234567.891") << u"1,234,567.89"_s;
    QTest::newRow("#,##0.00 half away") << u"#,##0.00"_s << m("0.005") << u"0.01"_s;
    QTest::newRow("#,##0.00 negative half away") << u"#,##0.00"_s << m("-0.005") << u"-0.01"_s;
    QTest::newRow("#,##0.00 rounds to zero, no sign") << u"#,##0.00"_s << m("-0.004") << u"0.00"_s;
    QTest::newRow("#,##0.00 carries into a group") << u"#,##0.00"_s << m("999.995") << u"1,000.00"_s;
    QTest::newRow("##,###,##0.00") << u"##,###,##0.00"_s << m("1234567.5") << u"1,234,567.50"_s;
    QTest::newRow("###,###,##0.00") << u"###,###,##0.00"_s << m("12") << u"12.00"_s;
    QTest::newRow("###,###,##0.00 beyond the pattern")
        << u"###,###,##0.00"_s << m("1234567890.1") << u"1,234,567,890.10"_s;

    QTest::newRow("#,###.## 1234.5") << u"#,###.##"_s << m("1234.5") << u"1,234.5"_s;
    QTest::newRow("#,###.## whole") << u"#,###.##"_s << m("1234") << u"1,234"_s;
    QTest::newRow("#,###.## two decimals") << u"#,###.##"_s << m("1234.567") << u"1,234.57"_s;
    QTest::newRow("#,###.## below one") << u"#,###.##"_s << m("0.5") << u".5"_s;
    QTest::newRow("#,###.## zero") << u"#,###.##"_s << m("0") << QString();
    QTest::newRow("#,###.## rounds to zero") << u"#,###.##"_s << m("0.004") << QString();
    QTest::newRow("#,###.## negative") << u"#,###.##"_s << m("-1234.5") << u"-1,234.5"_s;

    QTest::newRow("########0.00") << u"########0.00"_s << m("1234567.5") << u"1234567.50"_s;
    QTest::newRow("########0.00 half away") << u"########0.00"_s << m("0.125") << u"0.13"_s;
    QTest::newRow("########0.00 negative half away") << u"########0.00"_s << m("-0.125") << u"-0.13"_s;
    QTest::newRow("##########0.00") << u"##########0.00"_s << m("5") << u"5.00"_s;
    QTest::newRow("###0.00 no grouping") << u"###0.00"_s << m("12345.678") << u"12345.68"_s;

    QTest::newRow("#,##0 rounds half away") << u"#,##0"_s << m("1234.5") << u"1,235"_s;
    QTest::newRow("#,##0 negative") << u"#,##0"_s << m("-1234.5") << u"-1,235"_s;
    QTest::newRow("#,##0 below half") << u"#,##0"_s << m("0.4") << u"0"_s;
    QTest::newRow("#,##0 999") << u"#,##0"_s << m("999") << u"999"_s;
    QTest::newRow("#,##0 1000") << u"#,##0"_s << m("1000") << u"1,000"_s;

    QTest::newRow("000000000.00") << u"000000000.00"_s << m("1234.5") << u"000001234.50"_s;
    QTest::newRow("000000000.00 zero") << u"000000000.00"_s << m("0") << u"000000000.00"_s;
    QTest::newRow("000000000.00 ten digits") << u"000000000.00"_s << m("1234567890") << u"1234567890.00"_s;
}

// The value is formatted through korvel::formatNumber with the row's pattern and compared with the
// expected text.
void TestNumbers::formatNumber()
{
    QFETCH(QString, pattern);
    QFETCH(Money, value);
    QFETCH(QString, text);
    QCOMPARE(korvel::formatNumber(pattern, value), text);
}

// The Lao pattern shows only the decimals that are needed (1,234.5). Thai, English and an unknown
// language all show two fixed decimals.
void TestNumbers::gridPatternByLanguage_data()
{
    QTest::addColumn<Lang>("lang");
    QTest::addColumn<QString>("text");
    QTest::newRow("Thai") << Lang::Thai << u"1,234.50"_s;
    QTest::newRow("English") << Lang::English << u"1,234.50"_s;
    QTest::newRow("Lao") << Lang::Lao << u"1,234.5"_s;
    QTest::newRow("unknown") << Lang::Other << u"1,234.50"_s;
}

void TestNumbers::gridPatternByLanguage()
{
    QFETCH(Lang, lang);
    QFETCH(QString, text);
    QCOMPARE(korvel::formatNumber(korvel::gridNumberPattern(lang), m("1234.5")), text);
}

// The tests use only numbers and texts, so the runner starts without a GUI application.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
