#pragma once

#include "DirectionMarkers.h"

#include <QList>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

// Positioned text of statement pages: elements that classify their own text,
// rows of elements, pages that own their elements, and the orders in which
// element lists are sorted.
//
// Geometry is in whole points, y growing downwards; edges are inclusive
// (Right = Left + Width - 1) and centres use integer division.

enum TTextElementType { tenull = 0, tetext = 1, tenumber = 2, tedate = 3 };

class TLine;

class TTextElement {
public:
    explicit TTextElement(const QString& aValue);
    TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth);
    TTextElement(const TTextElement&) = delete;
    TTextElement& operator=(const TTextElement&) = delete;

    const QString& Value() const { return FValue; }
    // Stores the text and classifies it again as text, number or date. Date
    // recognition is asked the way it is for any text (an unambiguous date
    // confirms the date order); what the text tells about dots is left to the
    // code that makes the element (see LearnDateSeparators).
    void SetValue(const QString& v);
    // Whether the text, as classified, shows that the statement writes no
    // dates with dots: a date written with "/" or an amount written with ".".
    bool RulesOutDottedDates() const { return FRulesOutDottedDates; }

    // Year for a date written without one; 0: the working year of date recognition.
    int Year() const { return FYear; }
    void SetYear(int y) { FYear = y; }

    TTextElementType ElementType() const { return FElementType; }

    // The direction a marker printed after this amount gave it (line assembly
    // takes the marker in); mdNone when there was none.
    TMoneyDirection Direction = mdNone;

    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    // The page the text was read from (1-based); 0 for an element made up
    // during the run (an empty cell, a title of a made-up heading).
    int Page = 0;
    // The boxes of the texts of other rows that cell alignment joined into
    // this one, this one's own first (empty while nothing was joined).
    QList<QRect> Joined;

    // The box the text covers on its page, in page points with y growing
    // downwards: Top is where the text ends, Height above it.
    QRect Box() const { return QRect(Left, Top - Height, Width, Height); }
    // Box, or the boxes of every text joined into this one.
    QList<QRect> Boxes() const { return Joined.isEmpty() ? QList<QRect>{Box()} : Joined; }

    int Right() const { return Left + Width - 1; }
    int Bottom() const { return Top + Height - 1; }
    int Middle() const { return Top + Height / 2; }
    int HMiddle() const { return Left + Width / 2; }

    double AmountValue() const;   // 0 when the text is no amount
    double DateValue() const;     // 0 when the text is no date

    // Reads amounts as a statement whose amounts have no decimals prints
    // them (a currency without minor units): "550" and "1.500" are amounts
    // of 550 and 1500. The statement run sets it on every element of such a
    // statement; the text keeps it when it changes.
    void SetWholeAmounts(bool whole);
    bool WholeAmounts() const { return FWholeAmounts; }

    // An amount with a decimal part: '12.50', '12.5', '1,234'; not '125', '12.'.
    static bool CheckIfAmount(const QString& s);
    static bool CheckIfDate(const QString& s);
    // A whole number above 0 once "^" and "*" are removed: '1234^'.
    static bool CheckIfNumber(const QString& s);

    bool isAmount() const;
    bool isDate() const { return FElementType == tedate; }
    bool isText() const { return FElementType == tetext; }
    // A short number without separators ('NIL', '0', '-5') or a positive whole number.
    bool isWholeNumber() const;

    // Split a leading date (amount) off the text at a blank within its first
    // 20 characters, the longest such prefix winning; the element is left as
    // it is and the outputs are untouched when there is none.
    bool ExtractDate(QString& sdate, QString& smemo) const;
    bool ExtractAmount(QString& samount, QString& smemo) const;
    bool StartsWithDate() const;

    // "date", "number" or "text"; for trace lines.
    QString ElementTypeAsString() const;

    bool FitsElementVertically(const TTextElement& t) const;   // shares an x position: same column
    bool FitsLineHorizontally(const TLine& L) const;           // shares a y position: same row band
    bool FitsLineVertically(const TLine& Header) const;        // lies at least partly in the line's x range
    bool UnderLine(const TLine& L) const;                      // overlaps L's x range, centre right of L's left edge

private:
    void ReadAsWholeAmount();

    QString FValue;
    int FYear = 0;
    TTextElementType FElementType = tenull;
    // isAmount and AmountValue of FValue, read on first use (the table logic
    // asks them many times for one element) and forgotten when the text changes.
    mutable qint8 FIsAmount = -1;   // -1: not read yet
    mutable bool FAmountValueRead = false;
    mutable double FAmountValue = 0;
    bool FRulesOutDottedDates = false;
    bool FWholeAmounts = false;
};

// Within one statement, the first date written with "/" or amount written with
// "." ends the dot as date separator: from then on "12.05.2017" is no date.
// The code that makes or changes elements during a parse (extraction, the
// statement run, table assembly) tells the run's date recognition (the state
// current on the thread) after every element, before the next one is read:
// LearnDateSeparators after making one, SetText to change one's text.
void LearnDateSeparators(const TTextElement& e);
void SetText(TTextElement& e, const QString& text);

// One table row or header: refers to its elements without owning them.
class TLine {
public:
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    int Middle = 0;            // vertical centre of the lowest row
    int LastLineHeight = 0;    // height of the last element added
    QList<TTextElement*> Texts;
    TTextElement* DateText = nullptr;     // first date added
    TTextElement* AmountText = nullptr;   // first number added that is not a whole number

    void AddText(TTextElement* T);
    // Empties the list and the box; DateText, AmountText, Middle and
    // LastLineHeight keep their values.
    void Clear();
    // s: words separated by commas (a double-quoted word may hold commas).
    // True when some element's value contains some word, ignoring case.
    bool HasText(const QString& s) const;
};

// One page of a statement; owns its elements.
class TPage {
public:
    TPage() = default;
    ~TPage();
    TPage(const TPage&) = delete;
    TPage& operator=(const TPage&) = delete;

    // Owned by the page: add, insert and remove elements through the
    // operations below (sorting and reordering in place is fine).
    QList<TTextElement*> Texts;
    int Number = 0;   // 1-based
    int Width = 0;
    int Height = 0;
    QString Filename;   // the statement file, on page 1 only

    TTextElement* AddText(std::unique_ptr<TTextElement> e);
    TTextElement* InsertText(int index, std::unique_ptr<TTextElement> e);
    // Destroys the element at index: no line may still refer to it.
    void DeleteText(int index);
    // Removes the element at index and hands it over, e.g. to the parse's
    // element pool when a line may still refer to it.
    std::unique_ptr<TTextElement> TakeText(int index);
};

// The pages of one parse, in file order.
using TPageList = std::vector<std::unique_ptr<TPage>>;

// Elements that are on no page (synthetic dates of undated rows, titles made
// up for a table header) must live as long as the lines and headers that refer
// to them, which is until the parse ends. The parse keeps one pool for them
// and frees it, with the pages, when it returns.
class TElementPool {
public:
    TTextElement* Add(std::unique_ptr<TTextElement> e);
    TTextElement* Create(const QString& aValue, int aTop = 0, int aLeft = 0, int aHeight = 0, int aWidth = 0);
    int Count() const { return static_cast<int>(FElements.size()); }

private:
    std::vector<std::unique_ptr<TTextElement>> FElements;
};

// Three-way comparison of two elements: negative, zero or positive.
using TTextElementComparer = int (*)(TTextElement* a, TTextElement* b);

// Reading order. Elements less than 2 points apart vertically with nearly equal
// heights count as one row (unless the bank of the statement being parsed
// keeps them apart); the lower one is moved up to the higher one's Top while
// comparing.
int TextElementTopComparer(TTextElement* a, TTextElement* b);
// Column order: top to bottom within a column, columns left to right.
int TextElementColumnComparer(TTextElement* a, TTextElement* b);
// Left to right, then top to bottom.
int TextElementLeftComparer(TTextElement* a, TTextElement* b);
// Top to bottom, then left to right.
int TextElementLineComparer(TTextElement* a, TTextElement* b);

// Sorts with one of the comparers above. These are not strict weak orders
// (the top comparer even moves elements while comparing), which std::sort does
// not allow; this sort stays within the list whatever the comparer answers.
void SortTextElements(QList<TTextElement*>& list, TTextElementComparer comparer);
