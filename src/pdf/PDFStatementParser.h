#pragma once

#include "BalanceCheck.h"
#include "CompleteTable.h"
#include "PDFElements.h"
#include "ParseProgress.h"
#include "ParsedTransaction.h"
#include "RecognitionState.h"
#include "TablePass.h"

#include <QList>
#include <QString>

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

// Turns one PDF statement into transactions. One parser object per file.
//
// The run walks every page from top to bottom (the page pass): it repairs
// split texts, recognises the bank, the statement kind and the statement year,
// finds section titles and table headings and collects table lines into
// tables. Then the table pass turns the lines of every table into
// transactions. The bank code and statement kind (TBankRules) and the date
// settings (TDateHelper) belong to the recognition state current on the
// thread: Parse makes one of its own current for the run.
class TPDFStatementParser {
public:
    TPDFStatementParser();
    ~TPDFStatementParser();
    TPDFStatementParser(const TPDFStatementParser&) = delete;
    TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

    // Appends the recognised transactions to `transactions`, which then owns
    // them; all of them belong to the statement's account (HandOver). Errors
    // while reading the file propagate as exceptions; the pages,
    // the tables and the elements made during the run are freed on every path.
    // When an unambiguous date contradicts the preferred date order, the file
    // is read a second time under the order the dates confirmed, and only the
    // second reading counts. The run starts from the date settings of the
    // recognition state current on the calling thread (the user's year, the
    // preferred order, the working year) and hands the dates' outcome back to
    // it; the bank code and statement kind stay with the parser.
    bool Parse(const QString& filename, QList<TParsedTransaction*>& transactions,
               const TPDFParserCallback& Callback);

    // The recognition state of the last Parse: the bank code and statement
    // kind it found, and its dates' outcome.
    const TRecognitionState& RecognitionState() const { return FState; }

    // Asked for the password of an encrypted statement (none: not asked).
    void SetPasswordPrompt(IPasswordPrompt* prompt) { FPasswordPrompt = prompt; }

    // Whether rows printed without a year are dated by the statement's own
    // date (for a user who chose no year): the run reads the statement's
    // closing or period date (TStatementDate), takes its year as the working
    // year and puts such rows in the twelve months up to the end of its
    // period, or up to shortly after a date printed alone; without any date
    // printed, in the twelve months up to today. Off (the default): the
    // user's year, which only the statement periods the run reads anyway may
    // replace.
    void SetYearFromStatement(bool fromStatement) { FYearFromStatement = fromStatement; }
    // What the statement of the last run prints about its balances, for the
    // balance check: the lines of its tables with a balance column, its
    // opening and closing balances, and its transactions.
    const TStatementBalances& Balances() const { return FBalances; }

    // The page pass over `pages` (which it changes: joins, splits, sorting),
    // then the table pass; appends the transactions found, which belong to no
    // account yet (Parse hands them over in the statement's account). Works
    // on the recognition state current on the thread. The tables stay with the parser
    // until the next run or FreeRun; they refer to the pages' elements, so the
    // pages must outlive them.
    void Run(TPageList& pages, QList<TParsedTransaction*>& transactions);
    // Frees the tables and the elements made during the run.
    void FreeRun();
    // Puts the transactions found into the statement's account and appends
    // them to `transactions`.
    static void HandOver(const QList<TParsedTransaction*>& found, QList<TParsedTransaction*>& transactions);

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
    // Whether the last run switched to the date order its dates confirmed.
    bool Rescanned() const { return FRescanned; }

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
    void ReadTables(QList<TParsedTransaction*>& transactions);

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

    IPasswordPrompt* FPasswordPrompt = nullptr;
    TRecognitionState FState;
    // Declared before the tables: they refer to the pool and must go first.
    std::unique_ptr<TElementPool> FPool;
    std::vector<std::unique_ptr<TCompleteTable>> FCompleteTables;
    TCompleteTable* FCurrentTable = nullptr;
    bool FKeepHeader = true;
    bool FYearFromStatement = false;
    const TPageList* FPages = nullptr;   // the pages of the run, while it runs
    TTableReader::TYearWindow FYearWindow;
    TStatementBalances FBalances;
    bool FYearFound = false;
    bool FRescanned = false;
};
