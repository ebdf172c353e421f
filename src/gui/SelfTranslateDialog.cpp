#include "SelfTranslateDialog.h"

#include "LanguageChoice.h"
#include "MyApp.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>

namespace {

// The dialog's size when it opens: room for the grid's three columns.
constexpr int InitialWidth = 760;
constexpr int InitialHeight = 540;
// The language new texts are based on unless the user picks another.
const QString DefaultBase = QStringLiteral("en");

void FillPicker(QComboBox* picker, const QList<TTranslationLanguage>& languages)
{
    for (const TTranslationLanguage& language : languages)
        picker->addItem(language.Caption, language.Code);
}

void Pick(QComboBox* picker, const QString& code)
{
    const int index = picker->findData(code.toLower());
    if (index >= 0)
        picker->setCurrentIndex(index);
}

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

TfmSelfTranslate::TfmSelfTranslate(TLanguageTranslator& translator, QWidget* parent)
    : QDialog(parent), FTranslator(translator), FToolkit(this)
{
    setObjectName("fmSelfTranslate");
    setSizeGripEnabled(true);

    rbNew = new QRadioButton;
    rbNew->setObjectName("rbNew");
    cbNewLanguage = new QComboBox;
    cbNewLanguage->setObjectName("cbNewLanguage");
    rbEdit = new QRadioButton;
    rbEdit->setObjectName("rbEdit");
    cbEditLanguage = new QComboBox;
    cbEditLanguage->setObjectName("cbEditLanguage");
    laBasedOn = new QLabel;
    laBasedOn->setObjectName("laBasedOn");
    laBasedOn->setTextFormat(Qt::PlainText);
    cbBaseLanguage = new QComboBox;
    cbBaseLanguage->setObjectName("cbBaseLanguage");
    laBasedOn->setBuddy(cbBaseLanguage);
    for (QComboBox* picker : {cbNewLanguage, cbEditLanguage, cbBaseLanguage})
        picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    lvTexts = new QTableWidget(0, 3);
    lvTexts->setObjectName("lvTexts");
    lvTexts->verticalHeader()->hide();
    lvTexts->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTexts->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    lvTexts->setWordWrap(false);
    QHeaderView* header = lvTexts->horizontalHeader();
    header->setSectionResizeMode(KeyColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(TextColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(BaseTextColumn, QHeaderView::Stretch);

    btSave = new QPushButton;
    btSave->setObjectName("btSave");
    btCancel = new QPushButton;
    btCancel->setObjectName("btCancel");
    // Enter belongs to the grid's editing, never to a button.
    for (QPushButton* button : {btSave, btCancel})
        button->setAutoDefault(false);
    connect(btSave, &QPushButton::clicked, this, [this] { SaveTranslation(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(rbNew, 0, 0);
    layout->addWidget(cbNewLanguage, 0, 1, Qt::AlignLeft);
    layout->addWidget(rbEdit, 1, 0);
    layout->addWidget(cbEditLanguage, 1, 1, Qt::AlignLeft);
    layout->addWidget(laBasedOn, 2, 0);
    layout->addWidget(cbBaseLanguage, 2, 1, Qt::AlignLeft);
    layout->addWidget(lvTexts, 3, 0, 1, 2);
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);

    FillLanguagePickers();
    connect(rbNew, &QRadioButton::toggled, this, [this] { ModeChanged(); });
    for (QComboBox* picker : {cbNewLanguage, cbEditLanguage, cbBaseLanguage})
        connect(picker, &QComboBox::currentIndexChanged, this, [this] { FillGrid(); });
    ModeChanged();

    FTranslation.emplace(FTranslator, *this);
    resize(InitialWidth, InitialHeight);
}

TfmSelfTranslate::~TfmSelfTranslate() = default;

void TfmSelfTranslate::FillLanguagePickers()
{
    const QList<TTranslationLanguage> available = TranslationEditor::AvailableTranslations(FTranslator);
    FillPicker(cbNewLanguage, TranslationEditor::AllLanguages());
    FillPicker(cbEditLanguage, available);
    FillPicker(cbBaseLanguage, available);
    Pick(cbBaseLanguage, DefaultBase);

    // The current language is edited when it has a translation; otherwise a
    // new one is offered for the user's own language.
    const QString current = FTranslator.Language();
    const bool editCurrent = cbEditLanguage->findData(current.toLower()) >= 0;
    Pick(cbEditLanguage, current);
    Pick(cbNewLanguage, FTranslator.GetDefaultLanguage().section('-', 0, 0));
    (editCurrent ? rbEdit : rbNew)->setChecked(true);
}

void TfmSelfTranslate::ModeChanged()
{
    cbNewLanguage->setEnabled(rbNew->isChecked());
    cbEditLanguage->setEnabled(rbEdit->isChecked());
    FillGrid();
}

QString TfmSelfTranslate::PickedCode(const QComboBox* picker) { return picker->currentData().toString(); }

QString TfmSelfTranslate::LanguageCode() const { return PickedCode(rbNew->isChecked() ? cbNewLanguage : cbEditLanguage); }

void TfmSelfTranslate::FillGrid()
{
    QStringList languageLines, baseLines;
    const QString code = LanguageCode();
    if (!code.isEmpty())
        FTranslator.GetLanguageFile(code, languageLines);
    FTranslator.GetLanguageFile(PickedCode(cbBaseLanguage), baseLines);
    FRows = TranslationEditor::BuildRows(languageLines, baseLines);

    lvTexts->clearSpans();
    lvTexts->setRowCount(0);
    lvTexts->setRowCount(FRows.size());
    QFont sectionFont = lvTexts->font();
    sectionFont.setBold(true);
    for (int row = 0; row < FRows.size(); ++row) {
        const TTranslationRow& r = FRows.at(row);
        if (r.IsSection) {
            // A section line names the window its texts belong to; it is not edited.
            QTableWidgetItem* item = ReadOnlyItem('[' + r.Section + ']');
            item->setFont(sectionFont);
            item->setBackground(palette().alternateBase());
            lvTexts->setItem(row, KeyColumn, item);
            lvTexts->setSpan(row, KeyColumn, 1, 3);
            continue;
        }
        lvTexts->setItem(row, KeyColumn, ReadOnlyItem(r.Key));
        lvTexts->setItem(row, TextColumn, new QTableWidgetItem(r.Text));
        QTableWidgetItem* base = ReadOnlyItem(r.BaseText);
        base->setForeground(palette().placeholderText());
        // A tool tip shows rich text; the file's text is escaped so it shows as written.
        base->setToolTip(QStringLiteral("<p>%1</p>").arg(r.BaseText.toHtmlEscaped()));
        lvTexts->setItem(row, BaseTextColumn, base);
    }
}

QList<TTranslationRow> TfmSelfTranslate::Rows() const
{
    QList<TTranslationRow> rows = FRows;
    for (int row = 0; row < rows.size(); ++row)
        if (!rows.at(row).IsSection)
            rows[row].Text = lvTexts->item(row, TextColumn)->text();
    return rows;
}

bool TfmSelfTranslate::SaveTranslation()
{
    // A text still being typed counts: moving off its cell commits it.
    const QModelIndex current = lvTexts->currentIndex();
    lvTexts->setCurrentIndex(QModelIndex());
    lvTexts->setCurrentIndex(current);
    const QString code = LanguageCode();
    if (code.isEmpty())
        return false;
    const QString fileName = WriteWithRetry(Rows(), code);
    if (fileName.isEmpty())
        return false;
    FSavedFile = fileName;
    OfferUpload(code, fileName);
    accept();
    return true;
}

QString TfmSelfTranslate::WriteWithRetry(const QList<TTranslationRow>& rows, const QString& code)
{
    const QString folder = FTranslator.GetPathToWrite();
    QString fileName = folder.isEmpty() ? QString() : FTranslator.GetFileName(code, folder);
    QString failure = fileName.isEmpty() ? QStringLiteral("no folder for language files")
                                         : TranslationEditor::Save(rows, fileName);
    while (!failure.isEmpty()) {
        // The user needs the file and the cause, not only that it failed.
        FToolkit.Inform(FTexts.Text(TTranslationEditorTexts::CannotSave) + "\n\n" +
                        QDir::toNativeSeparators(fileName) + ": " + failure);
        ISessionToolkit::FileDialog dialog;
        dialog.title = FTexts.Text(TTranslationEditorTexts::SaveDialogTitle);
        dialog.filter = QStringLiteral("(*.lng)|*.lng");
        dialog.initialFolder = folder;
        dialog.fileName = code.toLower() + QStringLiteral(".lng");
        fileName = FToolkit.SaveFileDialog(dialog);
        if (fileName.isEmpty())
            return QString();
        failure = TranslationEditor::Save(rows, fileName);
    }
    return fileName;
}

void TfmSelfTranslate::OfferUpload(const QString& code, const QString& fileName)
{
    // Sending switched off in the settings: nothing to offer.
    if (MyApp().TranslationUploadURL.isEmpty())
        return;
    if (!FToolkit.AskYesNo(FTexts.Text(TTranslationEditorTexts::SendQuestion)))
        return;
    const TTranslationUploadResult result =
        UploadTranslation(QUrl(MyApp().TranslationUploadURL), MyApp().Name, MyApp().Version, code, fileName);
    FToolkit.Inform(UploadMessage(result));
}

QString TfmSelfTranslate::SupportAddress()
{
    // Translations go to the maker's translation desk at the host of the home address.
    return "translations@" + QUrl(MyApp().HomeURL).host();
}

QString TfmSelfTranslate::UploadMessage(const TTranslationUploadResult& result)
{
    const TTranslationEditorTexts texts = TTranslationEditorTexts::Current(Translator());
    return result.Message(texts.Text(TTranslationEditorTexts::ReceivedResponse),
                          texts.Text(TTranslationEditorTexts::SendingFailed), SupportAddress());
}

QString TfmSelfTranslate::EditTranslations(QWidget* parent)
{
    TLanguageTranslator& translator = Translator();
    TfmSelfTranslate editor(translator, parent);
    if (editor.exec() != QDialog::Accepted)
        return QString();
    const QString code = editor.LanguageCode();
    // The saved language becomes the current one; when it already was, its
    // new texts are applied to every window.
    if (!LanguageChoice::Choose(code))
        translator.SetLanguage(code);
    return code;
}

void TfmSelfTranslate::Translate(quint16 iKey, const QString& value) { FTexts.Translate(iKey, value); }

void TfmSelfTranslate::PostTranslate()
{
    using T = TTranslationEditorTexts;
    setWindowTitle(FTexts.Text(T::Caption));
    rbNew->setText(FTexts.Text(T::NewTranslation));
    rbEdit->setText(FTexts.Text(T::EditTranslation));
    laBasedOn->setText(FTexts.Text(T::BasedOn));
    lvTexts->setHorizontalHeaderLabels(
        {FTexts.Text(T::KeyHeading), FTexts.Text(T::TextHeading), FTexts.Text(T::BaseTextHeading)});
    btSave->setText(FTexts.Text(T::SaveButton));
    btCancel->setText(FTexts.Text(T::CancelButton));
}
