#include "SessionSettings.h"

#include "ConversionSession.h"
#include "DateSerial.h"
#include "LanguageTranslator.h"
#include "QIFParser.h"
#include "Storage.h"

#include <QDir>
#include <QFileInfo>

const QString TSessionSettings::AutoProfile = QStringLiteral("[auto]");

namespace {

const QString ProfileExtension = QStringLiteral("csvmap");

// The entry of `offered` equal to the stored text, or the fallback.
QString OfferedOrDefault(const QString& stored, const QStringList& offered, const QString& fallback)
{
    return offered.contains(stored) ? stored : fallback;
}

// A stored pattern, unless it is empty: an empty pattern would write empty dates or amounts.
QString PatternOrDefault(const TStorage& storage, const QString& key, const QString& fallback)
{
    const QString stored = storage.ReadString(key, fallback);
    return stored.trimmed().isEmpty() ? fallback : stored;
}

int TargetPosition(const QString& name)
{
    const qsizetype position = TQIFParser::FillQIFTargets().indexOf(name);
    if (position >= 0)
        return static_cast<int>(position);
    // Names typed by hand into the file may differ in case.
    const QStringList& targets = TQIFParser::FillQIFTargets();
    for (qsizetype i = 0; i < targets.size(); ++i)
        if (targets.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return 0;
}

// The folder and name of a stored path, when it names an existing file.
bool SplitExistingFile(const QString& path, QString& folder, QString& fileName)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    folder = file.absolutePath() + '/';
    fileName = file.fileName();
    return true;
}

}  // namespace

bool TSessionSettings::MarkInstalled(const QDate& today)
{
    if (!FStorage.ReadString("installed", QString()).isEmpty())
        return false;
    FStorage.WriteString("installed", QString::number(static_cast<qint64>(DateSerial::FromDate(today))));
    return true;
}

void TSessionSettings::RestoreLanguage(TLanguageTranslator& translator)
{
    const QString language = FStorage.ReadString("language", translator.Language());
    if (language != translator.Language())
        translator.SetLanguage(language);
}

void TSessionSettings::StoreLanguage(const QString& code) { FStorage.WriteString("language", code); }

TRestoredState TSessionSettings::RestoreOptions(TSessionOptions& options, const QString& profilesFolder)
{
    TRestoredState state;
    SplitExistingFile(FStorage.ReadString("loadpath", QString()), state.OpenDialogFolder, state.OpenDialogFileName);
    SplitExistingFile(FStorage.ReadString("savepath", QString()), state.SaveDialogFolder, state.SaveDialogFileName);
    FNoBodyDetection = FStorage.ReadBoolean("nobodydetection", false);
    FCreditCardDetection = FStorage.ReadBoolean("creditcarddetection", true);
    options.InputDateFormat = OfferedOrDefault(FStorage.ReadString("inputdateformat", QString()),
                                               TSessionOptions::InputDateFormats,
                                               TSessionOptions::InputDateFormats.constFirst());
    if (FStorage.ValueStored("DateFormatList")) {
        QStringList offered;
        FStorage.ReadStringList("DateFormatList", offered);
        if (!offered.isEmpty())
            options.QIFDateFormatList = offered;
    }
    options.QIFDateFormat = PatternOrDefault(FStorage, "DateFormat", QStringLiteral("MM/DD'YYYY"));
    options.Target = TargetPosition(FStorage.ReadString("FileTarget", QString()));
    options.AccountName = FStorage.ReadString("DefaultAccountName", QStringLiteral("Checking"));
    options.AccountType = FStorage.ReadString("DefaultAccountType", QStringLiteral("Bank"));
    options.MarkAllCleared = FStorage.ReadBoolean("MarkAllCleared", true);
    options.Encoding = OfferedOrDefault(FStorage.ReadString("encoding", QString()), TSessionOptions::Encodings,
                                        TSessionOptions::Encodings.constFirst());
    options.OpenAfterSave = FStorage.ReadBoolean("OpenAfterSave", false);
    // The amount and shares patterns the user chose come back too (the offered
    // lists stay the built-in ones).
    options.AmountFormat = PatternOrDefault(FStorage, "CurrencyFormat", QStringLiteral("0.00"));
    options.SharesFormat = PatternOrDefault(FStorage, "SharesFormat", QStringLiteral("0.000000"));

    state.Profiles = ReadProfileList(profilesFolder);
    const QString profile = FStorage.ReadString("CurrentProfile", QString());
    const qsizetype position = state.Profiles.indexOf(profile);
    if (position >= 1 && QFileInfo::exists(profilesFolder + profile + '.' + ProfileExtension))
        state.SelectedProfile = profile;
    return state;
}

TWindowState TSessionSettings::RestoreWindow(const TWindowState& current) const
{
    TWindowState window;
    const int top = FStorage.ReadInteger("formtop", current.Bounds.top());
    const int left = FStorage.ReadInteger("formleft", current.Bounds.left());
    int width = FStorage.ReadInteger("formwidth", current.Bounds.width());
    int height = FStorage.ReadInteger("formheight", current.Bounds.height());
    if (width < 1 || height < 1) {
        width = current.Bounds.width();
        height = current.Bounds.height();
    }
    window.Bounds = QRect(left, top, width, height);
    window.Maximized = FStorage.ReadBoolean("Maximized", current.Maximized);
    return window;
}

void TSessionSettings::StoreAtClose(const TSessionOptions& options, const TClosingState& closing)
{
    FStorage.WriteTogether([&] { StoreValues(options, closing); });
}

void TSessionSettings::StoreValues(const TSessionOptions& options, const TClosingState& closing)
{
    TStorage& s = FStorage;
    s.WriteString("inputdateformat", options.InputDateFormat);
    if (!options.FileBox.trimmed().isEmpty())
        s.WriteString("loadpath", options.FileBox.trimmed());
    if (!closing.LastSavedPath.isEmpty())
        s.WriteString("savepath", closing.LastSavedPath);
    s.WriteBoolean("OpenAfterSave", options.OpenAfterSave);
    s.WriteString("DefaultAccountName", options.AccountName);
    s.WriteString("DefaultAccountType", options.AccountType);
    s.WriteStringList("DateFormatList", options.QIFDateFormatList);
    s.WriteString("DateFormat", options.QIFDateFormat);
    s.WriteBoolean("MarkAllCleared", options.MarkAllCleared);
    s.WriteString("FileTarget", TQIFParser::FillQIFTargets().value(options.Target));
    s.WriteString("encoding", options.Encoding);
    s.WriteInteger("formtop", closing.Window.Bounds.top());
    s.WriteInteger("formleft", closing.Window.Bounds.left());
    s.WriteInteger("formwidth", closing.Window.Bounds.width());
    s.WriteInteger("formheight", closing.Window.Bounds.height());
    s.WriteBoolean("Maximized", closing.Window.Maximized);
    if (closing.SelectedProfile.isEmpty() || closing.SelectedProfile == AutoProfile)
        s.DeleteValue("CurrentProfile");
    else
        s.WriteString("CurrentProfile", closing.SelectedProfile);
    s.WriteStringList("CurrencyFormatList", TSessionOptions::AmountFormats);
    s.WriteString("CurrencyFormat", options.AmountFormat);
    s.WriteStringList("SharesFormatList", TSessionOptions::SharesFormats);
    s.WriteString("SharesFormat", options.SharesFormat);
    s.WriteBoolean("nobodydetection", FNoBodyDetection);
    s.WriteBoolean("creditcarddetection", FCreditCardDetection);
}

QStringList TSessionSettings::ReadProfileList(const QString& profilesFolder)
{
    QStringList profiles{AutoProfile};
    if (profilesFolder.isEmpty())
        return profiles;
    const QFileInfoList files = QDir(profilesFolder).entryInfoList({"*." + ProfileExtension}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files)
        profiles.append(file.completeBaseName());
    return profiles;
}
