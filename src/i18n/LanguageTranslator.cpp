#include "LanguageTranslator.h"

#include "FileAccess.h"
#include "SystemLocales.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

const QString TLanguageTranslator::NoLanguage = QStringLiteral("default");

namespace {

const QString ResourceFolder = QStringLiteral(":/languages/");
const QString LanguageFileExtension = QStringLiteral(".lng");

// A language code names a file, and it comes from the settings file: only
// letters, digits, "-" and "_" may reach a path.
bool IsSafeCode(const QString& code)
{
    static const QRegularExpression safe(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,32}")));
    return safe.match(code).hasMatch();
}

QString WithTrailingSlash(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

QByteArray ReadResource(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.read(TLanguageFileContent::MaxFileBytes) : QByteArray();
}

// A user's language file: never a FIFO or device (which could block or never
// end), never more than a language file may hold.
QByteArray ReadLanguageFile(const QString& fileName)
{
    const FileAccess::TFileRead read = FileAccess::ReadRegularFile(fileName, TLanguageFileContent::MaxFileBytes);
    if (!read.Ok())
        qWarning("Language file: %s", qPrintable(read.Error));
    return read.Bytes;  // a file too large gives its first part
}

}  // namespace

TLanguageTranslator::TLanguageTranslator(const QString& appName, const TTranslatorLocales& locales)
    : FLocales(locales), FAppName(appName)
{
}

void TLanguageTranslator::SetLanguage(const QString& code)
{
    FLanguage = code;
    // A window may unregister while another is translated: walk a copy and
    // skip the ones that left.
    const QList<ITranslatable*> forms = FTranslatedForms;
    for (ITranslatable* form : forms)
        if (FTranslatedForms.contains(form))
            Translate(*form);
}

void TLanguageTranslator::AddPathInFront(const QString& folder)
{
    const QString path = WithTrailingSlash(folder);
    if (!path.isEmpty() && !FPathList.contains(path))
        FPathList.prepend(path);
}

void TLanguageTranslator::AddPathAtEnd(const QString& folder)
{
    const QString path = WithTrailingSlash(folder);
    if (!path.isEmpty() && !FPathList.contains(path))
        FPathList.append(path);
}

bool TLanguageTranslator::Translate(ITranslatable& O)
{
    if (const auto lines = GetTranslateStrings(O.GetTranslateSectionName())) {
        for (const QString& line : *lines) {
            const TLanguageText text = TLanguageText::FromLine(line);
            O.Translate(text.Key, text.Value);
        }
    }
    O.PostTranslate();
    if (!FTranslatedForms.contains(&O))
        FTranslatedForms.append(&O);
    return true;
}

void TLanguageTranslator::RemoveForm(ITranslatable& O) { FTranslatedForms.removeAll(&O); }

QByteArray TLanguageTranslator::LanguageBytes(const QString& code) const
{
    switch (GetTranslationType(code)) {
    case TTranlationLanguageFileType::tlftFile: return ReadLanguageFile(GetFileName(code));
    case TTranlationLanguageFileType::tlftResource:
        return ReadResource(ResourceFolder + GetResourceLanguageFileName(code));
    case TTranlationLanguageFileType::tlftNotAvailable: break;
    }
    return QByteArray();
}

TLanguageTranslator::TLoadedLanguage TLanguageTranslator::CurrentSource() const
{
    TLoadedLanguage source;
    source.Language = FLanguage;
    if (GetTranslationType() == TTranlationLanguageFileType::tlftFile) {
        source.FileName = GetFileName(FLanguage);
        const QFileInfo file(source.FileName);
        source.Modified = file.lastModified();
        source.Size = file.size();
    }
    return source;
}

void TLanguageTranslator::LoadLanguageFile()
{
    // What was read is known before the reading: a file changed meanwhile is read again next time.
    TLoadedLanguage source = CurrentSource();
    FLanguageFileContent = TLanguageFileContent::Parse(LanguageBytes(FLanguage));
    FLoaded = std::move(source);
    ++FLoads;
}

bool TLanguageTranslator::GetLanguageFile(const QString& code, QStringList& list) const
{
    list = TLanguageFileContent::SplitLines(LanguageBytes(code));
    return !list.isEmpty();
}

bool TLanguageTranslator::IsTranslationAvailable(const QString& code) const
{
    return GetTranslationType(code) != TTranlationLanguageFileType::tlftNotAvailable;
}

TTranlationLanguageFileType TLanguageTranslator::GetTranslationType(const QString& code) const
{
    const QString language = code.isEmpty() ? FLanguage : code;
    if (!IsSafeCode(language))
        return TTranlationLanguageFileType::tlftNotAvailable;
    if (QFileInfo(GetFileName(language)).isFile())
        return TTranlationLanguageFileType::tlftFile;
    if (IsResourceLanguageFileAvailable(language))
        return TTranlationLanguageFileType::tlftResource;
    return TTranlationLanguageFileType::tlftNotAvailable;
}

QString TLanguageTranslator::GetFileName(const QString& code, const QString& path) const
{
    if (!IsSafeCode(code))
        return QString();
    // Language files are named with the code in lower case.
    const QString fileName = code.toLower() + LanguageFileExtension;
    if (!path.isEmpty())
        return WithTrailingSlash(path) + fileName;
    for (const QString& folder : FPathList)
        if (QFileInfo(folder + fileName).isFile())
            return folder + fileName;
    return FPathList.isEmpty() ? QString() : FPathList.constLast() + fileName;
}

QString TLanguageTranslator::GetResourceLanguageName(const QString& code)
{
    return code.toUpper().replace('-', '_');
}

QString TLanguageTranslator::GetResourceLanguageFileName(const QString& code)
{
    return QStringLiteral("LNG_") + GetResourceLanguageName(code);
}

bool TLanguageTranslator::IsResourceLanguageFileAvailable(const QString& code)
{
    return IsSafeCode(code) && QFileInfo::exists(ResourceFolder + GetResourceLanguageFileName(code));
}

std::optional<QStringList> TLanguageTranslator::GetTranslateStrings(const QString& sectionName)
{
    if (!FLoaded || !(*FLoaded == CurrentSource()))
        LoadLanguageFile();
    if (const QStringList* lines = FLanguageFileContent.Section(sectionName))
        return *lines;
    if (const QStringList* lines = FLanguageFileContent.Section(TLanguageFileContent::DefaultSection))
        return *lines;
    return std::nullopt;
}

QString TLanguageTranslator::GetLanguageForLocale(const QLocale& locale, bool addCountry)
{
    QString code = QLocale::languageToCode(locale.language()).toLower();
    if (addCountry)
        code += '-' + QLocale::territoryToCode(locale.territory()).toLower();
    return code;
}

QString TLanguageTranslator::GetDefaultLanguage() const { return GetLanguageForLocale(FLocales.Current, true); }

QString TLanguageTranslator::GetDefaultCountry() const
{
    return QLocale::territoryToCode(FLocales.Current.territory()).toLower();
}

QLocale TLanguageTranslator::GetInstallerLocale() const { return FLocales.Installer.value_or(FLocales.Current); }

QString TLanguageTranslator::GetDefaultAvailableLanguage() const
{
    for (const QLocale& locale : {GetInstallerLocale(), FLocales.Current}) {
        for (const bool withCountry : {true, false}) {
            const QString code = GetLanguageForLocale(locale, withCountry);
            if (IsTranslationAvailable(code))
                return code;
        }
    }
    return NoLanguage;
}

TMyLocaleInfo TLanguageTranslator::GetMyLocaleInfo(const QLocale& locale, bool captionCountry)
{
    TMyLocaleInfo info;
    info.Locale = locale;
    info.Language = GetLanguageForLocale(locale, false);
    info.Country = QLocale::territoryToCode(locale.territory()).toLower();
    const QString languageName = SystemLocales::NativeLanguageName(locale);
    const QString nativeLanguage = languageName.isEmpty() ? info.Language : languageName;
    if (captionCountry) {
        const QString countryName = SystemLocales::NativeCountryName(locale);
        info.CountryLanguage = info.Language + '-' + info.Country;
        info.Caption = QStringLiteral("%1 - %2 ( %3 )")
                           .arg(info.Language, nativeLanguage, countryName.isEmpty() ? info.Country : countryName);
    } else {
        info.CountryLanguage = info.Language;
        info.Caption = QStringLiteral("%1 - %2").arg(info.Language, nativeLanguage);
    }
    return info;
}

QString TLanguageTranslator::GetPathToWrite() const { return FPathList.isEmpty() ? QString() : FPathList.constFirst(); }

TTranslatableRegistration::TTranslatableRegistration(TLanguageTranslator& translator, ITranslatable& form)
    : FTranslator(translator), FForm(form)
{
    FTranslator.Translate(FForm);
}

TTranslatableRegistration::~TTranslatableRegistration() { FTranslator.RemoveForm(FForm); }

namespace {

QString& AppNameForTranslator()
{
    static QString name;
    return name;
}

std::unique_ptr<TLanguageTranslator>& TranslatorSlot()
{
    static std::unique_ptr<TLanguageTranslator> translator;
    return translator;
}

}  // namespace

void SetTranslatorAppName(const QString& appName)
{
    AppNameForTranslator() = appName;
    if (TranslatorSlot())
        TranslatorSlot()->SetAppName(appName);
}

TLanguageTranslator& Translator()
{
    auto& slot = TranslatorSlot();
    if (!slot) {
        const QString& appName = AppNameForTranslator();
        slot = std::make_unique<TLanguageTranslator>(
            appName, TTranslatorLocales{SystemLocales::UserLocale(), SystemLocales::InstallerLocale(appName)});
        if (QCoreApplication::instance())
            slot->AddPathAtEnd(QCoreApplication::applicationDirPath());
        slot->SetLanguage(slot->GetDefaultAvailableLanguage());
    }
    return *slot;
}

TLanguageTranslator& TranslatorWithPath(const QString& folder)
{
    TLanguageTranslator& translator = Translator();
    translator.AddPathInFront(folder);
    return translator;
}

void ResetTranslatorForTests()
{
    TranslatorSlot().reset();
    AppNameForTranslator().clear();
}
