#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>


// One text line of a language file: "key = value", the key a number (0 when it
// is not one), both sides trimmed. A line without "=" has key 0 and no value.
struct TLanguageText {
    quint16 Key = 0;
    QString Value;

    static TLanguageText FromLine(const QString& line);
};

// A language file parsed into sections. Lines before the first section header
// belong to the section "---default---", which a window whose own section is
// missing gets instead.
class TLanguageFileContent {
public:
    static const QString DefaultSection;
    // A language file larger than this is damage: only its first part is read.
    static constexpr qint64 MaxFileBytes = 2 * 1024 * 1024;
    // A line longer than this is cut there (the longest shipped text is a few
    // hundred characters; a huge one would only freeze the window's layout).
    static constexpr qsizetype MaxLineLength = 2000;

    // The lines of a language file: UTF-8 (a byte-order mark is skipped), CR LF
    // or LF line ends, each cut to MaxLineLength (with a warning). Bytes that
    // are not UTF-8 become replacement characters, so a damaged or cut file
    // gives what could be read.
    static QStringList SplitLines(const QByteArray& bytes);

    // A line holding "[" anywhere is a section header: the name runs from the
    // first "[" to the next "]" (or the line end). Other non-empty lines belong
    // to the current section; a section is made at its first text line.
    static TLanguageFileContent Parse(const QStringList& lines);
    static TLanguageFileContent Parse(const QByteArray& bytes) { return Parse(SplitLines(bytes)); }

    // The section's lines, or nullptr; names are compared without regard to case.
    const QStringList* Section(const QString& name) const;
    bool IsEmpty() const { return FSections.empty(); }

private:
    QStringList& LinesOf(const QString& name);

    // Sections by their name in lower case, found in one step however many
    // there are.
    QHash<QString, QStringList> FSections;
};
