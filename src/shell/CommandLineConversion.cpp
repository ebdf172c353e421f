#include "CommandLineConversion.h"

#include "CommandLine.h"
#include "ConversionSession.h"

#include <QDir>
#include <QFileInfo>

QString TCommandLineReport::Summary() const
{
    if (!Conversion)
        return QStringLiteral("No statement named before the output file");
    if (!Saved)
        return QString();
    const QString output = QDir::toNativeSeparators(QFileInfo(Output).absoluteFilePath());
    if (InputsNamed > 0 && InputsRead == 0)
        return QStringLiteral("No statement could be read; %1 holds no transactions").arg(output);
    QString summary = QStringLiteral("Wrote %1 %2 to %3")
                          .arg(TransactionsWritten)
                          .arg(TransactionsWritten == 1 ? "transaction" : "transactions", output);
    if (InputsRead < InputsNamed)
        summary += QStringLiteral("; %1 of %2 statements could not be read").arg(InputsNamed - InputsRead).arg(InputsNamed);
    return summary;
}

int TCommandLineReport::ExitStatus() const
{
    if (!Conversion)
        return ExitUsage;
    if (!Saved || !Problems.isEmpty())
        return ExitInputOrOutput;
    return TransactionsWritten > 0 ? ExitConverted : ExitNoTransactions;
}

bool TCommandLineConversion::isCommandLineQuiet(const QStringList& args, bool setupMode)
{
    return !setupMode && args.size() >= 2 && QFileInfo(args.last()).suffix().toLower() == "qif";
}

bool TCommandLineConversion::LoadFromCommandLine(const QStringList& args, bool setupMode)
{
    FReport = TCommandLineReport();
    if (setupMode || args.isEmpty())
        return false;
    int first = 0;
    // A profile is a file of the profiles folder: a name that leads elsewhere
    // is not one.
    const QString profile = args.first();
    if (!profile.isEmpty() && !profile.contains('/') && !FSession.ProfilesFolder.isEmpty() &&
        QFileInfo(FSession.ProfilesFolder + profile + ".csvmap").isFile()) {
        FSession.SelectedProfile = profile;
        first = 1;
    }
    int last = args.size() - 1;
    FReport.Conversion = first < last && QFileInfo(args.at(last)).suffix().toLower() == "qif";
    if (FReport.Conversion) {
        FReport.Output = args.at(last);
        --last;
        FSession.ClearListView();
    }
    for (int i = first; i <= last; ++i) {
        const QString& file = args.at(i);
        if (FReport.Conversion)
            ++FReport.InputsNamed;
        if (!QFileInfo(file).isFile()) {
            if (FReport.Conversion)
                FReport.Problems << QStringLiteral("Cannot read %1: no such file").arg(file);
            continue;
        }
        FSession.Options().FileBox = file;
        if (FReport.Conversion)
            ParseForCommandLine(file);
    }
    if (!FReport.Conversion)
        return false;
    FSession.UpdateTransactionsView();
    // Rows are numbered once the list is built.
    for (const TStatementBalanceCheck& check : FSession.BalanceChecks())
        FReport.BalanceChecks << (FReport.InputsNamed > 1 ? check.File + QStringLiteral(": ") : QString())
                                     + FSession.BalanceSummary(check.Result);
    FReport.TransactionsWritten = FSession.PrepareTransactionList().size();
    FReport.Saved = FSession.SaveQIFFile(FReport.Output);
    if (FReport.Saved && !FSession.SaveNote().isEmpty())
        FReport.Notes << FSession.SaveNote();
    return true;
}

void TCommandLineConversion::ParseForCommandLine(const QString& file)
{
    if (!TConversionSession::IsPdfFileName(file)) {
        FReport.Problems << QStringLiteral("Cannot read %1: only PDF statements are read").arg(file);
        return;
    }
    try {
        if (FSession.ParsePDFFile(file, false) == 0)
            FSession.Toolkit().Inform(QStringLiteral("%1: %2").arg(file, TConversionSession::NoTextDataMessage));
        ++FReport.InputsRead;
    } catch (const std::exception& error) {
        FReport.Problems << QString::fromUtf8(error.what());
    }
}
