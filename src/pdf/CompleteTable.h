#pragma once

#include "PDFElements.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <memory>
#include <vector>

// Header-role codes of column titles, combined with bitwise or. The date bits
// (48) and the amount bits (6) are tested on combined codes.
enum THeaderRole : int {
    hmnone = 0,
    hmtext = 1,       // description, memo, check number or transaction type
    hmdebit = 2,
    hmcredit = 4,
    hmamount = 6,     // one signed amount column: the debit and credit bits together
    hmbalance = 8,
    hmdate = 48,
    hmdatetext = 49,  // an exact description title such as DETAILS: date and text at once
};
constexpr int hmDateMask = 48;
constexpr int hmAmountMask = 6;

// One transaction table while it is read: its header line, the lines assembled
// under it and the section flags the statement run attaches to it.
//
// Elements the table makes (titles, synthetic dates, empty cells) belong to no
// page; they are created in the parse's element pool and live until the parse
// ends. The header and the lines only refer to elements.
class TCompleteTable {
public:
    explicit TCompleteTable(TElementPool& pool);
    TCompleteTable(const TCompleteTable&) = delete;
    TCompleteTable& operator=(const TCompleteTable&) = delete;

    bool reversed = false;
    bool debits = false;
    bool credits = false;
    bool skip = false;
    bool checks = false;
    bool alltransactions = false;
    QString LastDate;
    bool IsHeaderArtificial = false;
    double fromdate = 0;
    double todate = 0;
    QString HeaderText;
    TLine Header;
    TTextElement* DebitColumn = nullptr;
    TTextElement* CreditColumn = nullptr;
    std::vector<std::unique_ptr<TLine>> Lines;  // owned, in the order found
    bool HasNegatives = false;
    bool HasPositives = false;

    // Header roles.
    static int HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start);
    static int HeaderTextMap(const QString& s);
    int HeaderMap() const;
    bool HeaderComplete() const;   // HeaderMap() > 48
    bool HeaderFound() const;      // more than one title
    static bool IsDateColumn(const QString& s);
    static bool IsAmountColumn(const QString& s);

    // Completing or making up a header from a table line.
    void AddDateToHeader(const TLine& line);
    void AddAmountToHeader(const TLine& line);
    void ArtificialHeader(const TLine& line);

    // Appends a line found by FindLine (or built by the run) to Lines.
    TLine* AddLine(std::unique_ptr<TLine> line);
    // Whether the element (the same object) is a title of the header or an
    // element of one of the lines. Called for every element of every page:
    // keep it from growing with the size of the table.
    bool InLines(const TTextElement* element) const;

    // Line assembly: the line that starts at `first` (index ifirst of the
    // page); ifirst comes back as the index where the scan stopped: the
    // element that opens the next line, or the page's last index when the
    // page ran out (its element count when that last element was taken into
    // the line and then merged into another cell, so it is not met again).
    std::unique_ptr<TLine> FindLine(TPage& page, TTextElement* first, int& ifirst);
    bool FirstInLine(const TPage& page, const TTextElement* first, int ifirst) const;

    // Cell alignment: one cell per header column, in header order.
    void AdjustLineToHeader(TLine& line);

    TElementPool& Pool() { return FPool; }

private:
    TElementPool& FPool;

    // Index of the elements of Lines[0 .. FIndexedLines): how many indexed
    // lines hold each element. Lines appended to Lines (through AddLine or
    // directly) are indexed on the next InLines call; lines already indexed
    // change their elements only through AdjustLineToHeader, which keeps the
    // index up to date. If Lines ever shrinks, the index is rebuilt.
    mutable QHash<const TTextElement*, int> FPlaced;
    mutable QSet<const TLine*> FIndexedLineSet;
    mutable std::size_t FIndexedLines = 0;

    void CatchUpIndex() const;
    void IndexLine(const TLine& line, int delta) const;

    // Line assembly.
    struct TLineScan;
    void StartLine(TPage& page, TTextElement* first, qsizetype k, TLine& line);
    bool ScanElement(TPage& page, qsizetype e, TLineScan& scan);
    // Whether e lies under a title of the header that names a direction column.
    bool UnderDirectionTitle(const TTextElement& e) const;
    bool ContinuationEnds(const TPage& page, qsizetype e, const TLineScan& scan) const;
    bool AmountFollowsOnRow(const TPage& page, qsizetype e) const;
    bool JoinMonthWithNext(TPage& page, qsizetype index);
    void RemoveFromPage(TPage& page, qsizetype index);
    TTextElement* SplitHead(TPage& page, qsizetype e, const QString& head, const QString& rest);

    // HeaderTextMap of each title text met so far (HeaderMap is asked for
    // every line).
    mutable QHash<QString, int> FTitleRoles;
    // The last HeaderMap with the titles and texts it was worked out for: line
    // assembly asks it several times per line of an unchanged header.
    mutable QList<const TTextElement*> FMappedTitles;
    mutable QStringList FMappedTexts;
    mutable int FMappedMap = hmnone;
    bool MappedTitlesCurrent() const;

    // Cell alignment.
    struct TColumnKind {
        bool date = false;
        bool amount = false;
    };
    // IsDateColumn and IsAmountColumn of each title text met so far: every
    // line of a table asks them for the same few titles.
    QHash<QString, TColumnKind> FColumnKinds;
    // The kinds of the last few title texts asked for, found by their text
    // buffer without hashing (the memo keeps the buffers alive, so a buffer
    // seen again holds the same text): every line asks for the same titles.
    struct TKindMemo {
        QString text;
        TColumnKind kind;
    };
    std::array<TKindMemo, 8> FKindMemo;
    std::size_t FNextKindMemo = 0;
    TColumnKind ColumnKind(const QString& title);
    TTextElement* MakeEmptyCell(const TLine& line, const TTextElement& title, int height);
};
