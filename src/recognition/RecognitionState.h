#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What date recognition remembers between texts (read and changed through
// TDateHelper).
struct TDateState {
    // The three date orders, in the order they are tried: "m/d/y", "d/m/y", "y/m/d".
    static const QStringList& Orders();
    // The position in Orders() of the order whose first letter is that of
    // `format`, ignoring case; -1 when none is (or `format` is empty).
    static int OrderIndex(QStringView format);

    // As at program start: the clock's year as the user's and the working
    // year, the order of the system's short date format first (month first
    // for a system that writes the year first), dots separate date parts.
    static TDateState AtStart();

    // Preferred := the order whose first letter `format` starts with ("m/d/y"
    // when none does); confirmed := preferred.
    void ChoosePreferred(const QString& format);
    // Preferred := confirmed.
    void PreferConfirmed();

    QString Preferred;
    int PreferredIndex = -1;   // OrderIndex of Preferred, trimmed; kept with it
    QString Confirmed;         // the order an unambiguous date confirmed
    int CurrentYear = 0;       // the user's year
    int WorkingYear = 0;       // given to dates printed without a year
    bool DotIsSeparator = true;

    // The separator list (the system's date separator, "/", "-", "." while
    // dots separate date parts, "'"), built on first use and dropped when the
    // dot flag changes; the separators other than "/" as bits below 128 and
    // as text from 128 on.
    QStringList Separators;
    quint64 SeparatorAscii[2] = {};
    QString SeparatorOther;
};

// Everything recognition remembers while a statement is read: the date state,
// the bank code and statement kind of the statement being parsed, and whether
// the recognisers take their shortcuts.
//
// One state is current on each thread. A statement parse makes one of its own
// (from its settings) current for its run with TRecognitionScope; outside any
// scope each thread has its own, which only recognition called outside a
// parse uses. The static accessors of TDateHelper, TBankRules and Shortcuts
// read and change the current state, so a parse on one thread never sees
// another thread's.
class TRecognitionState {
public:
    // The values at program start: see TDateState::AtStart; no bank, kind
    // unknown, shortcuts on.
    TRecognitionState();

    // The state of the innermost TRecognitionScope of this thread, else the
    // thread's own.
    static TRecognitionState& Current();

    TDateState Dates;
    int BankCode = 0;        // the recognised bank (codes in BankRules.h); 0: none
    int StatementKind = 0;   // 0 unknown, 1 bank account, 2 credit card
    bool ShortcutsEnabled = true;   // see Shortcuts.h
};

// Makes a state current on this thread for the scope's life; the state that
// was current before is current again afterwards. Scopes nest.
class TRecognitionScope {
public:
    explicit TRecognitionScope(TRecognitionState& state);
    ~TRecognitionScope();
    TRecognitionScope(const TRecognitionScope&) = delete;
    TRecognitionScope& operator=(const TRecognitionScope&) = delete;

private:
    TRecognitionState* FPrevious;
};

namespace RecognitionStateDetail {
// The current state of this thread; empty until first asked for, and after
// the outermost scope ends.
extern constinit thread_local TRecognitionState* CurrentState;
// Makes the thread's own state current and returns it.
TRecognitionState& ThreadState();
}  // namespace RecognitionStateDetail

inline TRecognitionState& TRecognitionState::Current()
{
    TRecognitionState* state = RecognitionStateDetail::CurrentState;
    return state ? *state : RecognitionStateDetail::ThreadState();
}
