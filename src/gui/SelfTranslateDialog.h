#pragma once

#include "LanguageTranslator.h"
#include "QtSessionToolkit.h"
#include "TranslationEditor.h"
#include "TranslationUpload.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The translation editor: a new translation for a language, or an existing
// one edited, as a grid of keys and texts with the base language's text
// beside each. "Save" writes the language file into the user's language
// folder (another place is asked for when that fails), offers to send it to
// the maker, and closes the dialog with the language's code.
class TfmSelfTranslate : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    // Grid columns.
    enum { KeyColumn, TextColumn, BaseTextColumn };

    explicit TfmSelfTranslate(TLanguageTranslator& translator, QWidget* parent = nullptr);
    ~TfmSelfTranslate() override;

    // The language menu's "Add/Edit Translation...": the editor over parent;
    // a saved language becomes the current one (and its new texts show).
    // Returns the saved language's code, or empty when nothing was saved.
    static QString EditTranslations(QWidget* parent);

    // The message after sending a language file, in the current language:
    // the server's answer, or where to send the file instead.
    static QString UploadMessage(const TTranslationUploadResult& result);
    // Where users send a translation that could not be uploaded.
    static QString SupportAddress();

    // The language being edited, and the grid's rows with the user's edits.
    QString LanguageCode() const;
    QList<TTranslationRow> Rows() const;
    // The file the last save wrote.
    const QString& SavedFile() const { return FSavedFile; }

    // "Save": writes the file, asks whether to send it, and closes the
    // dialog; false when the user gave up saving (the dialog stays open).
    bool SaveTranslation();

    // ITranslatable: keys 32001-32014.
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override;
    QString GetTranslateSectionName() const override { return FTexts.GetTranslateSectionName(); }

private:
    void FillLanguagePickers();
    void ModeChanged();
    void FillGrid();
    QString WriteWithRetry(const QList<TTranslationRow>& rows, const QString& code);
    void OfferUpload(const QString& code, const QString& fileName);
    static QString PickedCode(const QComboBox* picker);

    TLanguageTranslator& FTranslator;
    TTranslationEditorTexts FTexts;
    TQtSessionToolkit FToolkit;
    QList<TTranslationRow> FRows;  // the grid's rows as filled; texts are read back from the grid
    QString FSavedFile;

    QRadioButton* rbNew = nullptr;
    QComboBox* cbNewLanguage = nullptr;
    QRadioButton* rbEdit = nullptr;
    QComboBox* cbEditLanguage = nullptr;
    QLabel* laBasedOn = nullptr;
    QComboBox* cbBaseLanguage = nullptr;
    QTableWidget* lvTexts = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btCancel = nullptr;

    std::optional<TTranslatableRegistration> FTranslation;
};
