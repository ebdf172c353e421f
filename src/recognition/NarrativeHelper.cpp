#include "NarrativeHelper.h"

#include "DateHelper.h"
#include "TextTools.h"

#include <vector>

using TextTools::IsAsciiDigit;
using TextTools::TFoldedText;
using TextTools::TPhrase;

namespace {

std::vector<TPhrase> PhraseList(std::initializer_list<const char*> texts)
{
    std::vector<TPhrase> list;
    list.reserve(texts.size());
    for (const char* text : texts)
        list.emplace_back(QString::fromLatin1(text));
    return list;
}

// Bank phrases that say nothing about the other party.
const std::vector<TPhrase>& NarrativePhrases()
{
    static const std::vector<TPhrase> list = PhraseList({
        "On-line Banking bill payment to", "Direct Debit to", "Credit Payment to", "Debit Card Purchase at",
        "Debit Card Purchase,", "Online Bill Payment,", "^",
    });
    return list;
}

// Words that introduce codes, dates, times and amounts in front of the payee;
// each is cut together with the codes that follow it.
const std::vector<TPhrase>& PayeeLeadIns()
{
    static const std::vector<TPhrase> list = PhraseList({
        "REF NO", "VISA DDA PUR AUT", "VISA DDA REF AUT", "VISA DDA PUR", "VISA DDA REF", "CASH WITHDRAWAL",
        "DDA WITHDRAW AUT", "DDA PURCHASE AUT", "DEBIT CARD PURCHASE, AUT", "DEBIT CARD PAYMENT, AUT",
        "DEBIT CARD PURCHASE", "PENDING DEBIT PIN PURCHASE", "PENDING MOBILE WALLET AUTHORIZATION",
        "PENDING MOBILE WALLET PURCHASE", "MOBILE PURCHASE SIGN BASED", "MOBILE PURCHASE", "DEBIT POS, AUT",
        "POS PURCHASE", "CHECK CRD PURCHASE", "PAYPAL TRANSFER", "ONLINE TRANSFER FROM", "ONLINE TRANSFER TO",
        "RECURRING TRANSFER FROM", "RECURRING TRANSFER TO", "XXXXXX", "DBT CRD", "CARD NO", "DEPOSIT", "MACH ID",
        "AUT", "AT ", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC", "EUR",
        "MYR", "GBP", "KRW", "USD", "AUD", "?MCC=",
    });
    return list;
}

// Transaction-type phrases removed from the payee.
const std::vector<TPhrase>& PayeePhrases()
{
    static const std::vector<TPhrase> list = PhraseList({
        "VISA DDA REF AUT", "VISA DDA PUR AUT", "VISA DDA PUR", "DDA PURCHASE AUT", "DDA WITHDRAW AUT",
        "DDA WITHDRAW", "DDA PURCHASE", "CCD DEBIT", "WITHDRAWAL DEBIT CARD VISA CHECK", "RECURRING WITHDRAWAL",
        "CCD DEPOSIT", "CCD DEBIT", "ACH DEBIT", "ACH CREDIT", "POS DEBIT", "ACH ELECTRONIC DEBIT",
        "ACH ELECTRONIC CREDIT", "Bill Payment", "Incoming wire Transfer", "Incoming Wire Transactions", "Wire From",
        "ELECTRONIC PMT-WEB", "eTransfer Debit", "Store Purchase", "DEBIT CARD PURCHASE", "DEBIT PIN PURCHASE",
        "ACH PMT", "Pending DEBIT PURCHASE", "DIRECT DEBIT", "PENDING AUTHORIZATION", "PENDING DEBIT PIN PURCHASE",
        "PENDING PIN PURCHASE", "PENDING MOBILE WALLET AUTHORIZATION", "ACB CREDIT", "IBANK PAYMENT TO ABSA BANK",
        "CREDIT TRANSFER", "PAYMENT RECEIVED", "CHECKCARD ", "CKCD ", "XXXX ", "DEBIT ", "CARD ", "PURCHASE ",
        "OUTWARD ", "INWARD ", "PAYMENT ", "RECEIVED ", "CHQ ",
    });
    return list;
}

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Whether the character at j belongs to the codes after a lead-in that ends
// at i: separators and digits, the A or P of a time such as 10:30A, or a
// one-letter code such as the X of X1234.
bool IsSkippable(const QString& t, qsizetype i, qsizetype j)
{
    const QChar c = t[j];
    const char16_t u = c.unicode();
    if (u == u' ' || u == u'#' || u == u',' || u == u'.' || u == u'/' || u == u':' || IsAsciiDigit(c))
        return true;
    if (j == i || !IsAsciiLetter(c))
        return false;
    const bool spaceBefore = t[j - 1] == u' ';
    const bool spaceAfter = j + 1 < t.size() && t[j + 1] == u' ';
    const bool digitAfter = j + 1 < t.size() && IsAsciiDigit(t[j + 1]);
    const char16_t upper = u & ~0x20;
    if ((upper == u'A' || upper == u'P') && !spaceBefore && spaceAfter)
        return true;
    return spaceBefore && digitAfter;
}

// Cuts each lead-in together with the codes that follow it.
void CutLeadIns(TFoldedText& text)
{
    for (const TPhrase& leadIn : PayeeLeadIns()) {
        const qsizetype p = text.IndexOf(leadIn);
        if (p < 0)
            continue;
        const QString& t = text.Text();
        const qsizetype i = p + leadIn.Text.size();
        qsizetype stop = i;
        while (stop < t.size() && IsSkippable(t, i, stop))
            ++stop;
        if (stop == i)
            continue;
        if (QStringView(t).mid(stop, 3) == u"AT ")
            stop += 3;
        text.Replace(p, stop - p, QStringLiteral(" "));
    }
}

// Removes numbers standing as words (runs of digits and "/" at the start of
// a word), except a run that ends the text and a number joined to a word by
// a hyphen, which is a name (7-ELEVEN).
QString WithoutNumberWords(const QString& t)
{
    auto inRun = [](QChar c) { return IsAsciiDigit(c) || c == u'/'; };
    auto joinedToWord = [&t](qsizetype end) {
        return end + 1 < t.size() && t[end] == u'-' && t[end + 1].isLetter();
    };
    QString out;
    out.reserve(t.size());
    qsizetype i = 0;
    while (i < t.size()) {
        const bool wordStart = i == 0 || t[i - 1] == u' ';
        if (wordStart && inRun(t[i])) {
            qsizetype end = i;
            while (end < t.size() && inRun(t[end]))
                ++end;
            if (end == t.size() || joinedToWord(end))
                out += QStringView(t).mid(i, end - i);
            i = end;
            continue;
        }
        out += t[i];
        ++i;
    }
    return out;
}

// Trims, drops leading "-" and folds runs of spaces into one.
QString Tidy(const QString& t)
{
    QStringView v = QStringView(t).trimmed();
    while (v.startsWith(u'-'))
        v = v.mid(1);
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i)
        if (!(v[i] == u' ' && i > 0 && v[i - 1] == u' '))
            out += v[i];
    return out.trimmed();
}

}  // namespace

QString CleanNarrative(const QString& s)
{
    TFoldedText text(s);
    for (const TPhrase& phrase : NarrativePhrases())
        text.RemoveAll(phrase);
    QString t = text.Text();
    t.replace(u'#', u' ');
    t = t.trimmed();

    // A leading date: 03/07/2017 AMAZON MARKETPLACE.
    const qsizetype space = t.indexOf(u' ');
    if (space > 7 && TDateHelper::IsDate(t.left(space)))
        t = t.mid(space + 1);

    // A trailing date: AMAZON MARKETPLACE 03/07/2017.
    if (s.size() > 11 && t.size() >= 11 && t[t.size() - 11] == u' ' && TDateHelper::IsDate(t.right(10)))
        t.chop(11);

    return t.trimmed();
}

QString ExtractPayee(const QString& s)
{
    const QString memo = CleanNarrative(s);
    TFoldedText text(memo);
    CutLeadIns(text);
    for (const TPhrase& phrase : PayeePhrases())
        text.RemoveAll(phrase);

    QString t = text.Text();
    if (t.startsWith(u"AT "))
        t.remove(0, 3);
    if (t.startsWith(u','))
        t.remove(0, 1);

    t = Tidy(WithoutNumberWords(t));
    return t.isEmpty() ? memo : t;
}

QString ExtractCheckNumber(const QString& s)
{
    QString t = s.toUpper();
    if (t.contains(u" FOR CHE"))
        return QString();
    for (const char* noise : {"NUMBER", "NBR", "NUM", "NO"})
        if (t.contains(QLatin1StringView(noise)))
            t.replace(QLatin1StringView(noise), QLatin1StringView(" "));
    for (QChar noise : {u'.', u',', u'#', u':', u'-', u'/'})
        t.replace(noise, u' ');

    for (const char* keyword : {"CHECK", "CHEQUE", "CHQ", "CHK"}) {
        const QLatin1StringView word(keyword);
        const qsizetype pos = t.indexOf(word);
        if (pos < 0)
            continue;
        t = t.mid(pos + word.size()).trimmed();
        const qsizetype space = t.indexOf(u' ');
        const QString candidate = space < 0 ? t : t.left(space);
        qint64 number = 0;
        if (TextTools::ReadWholeNumber(candidate, number) && number != 0)
            return CleanCheckNumber(candidate);
    }
    return QString();
}

QString CleanCheckNumber(const QString& s)
{
    QString t = s;
    t.remove(u'*');
    t.remove(u'^');
    t.remove(u'|');
    return t.trimmed();
}
