#include "RecognitionState.h"

#include "Clock.h"
#include "FormatSettings.h"

namespace RecognitionStateDetail {

constinit thread_local TRecognitionState* CurrentState = nullptr;

TRecognitionState& ThreadState()
{
    thread_local TRecognitionState own;
    CurrentState = &own;
    return own;
}

}  // namespace RecognitionStateDetail

const QStringList& TDateState::Orders()
{
    static const QStringList orders{QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")};
    return orders;
}

int TDateState::OrderIndex(QStringView format)
{
    if (format.isEmpty())
        return -1;
    const QChar first = format.at(0).toLower();
    const QStringList& orders = Orders();
    for (int i = 0; i < orders.size(); ++i)
        if (orders.at(i).at(0) == first)
            return i;
    return -1;
}

TDateState TDateState::AtStart()
{
    TDateState dates;
    dates.CurrentYear = TClock::CurrentYear();
    dates.WorkingYear = dates.CurrentYear;
    const QString shortFormat = SystemFormat().ShortDateFormat.trimmed();
    const bool yearFirst = shortFormat.startsWith(u'y', Qt::CaseInsensitive);
    dates.ChoosePreferred(yearFirst ? QStringLiteral("M/D/Y") : shortFormat);
    return dates;
}

void TDateState::ChoosePreferred(const QString& format)
{
    const int index = OrderIndex(format);
    Preferred = Orders().at(index < 0 ? 0 : index);
    PreferredIndex = index < 0 ? 0 : index;
    Confirmed = Preferred;
}

void TDateState::PreferConfirmed()
{
    Preferred = Confirmed;
    PreferredIndex = OrderIndex(QStringView(Confirmed).trimmed());
}

TRecognitionState::TRecognitionState() : Dates(TDateState::AtStart()) {}

TRecognitionScope::TRecognitionScope(TRecognitionState& state)
    : FPrevious(RecognitionStateDetail::CurrentState)
{
    RecognitionStateDetail::CurrentState = &state;
}

TRecognitionScope::~TRecognitionScope() { RecognitionStateDetail::CurrentState = FPrevious; }
