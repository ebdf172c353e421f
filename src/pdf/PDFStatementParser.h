#pragma once

#include "BalanceCheck.h"
#include "CompleteTable.h"
#include "PDFElements.h"
#include "ParseProgress.h"
#include "ParsedStatement.h"
#include "TablePass.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class IPasswordPrompt;

// Progress callback, so that a window can show how far a parse has got and
// repaint. Stage psPageRead ("page"): one page has been read, `progress` says
// which of how many; stage psExtracted ("extract"): the text of every page is
// read and the statement run begins, once per file.
enum TParseStage { psPageRead = 0, psExtracted = 1 };
using TPDFParserCallback = std::function<void(int stage, const QString& stext, const TParseProgress& progress)>;

// Turns one PDF statement into a parsed statement. One parser object per
// reading.
//
// The run walks every page from top to bottom (the page pass): it repairs
// split texts, recognises the bank, the statement kind and the statement year,
// finds section titles and table headings and collects table lines into
// tables. Then the table pass turns the lines of every table into
// transactions. Parse and Read take their settings as a value and hand
// everything they found back in the statement; the recognition state the run
// works on (date settings, bank code, statement kind) is the parse's own,
// current on the thread only while it runs, so parses on two threads never
// meet.
class TPDFStatementParser {
public:
    TPDFStatementParser();
    ~TPDFStatementParser();
    TPDFStatementParser(const TPDFStatementParser&) = delete;
    TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

    // Reads the text blocks of the file's pages, then the statement from
    // them. Errors while reading the file propagate as exceptions; the pages,
    // the tables and the elements made during the run are freed on every
    // path. When an unambiguous date contradicts the date order of the
    // settings, the statement is read a second time (from the blocks kept)
    // under the order the dates confirmed, and only the second reading counts.
    TParsedStatement Parse(const QString& filename, const TParseSettings& settings,
                           const TPDFParserCallback& Callback = nullptr);
    // Reads a statement again from the text blocks an earlier parse kept,
    // without opening the file: under another date order, or another year.
    // The rules are those of Parse.
    TParsedStatement Read(const std::shared_ptr<const TStatementPages>& pages, const TParseSettings& settings,
                          const TPDFParserCallback& Callback = nullptr);

    // Asked for the password of an encrypted statement (none: not asked).
    void SetPasswordPrompt(IPasswordPrompt* prompt) { FPasswordPrompt = prompt; }
    // Read between pages (and between tables): once it is set, Parse and
    // Read stop with EReadCancelled.
    void SetCancel(const std::atomic<bool>* cancel) { FCancel = cancel; }

    // The page pass over `pages` (which it changes: joins, splits, sorting),
    // then the table pass; the transactions found and what the run learned go
    // into `statement`. Works on the recognition state current on the thread,
    // which it changes. The tables stay with the parser until the next run or
    // FreeRun; they refer to the pages' elements, so the pages must outlive
    // them.
    void Run(TPageList& pages, TParsedStatement& statement);
    // Frees the tables and the elements made during the run.
    void FreeRun();

    // Heading words. HeaderMatch: a loose test whether s is a heading word.
    // HeaderMatchSure: whether s (followed by snext) certainly starts a
    // heading, for the bank code `statement` under the section `lastheader`.
    static bool HeaderMatch(const QString& s);
    // Whether s holds a heading word of any vocabulary.
    static bool ContainsHeadingWord(const QString& s);
    static bool HeaderMatchSure(const QString& s, const QString& snext, int statement, const QString& lastheader);
    // A sure heading word E with a heading word N beside it on its row: a
    // table heading starts at E.
    static bool StartsHeadingRow(const TTextElement& E, const TTextElement& N);
    // Reads the heading that starts at `first` (index ifirst of the page) into
    // the current table's header. True when the heading is usable; ifirst then
    // points just after it. Otherwise the header is empty and ifirst unchanged.
    bool FindHeader(TPage& page, TTextElement* first, int& ifirst);

    // Ends the current table and makes a new, empty one current. keepheader:
    // the new table continues under the same heading; keepskip: it keeps the
    // skip mark.
    void FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip);

    QString LastDate;   // copied into every new table; the run never sets it
    TCompleteTable* CurrentTable() const { return FCurrentTable; }
    const std::vector<std::unique_ptr<TCompleteTable>>& CompleteTables() const { return FCompleteTables; }
    TElementPool& Pool() { return *FPool; }
    // Whether flushes at section titles keep the heading (not for some banks).
    bool KeepHeader() const { return FKeepHeader; }
    // Whether the statement year has been read from the page text.
    bool YearFound() const { return FYearFound; }

private:
    // How the walk over a page goes on after a step: with the next element,
    // with the element at the (possibly advanced) index again, or with the
    // following steps for the same element.
    enum class TNext { NextElement, SameIndex, Continue };

    // Page pass (PDFStatementParser.cpp).
    void StartRun();
    void PagePass(TPage& page);
    TNext ElementStep(TPage& page, int& i);
    void DetectBankAndKind(TPage& page);
    static bool AlignLines(TPage& page);
    void TableAtPageStart(const TPage& page);
    void ReadTables(TParsedStatement& statement);
    void NoteLinesOutsideTables(const TPageList& pages, QList<TDroppedLine>& dropped) const;

    // Repairs of the element at index i (PDFStatementParser.cpp).
    TNext Repair(TPage& page, int i);
    void RepairPeriodOrder(TPage& page, int i);
    void RepairBankForms(TPage& page, int i);
    void JoinDayMonthYear(TPage& page, int i);
    void JoinMonthDay(TPage& page, int i);
    void JoinTrailingMinus(TPage& page, int i);
    void JoinHeadingPairs(TPage& page, int i);
    TNext JoinTransactionDetails(TPage& page, int i);
    void JoinPeriodWords(TPage& page, int i);
    void JoinMonthNumber(TPage& page, int i);

    // One reading of kept pages, with the page progress.
    TParsedStatement ReadOnce(const std::shared_ptr<const TStatementPages>& pages, const TParseSettings& settings,
                              const TParseProgressCallback& onPage);
    // The reading in the date order the first one's dates confirmed, when
    // they confirmed another; `first` otherwise.
    TParsedStatement ReadAgainIfConfirmed(TParsedStatement first, const TParseSettings& settings,
                                          const TParseProgressCallback& onPage);

    // Year and period (PDFStatementParser.cpp).
    void ReadStatementDate();
    TNext RecogniseYear(TPage& page, int i);
    void YearFromDate(TPage& page, int i);
    TNext YearFromText(const TTextElement& h);
    static bool AcceptYear(int year);
    bool TakePeriodAcrossYearEnd(double d1, double d2);
    bool TakeStatementYear(int year);

    // Section and table rules (StatementSections.cpp).
    TNext SectionAndTableRules(TPage& page, int& i);
    void ContinueOnPage(const TPage& page, int i);
    void YearInDateColumn(const TTextElement& h);
    void NewHeadingInTable(const TPage& page, int i);
    bool IsSectionCandidate(const TPage& page, int i) const;
    // A section-title candidate: its text, and whether the element after it
    // is text or on a lower row (a title, not a summary line with figures).
    struct TSectionTitle {
        QString Text;
        bool TextLikeSuccessor;
    };
    TNext SectionTitle(TPage& page, int i);
    bool TotalsTitle(const TSectionTitle& t);
    void SplitAtGap(const TTextElement& h);
    bool NonTransactionTitle(const TSectionTitle& t);
    bool StatementInfoTitle(const TSectionTitle& t);
    bool ActivityTitle(const TPage& page, const TSectionTitle& t);
    bool TransfersTitle(const TSectionTitle& t);
    bool WithdrawalsTitle(const TSectionTitle& t);
    bool SummaryTitle(const TSectionTitle& t);
    bool ChecksTitle(TPage& page, int i, const TSectionTitle& t);
    bool DepositsTitle(const TSectionTitle& t);
    void OrdinaryFlush(const QString& title, bool dropHeading);
    void AbsorbTitleLine(TPage& page, int i);
    TNext LineUnderHeading(TPage& page, int& i);
    TNext WithoutHeading(TPage& page, int& i);

    // Heading detection (HeaderDetection.cpp).
    struct THeadingScan {
        TTextElement* First;
        int Resume;           // index after the last title taken
        int RightLimit = 0;   // titles start left of it (0: no limit)
    };
    enum class TScanStep { Next, Again, End };
    TScanStep ScanHeadingElement(TPage& page, int a, THeadingScan& scan);
    bool TakeWideScriptTail(TPage& page, int a);
    void RenameBankHeadingWords(TPage& page, int a);
    void JoinWrappedTitle(TPage& page, int a);
    void TakeHeadingWord(TTextElement& E, int a);
    bool HeadingUsable(const TTextElement* lastLooked);
    void FinishHeading();
    bool JoinHeadingWords(TPage& page, int a);
    void StackedWordsAbove(const TPage& page, int ifirst, TTextElement*& lastLooked);
    void RepairHeader();
    void RenameHeader();
    void RememberDebitCreditColumns();

    // Removes the element at index from the page; lines and headers may still
    // refer to it, so it lives on in the pool until the run's end.
    void RemoveElement(TPage& page, int index);
    // h's text becomes h, a space, the text of the element at index; h reaches
    // to that element's right edge; that element is removed.
    void JoinNext(TPage& page, int i, int index);

    // Throws EReadCancelled once the reading was cancelled.
    void StopIfCancelled() const;

    IPasswordPrompt* FPasswordPrompt = nullptr;
    const std::atomic<bool>* FCancel = nullptr;
    // Declared before the tables: they refer to the pool and must go first.
    std::unique_ptr<TElementPool> FPool;
    std::vector<std::unique_ptr<TCompleteTable>> FCompleteTables;
    TCompleteTable* FCurrentTable = nullptr;
    bool FKeepHeader = true;
    bool FYearFromStatement = false;
    const TPageList* FPages = nullptr;   // the pages of the run, while it runs
    TTableReader::TYearWindow FYearWindow;
    TStatementDate FStatementDate;
    bool FYearFound = false;
};
