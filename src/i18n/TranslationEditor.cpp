#include "TranslationEditor.h"

#include "SystemLocales.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <optional>

namespace TranslationEditor {

namespace {

const QString BuiltInFolder = QStringLiteral(":/languages/");
const QString BuiltInPrefix = QStringLiteral("LNG_");

// A line holding "[" is a section header, named from the first "[" to the
// next "]" or the line's end (the rule the translator reads files by).
std::optional<QString> SectionName(const QString& line)
{
    const qsizetype open = line.indexOf('[');
    if (open < 0)
        return std::nullopt;
    const qsizetype close = line.indexOf(']', open + 1);
    return line.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

// The file's sections and texts in file order, without base texts.
QList<TTranslationRow> ReadRows(const QStringList& lines)
{
    QList<TTranslationRow> rows;
    QString section = TLanguageFileContent::DefaultSection;
    for (const QString& line : lines) {
        if (const auto name = SectionName(line)) {
            section = *name;
            rows.append(TTranslationRow{true, section, {}, {}, {}});
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        rows.append(TTranslationRow{false, section, line.left(equals).trimmed(), line.mid(equals + 1).trimmed(), {}});
    }
    return rows;
}

// Section and key, as the translator matches them: the section without
// regard to case.
QString PlaceOf(const TTranslationRow& row) { return row.Section.toLower() + '\n' + row.Key; }

// Where a row of section goes: after the section's last row, or at the end
// (with a header of its own) when the rows have no such section.
qsizetype EndOfSection(QList<TTranslationRow>& rows, const QString& section)
{
    qsizetype end = -1;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).Section.compare(section, Qt::CaseInsensitive) == 0)
            end = i + 1;
    if (end >= 0)
        return end;
    if (section != TLanguageFileContent::DefaultSection) {
        rows.append(TTranslationRow{true, section, {}, {}, {}});
        return rows.size();
    }
    // Lines before the first header: at the very top.
    return 0;
}

QString Writable(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace('\r', ' ').replace('\n', ' ');
    text.replace('[', '(').replace(']', ')');
    return text.trimmed();
}

QLocale LocaleOf(const QString& code)
{
    QString name = code;
    return QLocale(name.replace('-', '_'));
}

}  // namespace

QList<TTranslationRow> BuildRows(const QStringList& languageLines, const QStringList& baseLines)
{
    const QList<TTranslationRow> base = ReadRows(baseLines);
    QList<TTranslationRow> rows = ReadRows(languageLines);
    if (std::none_of(rows.cbegin(), rows.cend(), [](const TTranslationRow& r) { return !r.IsSection; }))
        rows = base;

    QHash<QString, QString> baseTexts;
    for (const TTranslationRow& row : base)
        if (!row.IsSection && !baseTexts.contains(PlaceOf(row)))
            baseTexts.insert(PlaceOf(row), row.Text);
    QSet<QString> present;
    for (TTranslationRow& row : rows) {
        if (row.IsSection)
            continue;
        row.BaseText = baseTexts.value(PlaceOf(row));
        present.insert(PlaceOf(row));
    }
    for (const TTranslationRow& row : base) {
        if (row.IsSection || present.contains(PlaceOf(row)))
            continue;
        present.insert(PlaceOf(row));
        TTranslationRow added = row;
        added.BaseText = row.Text;
        rows.insert(EndOfSection(rows, row.Section), added);
    }
    return rows;
}

QStringList FileLines(const QList<TTranslationRow>& rows)
{
    QStringList lines;
    for (const TTranslationRow& row : rows) {
        if (row.IsSection) {
            if (!lines.isEmpty())
                lines << QString();
            lines << '[' + Writable(row.Section) + ']';
        } else {
            lines << Writable(row.Key) + QStringLiteral(" = ") + Writable(row.Text);
        }
    }
    return lines;
}

QString Save(const QList<TTranslationRow>& rows, const QString& fileName)
{
    QByteArray bytes;
    for (const QString& line : FileLines(rows))
        bytes += line.toUtf8() + "\r\n";
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

QString LanguageCaption(const QString& code)
{
    const QLocale locale = LocaleOf(code);
    const bool withCountry = code.contains('-');
    const TMyLocaleInfo info = TLanguageTranslator::GetMyLocaleInfo(locale, withCountry);
    // A code the locale data does not know is shown as it is.
    if (locale.language() == QLocale::C || info.CountryLanguage.compare(code, Qt::CaseInsensitive) != 0)
        return code;
    return info.Caption;
}

QList<TTranslationLanguage> AvailableTranslations(const TLanguageTranslator& translator)
{
    QStringList codes;
    for (const QString& entry : QDir(BuiltInFolder).entryList(QDir::Files))
        if (entry.startsWith(BuiltInPrefix))
            codes << entry.mid(BuiltInPrefix.size()).toLower().replace('_', '-');
    for (const QString& folder : translator.PathList())
        for (const QString& file : QDir(folder).entryList({QStringLiteral("*.lng")}, QDir::Files))
            codes << file.chopped(4).toLower();

    QList<TTranslationLanguage> languages;
    QSet<QString> seen;
    for (const QString& code : codes) {
        if (seen.contains(code) || !translator.IsTranslationAvailable(code))
            continue;
        seen.insert(code);
        languages.append({code, LanguageCaption(code)});
    }
    std::sort(languages.begin(), languages.end(), [](const auto& a, const auto& b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
    return languages;
}

QList<TTranslationLanguage> AllLanguages()
{
    QList<TTranslationLanguage> languages;
    QSet<QString> seen;
    for (const QLocale& locale : SystemLocales::InstalledLocales()) {
        const TMyLocaleInfo info = TLanguageTranslator::GetMyLocaleInfo(locale, false);
        if (info.Language.isEmpty() || seen.contains(info.Language))
            continue;
        seen.insert(info.Language);
        languages.append({info.Language, info.Caption});
    }
    std::sort(languages.begin(), languages.end(), [](const auto& a, const auto& b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
    return languages;
}

}  // namespace TranslationEditor

TTranslationEditorTexts TTranslationEditorTexts::Current(TLanguageTranslator& translator)
{
    TTranslationEditorTexts texts;
    translator.Translate(texts);
    translator.RemoveForm(texts);
    return texts;
}

void TTranslationEditorTexts::Translate(quint16 iKey, const QString& value)
{
    if (iKey >= Caption && iKey <= SendingFailed && !value.isEmpty())
        FTexts.at(iKey - Caption) = value;
}
