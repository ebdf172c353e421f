#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text encodings a QIF file is saved in.
enum class TQIFEncoding {
    Western,      // Windows-1252
    Hebrew,       // Windows-1255
    Japanese,     // Windows-932 (Shift-JIS)
    UTF8WithBOM,  // always used for YNAB
};

// The encoding for the user's option ("Western", "Hebrew", "Japanese"; any
// other text is Western) and target: the YNAB target is always UTF-8 with a
// byte-order mark.
TQIFEncoding QIFEncodingFor(const QString& encodingOption, quint8 qifTarget);

// The lines, each ended with CR LF, in the encoding. A character the code page
// cannot hold is written as the letter it is made from when the code page
// holds that ("ł" and "ą" as "l" and "a" in Western), otherwise as "?"; the
// caller tells the user (CharactersNotHeld).
QByteArray EncodeQIFLines(const QStringList& lines, TQIFEncoding encoding);

// The characters of `text` the encoding cannot hold, each once, in the order
// they first appear; empty for UTF-8 and for text it holds.
QString CharactersNotHeld(const QString& text, TQIFEncoding encoding);

// The name of the encoding for the user: "Western", "Hebrew", "Japanese", "UTF-8".
QString EncodingName(TQIFEncoding encoding);
