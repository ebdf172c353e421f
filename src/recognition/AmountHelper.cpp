#include "AmountHelper.h"

#include "FormatSettings.h"
#include "Shortcuts.h"
#include "TextTools.h"
#include "UpperCase.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

using TextTools::IsAsciiDigit;
using TextTools::ReplaceFirst;
using TextTools::TCharMask;

namespace {

constexpr double MaxAmount = 999999999999.99;

// Currency texts, removed in this order. The text is upper-cased before they are
// removed, so the euro sign read in the wrong code page ("â‚¬") is listed in its
// upper-cased form; it must go before the lone "Â".
const QStringList& CurrencyTexts()
{
    static const QStringList texts = {
        QStringLiteral("US$"), QStringLiteral("USD"), QStringLiteral("GBP"),   QStringLiteral("EUR"),
        QStringLiteral("\u00C2\u201A\u00AC"),     // â‚¬ upper-cased
        QStringLiteral("$"),   QStringLiteral("\u20AC"), QStringLiteral("\u00A3"),  // € £
        QStringLiteral("\u00A5"), QStringLiteral("\u00C2"),                         // ¥ Â
        QStringLiteral("\u00A8"), QStringLiteral("\u00A4"),                         // ¨ ¤
        QStringLiteral("POS"),
    };
    return texts;
}

// Letters that a strict reading can never get rid of: all but those of the
// currency codes and markers. Only the decimal-comma step rewrites an arbitrary
// character, and only one, so a text holding two such letters is no amount.
bool HasTwoLettersThatStay(QStringView t, QChar dec)
{
    static const QString removable = QStringLiteral("USDGBPEROCKT\u00C2");
    int count = 0;
    for (QChar c : t) {
        if (c.isLetter() && c != dec && !removable.contains(c) && ++count == 2)
            return true;
    }
    return false;
}

// HasTwoLettersThatStay for a text of ASCII characters only, before it is
// trimmed and upper-cased: those steps only drop blanks and turn a to z into
// A to Z, so the text has as many letters that stay as its upper case has
// (the decimal separator, not a letter here, is none of them).
bool HasTwoAsciiLettersThatStay(QStringView s)
{
    int count = 0;
    for (QChar c : s) {
        const char16_t lower = c.unicode() | 0x20;
        if (lower < u'a' || lower > u'z')
            continue;
        switch (lower) {
        case u'u': case u's': case u'd': case u'g': case u'b': case u'p':
        case u'e': case u'r': case u'o': case u'c': case u'k': case u't':
            break;
        default:
            if (++count == 2)
                return true;
        }
    }
    return false;
}

// Dashes, plus signs and brackets go (the caller has noted the brackets), then
// the currency texts in their order.
void RemoveSignsAndCurrencies(QString& t, const TCharMask& chars)
{
    if (chars.Has(0x0096)) {
        t.replace(QChar(0x0096), u'-');   // an en dash read in the wrong code page
        t.remove(QStringLiteral("--"));
    } else if (chars.Has(u'-')) {
        t.remove(QStringLiteral("--"));
    }
    for (char16_t c : {u'+', u'(', u')'}) {
        if (chars.Has(c))
            t.remove(QChar(c));
    }
    for (const QString& currency : CurrencyTexts()) {
        if (chars.Has(currency.front().unicode()))
            t.remove(currency);
    }
}

// Drops the last character and puts a minus sign in front.
void LastCharacterToLeadingMinus(QString& t)
{
    t.chop(1);
    t.prepend(u'-');
}

// Debit and credit markers at the end (DR, OD, D) and CR anywhere make the
// amount negative; a trailing C is dropped. Each test looks at the text as the
// previous one left it.
void ApplyDebitCreditMarkers(QString& t, const TCharMask& chars)
{
    if (t.endsWith(u" DR"))
        t.replace(QStringLiteral(" DR"), QStringLiteral("-"));
    if (t.endsWith(u"OD"))
        t.replace(QStringLiteral("OD"), QStringLiteral("-"));
    if (t.endsWith(u" D"))
        t.replace(QStringLiteral(" D"), QStringLiteral("-"));
    if (t.endsWith(u'D'))
        LastCharacterToLeadingMinus(t);
    if (t.endsWith(u'C'))
        t.chop(1);
    if (!chars.Has(u'C'))
        return;
    ReplaceFirst(t, u" CR", u"-");
    ReplaceFirst(t, u"CR ", u"-");
    if (t.endsWith(u"CR"))
        ReplaceFirst(t, u"CR", u"-");
}

// A DR in front of the amount marks it as money out, as a DR after it does.
void ApplyLeadingDebitMarker(QString& t, const TCharMask& chars)
{
    if (chars.Has(u'D') && t.startsWith(u"DR "))
        t.replace(0, 3, QStringLiteral("-"));
}

// "KT", no-break spaces (also the narrow and thin ones of French and Swiss
// thousands) and apostrophes (1'234.50) carry no value.
void RemoveFillers(QString& t, const TCharMask& chars)
{
    if (chars.Has(u'K'))
        t.remove(QStringLiteral("KT"));
    if (chars.Has(0x00A0))
        t.remove(QChar(0x00A0));
    if (chars.Has(0x202F))
        t.remove(QChar(0x202F));
    if (chars.Has(0x2009))
        t.remove(QChar(0x2009));
    if (chars.Has(u'\''))
        t.remove(u'\'');
}

// A decimal comma with two decimals (1.234,56): the dots go and the character
// now third from the end (normally that comma) becomes the decimal point.
void ApplyTwoDecimalComma(QString& t)
{
    if (t.size() < 3 || t[t.size() - 3] != u',')
        return;
    t.remove(u'.');
    if (t.size() >= 3)
        t[t.size() - 3] = u'.';
}

// Loose reading: everything before the first digit, sign or separator goes.
void DropLeadingJunk(QString& t)
{
    auto starts = [](QChar c) { return IsAsciiDigit(c) || c == u'+' || c == u',' || c == u'-' || c == u'.'; };
    qsizetype k = 0;
    while (k < t.size() && !starts(t[k]))
        ++k;
    t.remove(0, k);
}

// Works out which of "." "," and " " separate thousands and which marks the
// decimals, and leaves "." as the decimal point.
void NormaliseSeparators(QString& t)
{
    const qsizetype p = t.indexOf(u'.');
    const qsizetype q = t.indexOf(u',');
    const qsizetype r = t.indexOf(u' ');
    if (p >= 0 && q >= 0 && q < p) {            // 1,234.56
        t.remove(u',');
    } else if (p >= 0 && q >= 0 && p < q) {     // 1.234,56
        t.remove(u'.');
        t.replace(u',', u'.');
    } else if (r >= 0 && q >= 0 && r < q) {     // 1 234,56
        t.remove(u' ');
        t.replace(u',', u'.');
    } else if (q >= 0 && p < 0) {               // 12,5  12,50  1,2345 (but 1,234 stays)
        const qsizetype after = t.size() - q - 1;
        if (after == 1 || after == 2 || after == 4)
            t.replace(u',', u'.');
    }
}

// Spaces and commas go unless they are the system decimal separator; the
// decimal point becomes it.
void UseSystemDecimalSeparator(QString& t, QChar dec)
{
    if (dec != u' ')
        t.remove(u' ');
    if (dec != u',')
        t.remove(u',');
    if (dec != u'.') {
        const qsizetype point = t.indexOf(u'.');
        if (point >= 0)
            t[point] = dec;
    }
}

// Loose reading: everything after the last digit, minus, exponent letter or
// decimal separator goes.
void DropTrailingJunk(QString& t, QChar dec)
{
    auto ends = [dec](QChar c) { return IsAsciiDigit(c) || c == u'-' || c == u'E' || c == u'e' || c == dec; };
    qsizetype n = t.size();
    while (n > 0 && !ends(t[n - 1]))
        --n;
    t.truncate(n);
}

// Reads an optional sign, ASCII digits and at most one decimal point `dec`.
// A leading decimal point is accepted (".50" is half a unit, as printed on some
// statements), and so is a trailing one ("12." reads as 12: such a text is a
// number, though not an amount with a decimal part).
bool ConvertDecimal(QStringView t, QChar dec, double& value)
{
    QVarLengthArray<char, 64> buf;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-')
            buf.append('-');
        ++i;
    }
    qsizetype intDigits = 0;
    qsizetype fracDigits = 0;
    bool point = false;
    bool nonZeroInt = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (IsAsciiDigit(c)) {
            buf.append(char(c.unicode()));
            if (point) {
                ++fracDigits;
            } else {
                ++intDigits;
                nonZeroInt = nonZeroInt || c != u'0';
            }
        } else if (c == dec && !point) {
            point = true;
            buf.append('.');
        } else {
            return false;
        }
    }
    if (intDigits + fracDigits == 0)
        return false;

    double v = 0;
    const auto [end, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    if (ec == std::errc::result_out_of_range) {
        if (nonZeroInt)
            return false;   // far too large
        v = 0;              // too small to tell from zero
    } else if (ec != std::errc() || end != buf.data() + buf.size()) {
        return false;
    }
    if (std::fabs(v) > MaxAmount)
        return false;
    value = v + 0.0;   // no negative zero
    return true;
}

// Whether s is a plain number as most statements print it: an optional
// leading minus, digits, and either nothing more or groups of digits after
// commas followed by a point and digits (-1,234.56, 1234, 0.99).
bool IsPlainNumber(QStringView s)
{
    qsizetype i = (!s.isEmpty() && s[0] == u'-') ? 1 : 0;
    bool digitBefore = false;
    bool comma = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsAsciiDigit(c)) {
            digitBefore = true;
        } else if (c == u',' && digitBefore) {
            comma = true;
            digitBefore = false;
        } else {
            break;
        }
    }
    if (!digitBefore)
        return false;
    if (i == s.size())
        return !comma;
    if (s[i] != u'.' || i + 1 == s.size())
        return false;
    return std::all_of(s.cbegin() + i + 1, s.cend(), IsAsciiDigit);
}

// Dashes printed for a minus sign: the minus sign itself (U+2212), the
// figure, en and em dashes and the small and full-width hyphen-minus.
bool IsMinusDash(QChar c)
{
    switch (c.unicode()) {
    case 0x2012: case 0x2013: case 0x2014: case 0x2212: case 0xFE63: case 0xFF0D:
        return true;
    default:
        return false;
    }
}

// Currency signs and codes that stand before or after an amount, beside
// those the reading removes wherever they are; compared in upper case.
const QStringList& EdgeCurrencies()
{
    static const QStringList texts = [] {
        QStringList t = QString::fromUtf8(
                            "ZŁ KR. KR KČ FT R$ S$ HK$ A$ NZ$ C$ NT$ RS. RS ₹ ₩ 円 元 FR. RP "
                            "PLN SEK NOK DKK ISK CZK HUF CHF JPY INR SGD HKD AUD NZD BRL CAD ZAR MXN CNY RMB "
                            "KRW IDR CLP TWD THB MYR PHP BGN ILS AED")
                            .split(u' ');
        // Longer texts first, so that "KR." goes before "KR".
        std::stable_sort(t.begin(), t.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return t;
    }();
    return texts;
}

// The currency of EdgeCurrencies that `t` starts (ends) with, standing apart
// from the letters around it; empty when there is none.
QString CurrencyAtStart(const QString& t)
{
    for (const QString& c : EdgeCurrencies())
        if (t.startsWith(c, Qt::CaseInsensitive) && (t.size() == c.size() || !t.at(c.size()).isLetter()))
            return c;
    return QString();
}

QString CurrencyAtEnd(const QString& t)
{
    for (const QString& c : EdgeCurrencies())
        if (t.endsWith(c, Qt::CaseInsensitive) && (t.size() == c.size() || !t.at(t.size() - c.size() - 1).isLetter()))
            return c;
    return QString();
}

// The text with a currency before or after the amount taken off and a dash
// printed for its minus sign, at either end, made a "-": "−70,23 €",
// "12,50 zł", "kr 1 234,56". The text as it is when it holds neither.
QString WithPlainSignAndNoCurrency(const QString& s)
{
    // Only a letter, a sign outside ASCII, "$" or "." can end a currency or
    // be such a dash: most texts have none at either end.
    const QStringView v = QStringView(s).trimmed();
    const auto mayMatter = [](QChar c) { return c.isLetter() || c.unicode() >= 0x80 || c == u'$' || c == u'.'; };
    if (v.isEmpty() || (!mayMatter(v.front()) && !mayMatter(v.back())))
        return s;
    QString t = v.toString();
    bool changed = false;
    bool minusBefore = false;
    bool minusAfter = false;
    for (int round = 0; round < 2; ++round) {
        if (!t.isEmpty() && (IsMinusDash(t.front()) || (changed && t.front() == u'-'))) {
            changed = changed || t.front() != u'-';
            minusBefore = true;
            t = t.mid(1).trimmed();
        }
        if (!t.isEmpty() && (IsMinusDash(t.back()) || (changed && t.back() == u'-'))) {
            changed = changed || t.back() != u'-';
            minusAfter = true;
            t = t.chopped(1).trimmed();
        }
        if (const QString c = CurrencyAtStart(t); !c.isEmpty()) {
            t = t.mid(c.size()).trimmed();
            changed = true;
        }
        if (const QString c = CurrencyAtEnd(t); !c.isEmpty()) {
            t = t.chopped(c.size()).trimmed();
            changed = true;
        }
    }
    if (!changed)
        return s;
    if (minusBefore)
        t.prepend(u'-');
    if (minusAfter)
        t.append(u'-');
    return t;
}

// Every step below, on the text as given.
bool ReadAmount(const QString& s, double& Value, bool Strict)
{
    const QChar dec = SystemFormat().DecimalSeparator;

    // A plain number with "." as the decimal separator passes every step
    // unchanged but for its commas, which all stand before the point and go
    // as thousands separators; no step tells strict from loose reading here.
    // (It has no blank, bracket, sign other than a leading minus, letter,
    // currency sign or marker, and its third character from the end is never
    // a comma.)
    if (Shortcuts::Enabled() && dec == u'.' && IsPlainNumber(s)) {
        QString t = s;
        if (t.contains(u','))
            t.remove(u',');
        double v = 0;
        const bool ok = ConvertDecimal(t, dec, v);
        Value = ok ? v : 0;
        return ok;
    }

    // A strict reading fails at once on a text with two letters that stay;
    // for a plain (ASCII) text this shows before the text is upper-cased.
    const auto isAscii = [](QChar c) { return c.unicode() < 0x80; };
    const bool letterDecimal = (dec.unicode() | 0x20) >= u'a' && (dec.unicode() | 0x20) <= u'z';
    if (Strict && Shortcuts::Enabled() && !letterDecimal && std::all_of(s.cbegin(), s.cend(), isAscii) &&
        HasTwoAsciiLettersThatStay(s)) {
        Value = 0;
        return false;
    }

    QString t = UpperCase(s.trimmed());
    if (Strict && HasTwoLettersThatStay(t, dec)) {
        Value = 0;
        return false;
    }
    const bool bracketed = t.contains(u'(') && t.contains(u')');
    // Up to the decimal-comma step the text only gains "-" signs, so a
    // character absent at the start stays absent, and a removal whose text
    // begins with it can be skipped.
    const TCharMask chars(t);

    RemoveSignsAndCurrencies(t, chars);
    ApplyDebitCreditMarkers(t, chars);
    ApplyLeadingDebitMarker(t, chars);
    RemoveFillers(t, chars);
    ApplyTwoDecimalComma(t);
    if (t.endsWith(u'-'))
        LastCharacterToLeadingMinus(t);   // 12.50- reads as -12.50
    if (!Strict)
        DropLeadingJunk(t);
    t = t.trimmed();
    NormaliseSeparators(t);
    UseSystemDecimalSeparator(t, dec);
    if (!Strict)
        DropTrailingJunk(t, dec);

    double v = 0;
    const bool ok = !t.contains(u'E', Qt::CaseInsensitive) && ConvertDecimal(t, dec, v);
    Value = ok ? v : 0;
    if (bracketed && Value > 0)
        Value = -Value;
    return ok;
}

}  // namespace

bool TryParseAmount(const QString& s, double& Value, bool Strict)
{
    // A currency or a minus dash at the edges ("−70,23 €", "12,50 zł") is
    // taken off first when what is left reads as a whole amount; texts
    // without them read as they always have.
    const QString plain = WithPlainSignAndNoCurrency(s);
    if (plain != s) {
        double v = 0;
        if (ReadAmount(plain, v, true)) {
            Value = v;
            return true;
        }
    }
    return ReadAmount(s, Value, Strict);
}

bool IsAmount(const QString& s)
{
    double v = 0;
    return TryParseAmount(s, v, true);
}

double AmountValue(const QString& s)
{
    double v = 0;
    TryParseAmount(s, v, false);
    return v;
}

qsizetype SpaceGroupedAmountLength(QStringView s)
{
    static const QRegularExpression grouped(QStringLiteral(
        "^[-+]?\\d{1,3}(?: \\d{3})+,\\d{2}-?(?=$| )"));
    // Without decimals only with its currency after it: "8 450 Ft".
    static const QRegularExpression wholeWithCurrency = [] {
        QStringList currencies;
        for (const QString& c : EdgeCurrencies())
            currencies << QRegularExpression::escape(c);
        return QRegularExpression(QStringLiteral("^[-+\u2212]?\\d{1,3}(?: \\d{3})+ (?:%1)(?=$| )")
                                      .arg(currencies.join(u'|')),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    QRegularExpressionMatch m = grouped.match(s);
    if (!m.hasMatch())
        m = wholeWithCurrency.match(s);
    return m.hasMatch() ? m.capturedLength() : 0;
}

namespace {

// The currency signs and codes the reading removes wherever they are, when
// they stand at the start or the end of t.
QString WithoutCurrencySign(QString t)
{
    for (const QString& c : CurrencyTexts()) {
        if (t.startsWith(c, Qt::CaseInsensitive))
            t = t.mid(c.size()).trimmed();
        if (t.endsWith(c, Qt::CaseInsensitive))
            t = t.chopped(c.size()).trimmed();
    }
    return t;
}

}  // namespace

bool TryParseWholeAmount(const QString& s, double& Value)
{
    static const QRegularExpression whole(QStringLiteral(
        "^(\\d{1,3}(?:([.,' \u00A0\u202F\u2009])\\d{3})?(?:\\2\\d{3})*|\\d{1,12})$"));
    Value = 0;
    QString t = WithoutCurrencySign(WithPlainSignAndNoCurrency(s).trimmed());
    const bool bracketed = t.startsWith(u'(') && t.endsWith(u')');
    if (bracketed)
        t = t.mid(1, t.size() - 2).trimmed();
    bool negative = bracketed;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = negative || t.startsWith(u'-');
        t = t.mid(1).trimmed();
    } else if (t.endsWith(u'-')) {
        negative = true;
        t = t.chopped(1).trimmed();
    }
    t = WithoutCurrencySign(t);
    if (!whole.match(t).hasMatch())
        return false;
    double v = 0;
    for (const QChar c : t)
        if (IsAsciiDigit(c))
            v = v * 10 + (c.unicode() - u'0');
    if (v > MaxAmount)
        return false;
    Value = negative ? -v : v;
    return true;
}

bool HasMinorUnits(const QString& s)
{
    static const QRegularExpression decimals(QStringLiteral("\\d[.,]\\d{1,2}(?!\\d)"));
    return s.contains(decimals) && IsAmount(s);
}
