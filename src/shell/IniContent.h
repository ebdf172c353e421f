#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

// The text of an INI file in the Windows format, held line by line so that
// lines this program does not understand are written back as they were:
// "[section]" header lines and "key=value" lines, section and key names
// compared without regard to case, values kept exactly as written.
class TIniContent {
public:
    // A line longer than this is not a settings line but damage: it is
    // skipped (and the file counts as damaged).
    static constexpr qsizetype MaxLineLength = 32 * 1024;

    // Windows profile rules: a line starting with "[" is a section header (the
    // name runs to "]", or to the line end when there is none); a line with
    // "=" is key=value, both trimmed; everything else (comments, blank lines,
    // notes) is kept as it stands. Lines that are not text (control
    // characters, bytes that are not UTF-8, too long) are skipped; the content
    // then counts as damaged. A byte-order mark (UTF-8 or UTF-16) and CR LF
    // line ends are accepted.
    static TIniContent Parse(const QByteArray& bytes);

    // UTF-8 without a byte-order mark, LF line ends.
    QByteArray Serialize() const;

    bool Damaged() const { return FDamaged; }
    void SetDamaged(bool damaged) { FDamaged = damaged; }

    // A value as SetValue stores it.
    static QString StoredForm(const QString& value);

    // The value of section/key; the first of several sections or keys of one
    // name is the one that counts. Null when there is none.
    const QString* FindValue(const QString& section, const QString& key) const;
    bool HasSection(const QString& name) const { return FindSection(name) != nullptr; }
    // The values of a section's keys, each key in lower case once (the first
    // wins), gathered in one pass.
    QHash<QString, QString> SectionValues(const QString& section) const;

    // Sets section/key (a new key goes after the section's last non-blank
    // line, a new section at the end). Line breaks in value are stored as
    // blanks: they would start new lines and could forge keys.
    void SetValue(const QString& section, const QString& key, const QString& value);
    // Whether something was removed.
    bool RemoveValue(const QString& section, const QString& key);
    bool RemoveSection(const QString& name);

private:
    struct TLine {
        QString Text;  // the line as read or written
        QString Key;   // empty for headers, comments and blank lines
        QString Value;
    };
    struct TSection {
        QString Name;  // empty for the lines before the first header
        std::vector<TLine> Lines;
    };

    const TSection* FindSection(const QString& name) const;
    TSection* FindSection(const QString& name);

    std::vector<TSection> FSections{TSection{}};
    bool FDamaged = false;
};
