#include "CommandLine.h"

#include "Clock.h"
#include "ConversionSession.h"
#include "QIFParser.h"

namespace {

// A target by its number in the list (0 to 11) or by its name, ignoring case.
std::optional<int> TargetFromText(const QString& text)
{
    const QStringList& targets = TQIFParser::FillQIFTargets();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return number >= 0 && number < targets.size() ? std::optional<int>(number) : std::nullopt;
    for (int i = 0; i < targets.size(); ++i)
        if (targets.at(i).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

std::optional<QString> OneOf(const QString& text, const QStringList& allowed)
{
    for (const QString& value : allowed)
        if (value.compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

// Options that take a value, as "--name value" or "--name=value".
const QStringList kValueOptions = {"--target", "--input-date-format", "--year", "--account-name",
                                   "--account-type", "--encoding", "--qif-date-format", "--amount-format",
                                   "--password-file"};

}  // namespace

TCommandLine TCommandLine::Parse(const QStringList& args)
{
    TCommandLine cl;
    bool onlyPositional = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (onlyPositional || !arg.startsWith("--")) {
            cl.Arguments << arg;
            continue;
        }
        if (arg == "--") {
            onlyPositional = true;
            continue;
        }
        QString name = arg, value;
        const int equals = arg.indexOf('=');
        if (equals > 0) {
            name = arg.left(equals);
            value = arg.mid(equals + 1);
        }
        if (name == "--help" || name == "--version" || name == "--trace" || name == "--check-for-updates") {
            if (equals > 0)
                cl.Error = QStringLiteral("%1 takes no value").arg(name);
            (name == "--help"      ? cl.Help
             : name == "--version" ? cl.Version
             : name == "--trace"   ? cl.Trace
                                   : cl.CheckForUpdates) = true;
            continue;
        }
        if (!kValueOptions.contains(name)) {
            cl.Error = QStringLiteral("Unknown option %1").arg(name);
            continue;
        }
        if (equals < 0) {
            if (i + 1 >= args.size()) {
                cl.Error = QStringLiteral("%1 needs a value").arg(name);
                continue;
            }
            value = args.at(++i);
        }
        if (name == "--target") {
            cl.Target = TargetFromText(value);
            if (!cl.Target)
                cl.Error = QStringLiteral("Unknown target \"%1\" (see --help)").arg(value);
        } else if (name == "--input-date-format") {
            cl.InputDateFormat = OneOf(value, TSessionOptions::InputDateFormats);
            if (!cl.InputDateFormat)
                cl.Error = QStringLiteral("The input date format is one of M/D/Y, D/M/Y, Y/M/D");
        } else if (name == "--year") {
            bool ok = false;
            const int year = value.toInt(&ok);
            const int latest = TClock::CurrentYear() + 100;
            if (ok && year >= 1900 && year <= latest)
                cl.Year = year;
            else
                cl.Error = QStringLiteral("The year is a number from 1900 to %1").arg(latest);
        } else if (name == "--account-name") {
            cl.AccountName = value;
        } else if (name == "--account-type") {
            cl.AccountType = value;
        } else if (name == "--encoding") {
            cl.Encoding = OneOf(value, TSessionOptions::Encodings);
            if (!cl.Encoding)
                cl.Error = QStringLiteral("The encoding is one of Western, Japanese, Hebrew");
        } else if (name == "--qif-date-format") {
            cl.QIFDateFormat = value;
        } else if (name == "--amount-format") {
            cl.AmountFormat = value;
        } else if (name == "--password-file") {
            cl.PasswordFile = value;
        }
    }
    return cl;
}

void TCommandLine::ApplyTo(TConversionSession& session) const
{
    TSessionOptions& options = session.Options();
    if (InputDateFormat)
        options.InputDateFormat = *InputDateFormat;
    if (AccountName)
        options.AccountName = *AccountName;
    if (AccountType)
        options.AccountType = *AccountType;
    if (Encoding)
        options.Encoding = *Encoding;
    if (AmountFormat)
        options.AmountFormat = *AmountFormat;
    if (Target)
        session.TargetChanged(*Target);
    if (QIFDateFormat)
        options.QIFDateFormat = *QIFDateFormat;
    if (Year)
        session.YearChanged(*Year);
}

QString TCommandLine::HelpText()
{
    QString targets;
    const QStringList& names = TQIFParser::FillQIFTargets();
    for (int i = 0; i < names.size(); ++i)
        targets += QStringLiteral("      %1  %2\n").arg(i, 2).arg(names.at(i));
    return QStringLiteral(
               "Usage: tarnwick [options] [profile] statement.pdf ... output.qif\n"
               "\n"
               "Converts bank and credit-card statement PDFs into one QIF file without opening a window.\n"
               "Several statements are gathered into one file, in the order given. The last argument\n"
               "names the QIF file to write and must end in .qif.\n"
               "\n"
               "Options (they override the stored options for this run only):\n"
               "  --target NAME|NUMBER       the program that imports the file:\n"
               "%1"
               "  --input-date-format ORDER  how the statement writes dates: M/D/Y, D/M/Y or Y/M/D\n"
               "  --year YEAR                the year of dates printed without one\n"
               "  --account-name NAME        account name written in the file\n"
               "  --account-type TYPE        Bank, Cash, CCard or Invst\n"
               "  --encoding NAME            Western, Japanese or Hebrew (YNAB files are always UTF-8)\n"
               "  --qif-date-format PATTERN  date pattern for YNAB and MS Money targets, e.g. DD/MM/YYYY\n"
               "  --amount-format PATTERN    number pattern of amounts, e.g. 0.00;-0.00\n"
               "  --password-file FILE       read the password of an encrypted statement from FILE\n"
               "  --trace                    write a diagnostic trace of the recognition to standard error\n"
               "  --help                     show this help\n"
               "  --version                  show the version\n"
               "  --check-for-updates        say whether a newer version exists, and what it brings;\n"
               "                             nothing is downloaded or changed\n"
               "\n"
               "Exit status:\n"
               "   0  the QIF file was written with at least one transaction\n"
               "   2  an input could not be read, or the output could not be written\n"
               "   3  the QIF file was written, but no transaction was found\n"
               "  64  usage error\n"
               "With --check-for-updates: 0 up to date, 10 a newer version exists, 2 the check failed.\n")
        .arg(targets);
}
