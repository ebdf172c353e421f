#include "MainWindow.h"

#include "AboutBox.h"
#include "AppIcon.h"
#include "Clock.h"
#include "FileBox.h"
#include "FirstRunNotice.h"
#include "HelpPanel.h"
#include "LanguageChoice.h"
#include "MyApp.h"
#include "QIFParser.h"
#include "ReviewListModel.h"
#include "SelfTranslateDialog.h"
#include "SelfUpdateDialog.h"
#include "ShellOpener.h"
#include "WrapCheckBox.h"
#include "Storage.h"
#include "WheelRouter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QUrl>

namespace {

// Years the year box offers: from 1900 to a century ahead.
constexpr int FirstYear = 1900;
constexpr int YearsAhead = 100;
// Space added to a column's caption when no row gives it a width.
constexpr int CaptionPadding = 20;

// The local PDF files among dropped addresses, in their order.
QStringList DroppedStatements(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        const QString file = url.toLocalFile();
        if (!file.isEmpty() && file.endsWith(".pdf", Qt::CaseInsensitive) && QFileInfo(file).isFile())
            files << file;
    }
    return files;
}

void Refill(QComboBox* combo, const QStringList& items)
{
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    if (shown != items) {
        combo->clear();
        combo->addItems(items);
    }
}

}  // namespace

TfmMain::TfmMain(QWidget* parent)
    : QMainWindow(parent), FToolkit(this), FPasswordDialog(this, FTexts),
      FLoadPasswordPrompt(FToolkit.OnWindowThread(FPasswordDialog)), FSession(FToolkit)
{
    FUi.Build(this, FTexts);
    setWindowTitle(MyApp().Caption());
    setWindowIcon(AppIcon());
    setAcceptDrops(true);

    FSession.SetPasswordPrompt(FLoadPasswordPrompt.get());
    FSession.SetReviewTextsShown(true);
    FModel = new TReviewListModel(FSession, this);
    FModel->SetRowRemark([this](int row) { return BalanceRemark(row); });
    FUi.lvImport->setModel(FModel);
    FToolkit.SetBusyHandler([this](bool busy) { BusyChanged(busy); });
    FToolkit.SetStatusHandler([this](const QString& text) { UpdateStatus(text); });
    FToolkit.SetProgressHandler([this](const TParseProgress& progress) { ShowProgress(progress); });

    FillOptionLists();
    FStartUp.Run(TClock::CurrentDate());
    ShowOptions();
    BindCommands();
    BindWindowCommands();
    BindCancel();
    BindOptions();
    BindReviewList();

    FWheelRouter = new TWheelRouter(this, FUi.lvImport, FUi.edYear, FUi.pcMain);
    FUi.paHelp->FollowPointerIn(this);
    FUi.paHelp->SetPointHint(FUi.lvImport->viewport(), [this](const QPoint& global) {
        const QModelIndex index = FUi.lvImport->indexAt(FUi.lvImport->viewport()->mapFromGlobal(global));
        return index.isValid() ? FModel->RowRemark(index.row()) : QString();
    });
    FUi.edFileName->SetPlaceholder(FSession.Texts().Text(TSessionTexts::FileBoxPlaceholder));

    UpdateSortIndicator();
    UpdateCheckedCount();
    // The window's texts in the stored language; the columns are built then.
    FTranslation.emplace(Translator(), *this);
    RestoreWindowBounds();
    if (!FStartUp.Warning().isEmpty())
        UpdateStatus(FStartUp.Warning());
    SetHint(QString(), false);
}

TfmMain::~TfmMain()
{
    // A load still reading stops, and its thread is over before the session
    // and the dialogs it may ask go.
    FSession.CancelLoad();
    FToolkit.WaitForWork();
    // A language switch never reaches a window that is going, nor a wheel
    // turn its half-destroyed list; the model leaves the session before the
    // session goes.
    FTranslation.reset();
    FWheelRouter->Stop();
    FUi.lvImport->setModel(nullptr);
    delete FModel;
    FModel = nullptr;
}

QString TfmMain::BalanceRemark(int row) const
{
    const QList<TReviewRow>& rows = FSession.Rows();
    return row >= 0 && row < rows.size() && rows.at(row).Balance == TBalanceMark::Disagrees
               ? FTexts.Text(TMainWindowTexts::BalanceDisagrees)
               : QString();
}

void TfmMain::FillOptionLists()
{
    FUi.cbInputDateFormat->addItems(TSessionOptions::InputDateFormats);
    FUi.edYear->setRange(FirstYear, TClock::CurrentYear() + YearsAhead);
    FUi.cbTarget->addItems(TQIFParser::FillQIFTargets());
    FUi.cbQIFAccountType->addItems(TSessionOptions::AccountTypes);
    FUi.cbEncoding->addItems(TSessionOptions::Encodings);
    FUi.cbQIFAmountFormat->addItems(TSessionOptions::AmountFormats);
    FUi.cbQIFSharesFormat->addItems(TSessionOptions::SharesFormats);
}

void TfmMain::ShowOptions()
{
    const TSessionOptions& o = FSession.Options();
    FShowingOptions = true;
    if (FUi.edFileName->text() != o.FileBox)
        FUi.edFileName->setText(o.FileBox);
    FUi.cbInputDateFormat->setCurrentIndex(qMax(0, TSessionOptions::InputDateFormats.indexOf(o.InputDateFormat)));
    FUi.edYear->setValue(FSession.ShownYear());
    FUi.cbTarget->setCurrentIndex(o.Target);
    FUi.cbQIFAccountType->setCurrentText(o.AccountType);
    if (FUi.edQIFAccountName->text() != o.AccountName)
        FUi.edQIFAccountName->setText(o.AccountName);
    FUi.ckMarkAllCleared->setChecked(o.MarkAllCleared);
    FUi.cbEncoding->setCurrentIndex(qMax(0, TSessionOptions::Encodings.indexOf(o.Encoding)));
    FUi.cbQIFAmountFormat->setCurrentText(o.AmountFormat);
    FUi.cbQIFSharesFormat->setCurrentText(o.SharesFormat);
    Refill(FUi.edQIFDateFormat, o.QIFDateFormatList);
    FUi.edQIFDateFormat->setCurrentText(o.QIFDateFormat);
    FUi.ckOpenAfterSave->setChecked(o.OpenAfterSave);
    FShowingOptions = false;
}

void TfmMain::SetHint(const QString& s, bool AsIs) { FUi.paHelp->SetHint(s, AsIs); }

void TfmMain::Translate(quint16 iKey, const QString& value)
{
    if (FSession.TranslateColumnCaption(iKey, value))
        return;  // a column heading
    // The window's own texts are applied after the pass; some of their keys
    // also name a menu, below.
    FTexts.Translate(iKey, value);
    switch (iKey) {
    case 10003: FUi.btReadFile->setText(value); break;
    case 10011: FUi.ckSelectAll->setText(value); break;
    case 10015: FUi.pcMain->setTabText(FUi.pcMain->indexOf(FUi.tsGrid), value); break;
    case 10029: TMainWindowUi::SetMenuTitle(FUi.mnFile, value); break;
    case 10030: FUi.mnLoad->setText(value); break;
    case 10031: FUi.mnSave->setText(value); break;
    case 10032: FUi.mnExit->setText(value); break;
    case 10033: TMainWindowUi::SetMenuTitle(FUi.mnEdit, value); break;
    case 10036: TMainWindowUi::SetMenuTitle(FUi.mnLanguage, value); break;
    case 10037: FUi.mnAddEditTranslation->setText(value); break;
    case 10038: TMainWindowUi::SetMenuTitle(FUi.mnHelp, value); break;
    case 10039: FUi.mnAbout->setText(value); break;
    case 10040: FUi.mnOnlineHelp->setText(value); break;
    case 10046: FUi.mnCheckForUpdates->setText(value); break;
    case 10048: FUi.mnSubmitTranslation->setText(value); break;
    case 10084: FUi.OpenAfterSaveBox->SetText(value); break;
    case 10205:
        FUi.ckChangeAmountSign->setText(value);
        FUi.mnChangeSigns->setText(value);
        break;
    default: break;  // the session's texts translate themselves; other keys are not this window's
    }
}

void TfmMain::PostTranslate()
{
    // Labels and the checked count follow the window's texts, the column
    // headings and widths the captions, and the file box its placeholder.
    FUi.ApplyTexts(FTexts);
    UpdateCheckedCount();
    FModel->CaptionsChanged();
    FitColumns();
    FUi.FitSidePanels();
    FUi.edFileName->SetPlaceholder(FSession.Texts().Text(TSessionTexts::FileBoxPlaceholder));
}

void TfmMain::RestoreWindowBounds()
{
    const TWindowState stored = FStartUp.RestoreWindow(TWindowState{geometry(), false});
    // A window stored maximized opens as a normal window with the bounds it had.
    if (stored.Bounds.isValid())
        setGeometry(stored.Bounds);
}

void TfmMain::StoreSettings()
{
    try {
        FStartUp.Close(TWindowState{normalGeometry(), isMaximized()});
    } catch (const EStorageError& error) {
        // Settings that cannot be written never keep the user from closing.
        FToolkit.AppMessageBox(error.Message(), ISessionToolkit::Icon::Error, ISessionToolkit::Buttons::Ok,
                               QString());
    }
}

void TfmMain::FillLanguageMenu()
{
    const QList<QAction*> fixed{FUi.mnAddEditTranslation, FUi.mnSubmitTranslation, FUi.mnLanguageSeparator};
    for (QAction* action : FUi.mnLanguage->actions()) {
        if (!fixed.contains(action)) {
            FUi.mnLanguage->removeAction(action);
            action->deleteLater();
        }
    }
    const TLanguageMenuModel menu = LanguageChoice::Menu();
    for (const TLanguageMenuItem& item : menu.Languages) {
        QAction* action = FUi.mnLanguage->addAction(item.Caption);
        action->setCheckable(true);
        action->setChecked(item.Checked);
        action->setData(item.Code);
        connect(action, &QAction::triggered, this,
                [this, code = item.Code] { Gated([code] { LanguageChoice::Choose(code); }); });
    }
    FUi.mnSubmitTranslation->setEnabled(menu.SubmitEnabled);
}

void TfmMain::SubmitTranslation()
{
    FToolkit.Inform(TfmSelfTranslate::UploadMessage(LanguageChoice::SubmitSelected()));
}

// A command waits while an update check has not answered yet: its answer
// may offer to replace the program.
template <class Command>
void TfmMain::Run(Command command)
{
    if (FUpdateCheck)
        return;
    command();
    ShowOptions();
}

void TfmMain::BindCommands()
{
    auto browse = [this] { Run([this] { FSession.Browse(); }); };
    auto convert = [this] { Run([this] { FSession.Convert(); }); };
    connect(FUi.btReadFile, &QPushButton::clicked, this, browse);
    connect(FUi.mnLoad, &QAction::triggered, this, browse);
    connect(FUi.btSave, &QPushButton::clicked, this, convert);
    connect(FUi.mnSave, &QAction::triggered, this, convert);
    connect(FUi.edFileName, &QLineEdit::returnPressed, this, [this] { Run([this] { FSession.EnterInFileBox(); }); });
    connect(FUi.edFileName, &QLineEdit::textEdited, this, [this](const QString& text) {
        FSession.Options().FileBox = text;
    });
    connect(FUi.cbInputDateFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!FShowingOptions)
            Run([this, index] { FSession.InputDateFormatChanged(TSessionOptions::InputDateFormats.value(index)); });
    });
    connect(FUi.edYear, &QSpinBox::valueChanged, this, [this](int year) {
        if (!FShowingOptions)
            Run([this, year] { FSession.YearChanged(year); });
    });
    connect(FUi.cbTarget, &QComboBox::currentIndexChanged, this, [this](int target) {
        if (!FShowingOptions)
            Run([this, target] { FSession.TargetChanged(target); });
    });
    connect(FUi.ckChangeAmountSign, &QPushButton::clicked, this, [this] { Run([this] { FSession.ChangeSigns(); }); });
    connect(FUi.mnChangeSigns, &QAction::triggered, this, [this] { Run([this] { FSession.ChangeSigns(); }); });
    connect(FUi.ckSelectAll, &QCheckBox::clicked, this, [this](bool checked) {
        Run([this, checked] { FSession.SelectAll(checked); });
    });

    connect(FUi.mnExit, &QAction::triggered, this, &QWidget::close);
}

void TfmMain::Gated(const std::function<void()>& command)
{
    if (!FUpdateCheck)
        FSession.RunWindowCommand(command);
}

void TfmMain::BindWindowCommands()
{
    connect(FUi.mnOpenMappingFolder, &QAction::triggered, this,
            [this] { Gated([this] { FToolkit.ShellOpen(FSession.ProfilesFolder); }); });
    connect(FUi.mnOnlineHelp, &QAction::triggered, this, [this] { Gated([] { ShellOpener::Open(MyApp().ManualURL); }); });
    connect(FUi.mnLanguage, &QMenu::aboutToShow, this, &TfmMain::FillLanguageMenu);
    connect(FUi.mnSubmitTranslation, &QAction::triggered, this, [this] { Gated([this] { SubmitTranslation(); }); });
    connect(FUi.mnAddEditTranslation, &QAction::triggered, this,
            [this] { Gated([this] { TfmSelfTranslate::EditTranslations(this); }); });
    FUi.mnAddEditTranslation->setVisible(true);
    connect(FUi.mnCheckForUpdates, &QAction::triggered, this, [this] {
        Gated([this] {
            // One check at a time; the window goes on taking input (and may
            // close, which stops the check) while the version document loads,
            // but no other command starts until the check has answered.
            if (FUpdateCheck)
                return;
            FUi.mnCheckForUpdates->setEnabled(false);
            FUpdateCheck = std::make_unique<TBackgroundUpdateCheck>(
                this, [this](const QString& text) { FToolkit.Inform(text); },
                [this] {
                    FUi.mnCheckForUpdates->setEnabled(!FSession.IsBusy());
                    FUpdateCheck.reset();
                });
        });
    });
    FUi.mnCheckForUpdates->setVisible(true);
    connect(FUi.mnAbout, &QAction::triggered, this, [this] {
        Gated([this] {
            TAboutBox about(this, FTexts);
            about.exec();
        });
    });
}

// The Cancel button beside the progress, and Esc, stop a load that runs.
void TfmMain::BindCancel()
{
    connect(FUi.btCancelLoad, &QPushButton::clicked, this, [this] { FSession.CancelLoad(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { FSession.CancelLoad(); });
}

void TfmMain::BindOptions()
{
    TSessionOptions& o = FSession.Options();
    auto bind = [this](auto* control, auto signal, auto store) {
        connect(control, signal, this, [this, store](const auto& value) {
            if (!FShowingOptions)
                store(value);
        });
    };
    bind(FUi.cbQIFAccountType, &QComboBox::currentTextChanged, [&o](const QString& v) { o.AccountType = v; });
    bind(FUi.edQIFAccountName, &QLineEdit::textChanged, [&o](const QString& v) { o.AccountName = v; });
    bind(FUi.ckMarkAllCleared, &QCheckBox::toggled, [&o](bool v) { o.MarkAllCleared = v; });
    bind(FUi.cbEncoding, &QComboBox::currentIndexChanged,
         [&o](int v) { o.Encoding = TSessionOptions::Encodings.value(v, o.Encoding); });
    bind(FUi.cbQIFAmountFormat, &QComboBox::currentTextChanged, [&o](const QString& v) { o.AmountFormat = v; });
    bind(FUi.cbQIFSharesFormat, &QComboBox::currentTextChanged, [&o](const QString& v) { o.SharesFormat = v; });
    bind(FUi.edQIFDateFormat, &QComboBox::currentTextChanged, [&o](const QString& v) { o.QIFDateFormat = v; });
    bind(FUi.ckOpenAfterSave, &QCheckBox::toggled, [&o](bool v) { o.OpenAfterSave = v; });
}

void TfmMain::BindReviewList()
{
    connect(FUi.lvImport, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        Run([this, row = index.row()] { FSession.ToggleRowSign(row); });
    });
    connect(FUi.lvImport->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        SortByColumn(column);
    });
    // "Sort by" lists the columns under their captions of the moment.
    connect(FUi.mnSortBy, &QMenu::aboutToShow, this, [this] {
        FUi.mnSortBy->clear();
        const QStringList captions = FSession.ReviewList().Formatter().Header();
        for (int column = 0; column < captions.size(); ++column)
            FUi.mnSortBy->addAction(captions.at(column), this, [this, column] { SortByColumn(column); });
    });
    connect(FModel, &TReviewListModel::ChecksChanged, this, [this] { UpdateCheckedCount(); });
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        UpdateSortIndicator();
        FitColumns();
    });
    FUi.lvImport->installEventFilter(this);
}

void TfmMain::SortByColumn(int column)
{
    Run([this, column] { FSession.SortByColumn(column); });
    UpdateSortIndicator();
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a row is the keyboard's double-click: the row's amount changes its sign.
    if (watched == FUi.lvImport && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = FUi.lvImport->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()) {
            Run([this, row = current.row()] { FSession.ToggleRowSign(row); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::BusyChanged(bool busy)
{
    if (busy)
        FFocusBeforeBusy = QApplication::focusWidget();
    const QList<QWidget*> commands{FUi.btReadFile, FUi.edFileName, FUi.btSave, FUi.cbInputDateFormat, FUi.edYear,
                                   FUi.ckChangeAmountSign, FUi.ckSelectAll, FUi.cbTarget, FUi.lvImport};
    for (QWidget* w : commands)
        w->setEnabled(!busy);
    // Every other command of the window waits as well: nothing that could
    // start another load, a conversion, an update or a language change.
    for (QAction* action : {FUi.mnLoad, FUi.mnSave, FUi.mnChangeSigns, FUi.mnOpenMappingFolder, FUi.mnAbout,
                            FUi.mnOnlineHelp})
        action->setEnabled(!busy);
    FUi.mnCheckForUpdates->setEnabled(!busy && !FUpdateCheck);
    FUi.mnSortBy->setEnabled(!busy);
    FUi.mnLanguage->setEnabled(!busy);
    setAcceptDrops(!busy);
    FUi.btCancelLoad->setVisible(busy && FSession.IsLoading());
    if (!busy) {
        FUi.pbProgress->hide();
        // A load ends after its command: the options and counts it changed.
        ShowOptions();
        UpdateCheckedCount();
        // Disabling the focused control moved the focus away; it goes back.
        if (FFocusBeforeBusy && FFocusBeforeBusy->isEnabled())
            FFocusBeforeBusy->setFocus();
        if (FCloseWhenIdle)
            QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TfmMain::UpdateStatus(const QString& message) { FUi.laStatus->setText(message); }

void TfmMain::ShowProgress(const TParseProgress& progress)
{
    UpdateStatus(FTexts.PageProgress(QFileInfo(progress.File).fileName(), progress.Page, progress.PageCount));
    FUi.pbProgress->setRange(0, qMax(progress.PageCount, 1));
    FUi.pbProgress->setValue(progress.Page);
    FUi.pbProgress->show();
}

void TfmMain::UpdateCheckedCount()
{
    const QList<TReviewRow>& rows = FSession.ReviewList().Rows();
    const auto checked = std::count_if(rows.cbegin(), rows.cend(), [](const TReviewRow& r) { return r.Checked; });
    FUi.laChecked->setText(rows.isEmpty() ? QString() : FTexts.CheckedCount(checked, rows.size()));
}

void TfmMain::UpdateSortIndicator()
{
    const TReviewList& list = FSession.ReviewList();
    QHeaderView* header = FUi.lvImport->horizontalHeader();
    header->setSortIndicatorShown(list.SortDirection() != TReviewList::TDirection::None);
    header->setSortIndicator(list.SortColumn(), list.SortDirection() == TReviewList::TDirection::Descending
                                                    ? Qt::DescendingOrder
                                                    : Qt::AscendingOrder);
}

void TfmMain::FitColumns()
{
    QHeaderView* header = FUi.lvImport->horizontalHeader();
    if (FModel->rowCount() > 0) {
        FUi.lvImport->resizeColumnsToContents();
        return;
    }
    const QFontMetrics metrics(header->font());
    const QStringList captions = FSession.ReviewList().Formatter().Header();
    for (int column = 0; column < captions.size(); ++column)
        header->resizeSection(column, metrics.horizontalAdvance(captions.at(column)) + CaptionPadding);
}

void TfmMain::FirstIdle(bool loadNamedFile)
{
    if (FirstTimeRun())
        Gated([this] { TConverterFirstNotice::Show(this, FTexts); });
    if (!FSession.FileBoxNamesFile())
        Run([this] { FSession.Browse(); });
    else if (loadNamedFile)
        Run([this] { FSession.EnterInFileBox(); });
}

void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Once the window has its size, the side panels get their designed widths.
    if (!FShownBefore) {
        FShownBefore = true;
        FUi.FitSidePanels();
        FUi.ApplyDesignedProportions();
    }
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    // A load in progress stops (within a page); a command in progress still
    // walks the session's transactions. The window closes when they end.
    if (FSession.IsBusy()) {
        FSession.CancelLoad();
        FCloseWhenIdle = true;
        event->ignore();
        return;
    }
    // An update check still waiting for its answer ends with the window.
    FUpdateCheck.reset();
    FUi.mnCheckForUpdates->setEnabled(true);
    StoreSettings();
    event->accept();
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!FSession.IsBusy() && !DroppedStatements(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedStatements(event->mimeData());
    if (files.isEmpty() || FSession.IsBusy())
        return;
    event->acceptProposedAction();
    Run([this, files] { FSession.LoadFiles(files); });
}
