#pragma once

#include "PDFElements.h"
#include "TextTools.h"

#include <QList>
#include <QString>

#include <initializer_list>

// Small tools shared by the parts of the statement parser.
namespace ParserTools {

// The element at index, or none beyond either end of the page.
inline TTextElement* At(const TPage& page, int index)
{
    return index >= 0 && index < page.Texts.size() ? page.Texts.at(index) : nullptr;
}

// A whole number as written: optional leading blanks, an optional sign, digits.
bool ReadsAsInteger(const QString& s, int& value);
bool IsPositiveInteger(const QString& s);
using TextTools::HasDigit;

// One word, compared with texts as keywords are (ignoring case, blanks and
// punctuation). A word made only of punctuation ("#") is also compared as
// written, since keyword comparison removes such characters.
class TWord {
public:
    TWord(const QString& word);
    bool Matches(const QString& text) const;
    const QString& List() const { return FList; }

private:
    QString FWord;
    QString FList;   // the word in comma-list form
};

// Two neighbouring texts that belong together.
struct TWordPair {
    TWord First;
    TWord Second;
};

// A table of word pairs. Most texts start no pair: one keyword test against
// all first words settles that before the pairs are tried one by one.
class TWordPairs {
public:
    TWordPairs(std::initializer_list<TWordPair> pairs);
    bool Matches(const QString& first, const QString& second) const;

private:
    QList<TWordPair> FPairs;
    QString FFirstWords;   // comma-list form
};

// Word lists of the page pass, in comma-list form.
extern const QString ThroughOrTo;   // "THROUGH","TO"
extern const QString YearWords;     // "as of","year","TO","THROUGH"

}  // namespace ParserTools
