#pragma once

#include "LanguageTranslator.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// One row of the translation editor's grid: a section line, which is shown
// but not edited, or a text of the language being edited with the base
// language's text of the same section and key as its description.
struct TTranslationRow {
    bool IsSection = false;
    QString Section;   // the section's name; also on the section's text rows
    QString Key;       // the key as written ("10003"); empty on section rows
    QString Text;      // the text being edited
    QString BaseText;  // the base language's text of the key; empty when it has none

    bool operator==(const TTranslationRow&) const = default;
};

// A language the editor offers: its code and its caption in the pickers.
struct TTranslationLanguage {
    QString Code;     // "de", "en-ca"
    QString Caption;  // "de - Deutsch", "en - English ( Canada )"

    bool operator==(const TTranslationLanguage&) const = default;
};

// What the translation editor does apart from its window: the grid's rows
// from a language file and its base language, and the file written back.
namespace TranslationEditor {

// The grid of a language: the lines of its file, or the base language's when
// the file has none; every text shows the base language's text of its
// section and key. Keys the base language has and the file lacks (the
// program has grown since the translation was made) are added at the end of
// their section with the base text, so that every text of the program can be
// translated and none reads empty. Lines without "=" carry no text and are
// left out.
QList<TTranslationRow> BuildRows(const QStringList& languageLines, const QStringList& baseLines);

// The rows as language-file lines: "[section]" and "key = text", a blank
// line before each section but the first. A text cannot hold a line break or
// a bracket (a bracket would make its line a section header): line breaks
// become blanks, brackets become parentheses.
QStringList FileLines(const QList<TTranslationRow>& rows);

// Writes the rows as UTF-8 with CR LF line ends, through a temporary file
// beside fileName that is renamed over it when complete. Returns why writing
// failed, or an empty text.
QString Save(const QList<TTranslationRow>& rows, const QString& fileName);

// The languages that have a translation: the built-in ones and the ".lng"
// files on the translator's search path, once each, sorted by caption.
QList<TTranslationLanguage> AvailableTranslations(const TLanguageTranslator& translator);

// Every language the locale data knows, once each (without a country),
// sorted by caption: the languages a new translation can be made for.
QList<TTranslationLanguage> AllLanguages();

// The caption of a language code: "de - Deutsch", "en - English ( Canada )".
QString LanguageCaption(const QString& code);

}  // namespace TranslationEditor

// The editor's texts, from the section "TfmSelfTranslate" of the current
// language, English until a language supplies them. The main window reads the
// answer texts of an upload from here as well.
class TTranslationEditorTexts : public ITranslatable {
public:
    enum TText {
        Caption = 32001,
        NewTranslation,
        EditTranslation,
        BasedOn,
        KeyHeading,
        TextHeading,
        BaseTextHeading,
        SaveButton,
        CancelButton,
        CannotSave,
        SaveDialogTitle,
        SendQuestion,
        ReceivedResponse,
        SendingFailed,  // "%s": the support address
    };

    // The texts of the translator's current language.
    static TTranslationEditorTexts Current(TLanguageTranslator& translator);

    QString Text(TText key) const { return FTexts.at(key - Caption); }

    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override {}
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfTranslate"); }

private:
    std::array<QString, SendingFailed - Caption + 1> FTexts{
        QStringLiteral("Add/Edit Translation"),
        QStringLiteral("Create a &new translation for:"),
        QStringLiteral("&Edit an existing translation:"),
        QStringLiteral("&Based on:"),
        QStringLiteral("Key"),
        QStringLiteral("Text"),
        QStringLiteral("Base Language Text"),
        QStringLiteral("&Save"),
        QStringLiteral("Cancel"),
        QStringLiteral("Could not save the language file. Please select another location"),
        QStringLiteral("Save the language file"),
        QStringLiteral("Would you like to send the language file to us to be included on the official release?"),
        QStringLiteral("Received response:"),
        QStringLiteral("Sending failed. Please send the language file by e-mail to %s."),
    };
};
