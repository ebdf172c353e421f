// The real main window on the offscreen platform, driven as a user drives it:
// typing, clicking, double-clicking, the keyboard, the mouse wheel, dialogs.
#include "FileBox.h"
#include "GuiTestMain.h"
#include "HelpPanel.h"
#include "Hints.h"
#include "LanguageTranslator.h"
#include "MainWindow.h"
#include "MyApp.h"
#include "ParsedTransactionView.h"
#include "RecognitionStateGuard.h"
#include "ReviewListModel.h"
#include "ShellOpener.h"
#include "StatementLayouts.h"
#include "TempHome.h"
#include "WindowTestSupport.h"
#include "WrapCheckBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>

#include <memory>
#include <optional>

using View = TParsedTransactionView;

namespace {

// Five lines, out of date order, withdrawals and deposits mixed. Every day is
// at most 12, so the lines read in either day order.
const QList<TStatementLine> FiveLines{
    {"03/02/2024", "COFFEE SHOP", "-4.50"},
    {"03/05/2024", "PAYROLL ACME", "1,250.00"},
    {"03/01/2024", "RENT MARCH", "-950.00"},
    {"03/09/2024", "GROCERY MARKET", "-62.35"},
    {"03/07/2024", "REFUND STORE", "10.00"},
};

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The amounts of a QIF file's transaction records, in order (account
// headers carry a T line of their own: the account type).
QStringList QIFAmounts(const QString& path)
{
    QStringList amounts;
    bool inAccount = false;
    for (const QByteArray& line : ReadAll(path).split('\n')) {
        if (line.toUpper().startsWith("!ACCOUNT"))
            inAccount = true;
        else if (line.startsWith("!Type"))
            inAccount = false;
        else if (line.startsWith('T') && !inAccount)
            amounts << QString::fromLatin1(line.mid(1).trimmed());
    }
    return amounts;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTempHome> home;  // settings and language files of each test's own
    std::optional<TRecognitionStateGuard> recognition;  // date recognition as a program just started
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TfmMain> window;

    const TMainWindowUi& ui() const { return window->Ui(); }
    QAbstractItemModel* model() const { return ui().lvImport->model(); }
    QString Path(const QString& name) const { return dir->filePath(name); }

    // The texts of a column, top to bottom as the list shows them.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row)
            texts << model()->index(row, column).data().toString();
        return texts;
    }
    QList<bool> Checks() const
    {
        QList<bool> checks;
        for (int row = 0; row < model()->rowCount(); ++row)
            checks << (model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked);
        return checks;
    }

    // Types the statement's name into the file box and presses Enter; back
    // when the load is over.
    void Load(const QString& path)
    {
        ui().edFileName->setFocus();
        ui().edFileName->clear();
        QTest::keyClicks(ui().edFileName, path);
        QTest::keyClick(ui().edFileName, Qt::Key_Return);
        WaitForLoad();
    }
    // The window reads a load on a worker thread: back when it is over.
    void WaitForLoad() { QTRY_VERIFY_WITH_TIMEOUT(!window->Session().IsBusy(), 20000); }
    QString LoadFive()
    {
        const QString path = Path("march.pdf");
        WriteStatement(path, FiveLines);
        Load(path);
        return path;
    }

    // A new main window (a new start of the program), shown and active.
    void OpenWindow()
    {
        window.reset();
        window = std::make_unique<TfmMain>();
        window->Session().Options().Year = 2024;
        window->ShowOptions();
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Closes the window as the user does, then starts the program again.
    void CloseAndReopen()
    {
        QVERIFY(window->close());
        OpenWindow();
    }

    void ClickHeader(int column)
    {
        QHeaderView* header = ui().lvImport->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    void DoubleClickRow(int row)
    {
        // A double-click as the mouse sends it: press, release, double-click, release.
        const QPoint at = ui().lvImport->visualRect(model()->index(row, View::PayeeColumn)).center();
        QWidget* list = ui().lvImport->viewport();
        QTest::mouseClick(list, Qt::LeftButton, {}, at);
        QTest::mouseDClick(list, Qt::LeftButton, {}, at);
        QTest::mouseRelease(list, Qt::LeftButton, {}, at);
    }
    // The space bar on the current row toggles its check box.
    void ToggleCheck(int row)
    {
        ui().lvImport->setFocus();
        ui().lvImport->setCurrentIndex(model()->index(row, 0));
        QTest::keyClick(ui().lvImport, Qt::Key_Space);
    }
    void Wheel(QWidget* target, int notches)
    {
        const QPoint at = target->rect().center();
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    void PointerOver(QWidget* widget)
    {
        QTest::mouseMove(widget, widget->rect().center());
        QMouseEvent move(QEvent::MouseMove, widget->rect().center(), widget->mapToGlobal(widget->rect().center()),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QString HintOver(QWidget* widget)
    {
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &tip);
        return window->findChild<QLabel*>("laHelpHint")->text();
    }

private slots:
    void initTestCase()
    {
        MyApp().Load(QString());
        // Every test's window is a first start: none of them reports it.
        MyApp().InstallReportURL.clear();
    }

    void init()
    {
        ResetProcessState();
        recognition.emplace(TRecognitionStateGuard::AsAtStart);
        home = std::make_unique<TTempHome>();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        OpenWindow();
    }

    void cleanup()
    {
        window.reset();
        dir.reset();
        ResetProcessState();
        recognition.reset();
        home.reset();
    }

    void loadShowsOneCheckedRowPerTransactionInTenColumns()
    {
        LoadFive();
        QCOMPARE(model()->rowCount(), 5);
        QCOMPARE(model()->columnCount(), 10);
        QStringList header;
        for (int column = 0; column < model()->columnCount(); ++column)
            header << model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(header, window->Session().ReviewList().Formatter().Header());
        QCOMPARE(header.at(View::PayeeColumn), QString("Payee"));

        QCOMPARE(Column(View::RowNumberColumn), QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(Column(View::DateColumn),
                 QStringList({"2024-Mar-02", "2024-Mar-05", "2024-Mar-01", "2024-Mar-09", "2024-Mar-07"}));
        QCOMPARE(Column(View::AmountColumn), QStringList({"-4.50", "1,250.00", "-950.00", "-62.35", "10.00"}));
        QCOMPARE(Column(View::WithdrawalColumn), QStringList({"4.50", "", "950.00", "62.35", ""}));
        QCOMPARE(Column(View::DepositColumn), QStringList({"", "1,250.00", "", "", "10.00"}));
        QCOMPARE(Checks(), QList<bool>(5, true));

        // Amounts right-aligned, texts left-aligned, no cell editable.
        const auto alignment = [this](int column) {
            return model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(alignment(View::AmountColumn), Qt::AlignRight);
        QCOMPARE(alignment(View::BalanceColumn), Qt::AlignRight);
        QCOMPARE(alignment(View::PayeeColumn), Qt::AlignLeft);
        QVERIFY(!(model()->flags(model()->index(0, View::PayeeColumn)) & Qt::ItemIsEditable));
        QCOMPARE(ui().lvImport->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(ui().lvImport->selectionMode(), QAbstractItemView::ExtendedSelection);

        // Fitted columns: no amount is cut.
        const QFontMetrics metrics(ui().lvImport->font());
        QVERIFY(ui().lvImport->columnWidth(View::AmountColumn) > metrics.horizontalAdvance("1,250.00"));

        QCOMPARE(ui().laStatus->text(), window->Session().Texts().LoadedMessage(5));
        QCOMPARE(ui().laChecked->text(), QString("5 of 5 checked"));
    }

    void headerClicksSortByAmountBothWaysThenByDate()
    {
        LoadFive();
        ClickHeader(View::AmountColumn);
        QCOMPARE(Column(View::AmountColumn), QStringList({"-950.00", "-62.35", "-4.50", "10.00", "1,250.00"}));
        QCOMPARE(ui().lvImport->horizontalHeader()->sortIndicatorSection(), int(View::AmountColumn));
        QCOMPARE(ui().lvImport->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

        ClickHeader(View::AmountColumn);
        QCOMPARE(Column(View::AmountColumn), QStringList({"1,250.00", "10.00", "-4.50", "-62.35", "-950.00"}));
        QCOMPARE(ui().lvImport->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        ClickHeader(View::DateColumn);
        QCOMPARE(Column(View::DateColumn),
                 QStringList({"2024-Mar-01", "2024-Mar-02", "2024-Mar-05", "2024-Mar-07", "2024-Mar-09"}));
        QCOMPARE(ui().lvImport->horizontalHeader()->sortIndicatorSection(), int(View::DateColumn));

        // The keyboard sorts through Edit, "Sort by": one item per column.
        emit ui().mnSortBy->aboutToShow();
        const QList<QAction*> columns = ui().mnSortBy->actions();
        QCOMPARE(columns.size(), View::ColumnCount());
        QCOMPARE(columns.at(View::AmountColumn)->text(), QString("Amount"));
        columns.at(View::AmountColumn)->trigger();
        QCOMPARE(Column(View::AmountColumn), QStringList({"-950.00", "-62.35", "-4.50", "10.00", "1,250.00"}));
        QCOMPARE(ui().lvImport->horizontalHeader()->sortIndicatorSection(), int(View::AmountColumn));
    }

    void doubleClickAndSignButtonFlipAndTwiceRestore()
    {
        LoadFive();
        const QStringList amounts = Column(View::AmountColumn);
        DoubleClickRow(1);
        QCOMPARE(Column(View::AmountColumn), QStringList({"-4.50", "-1,250.00", "-950.00", "-62.35", "10.00"}));
        QCOMPARE(Column(View::WithdrawalColumn).at(1), QString("1,250.00"));
        DoubleClickRow(1);
        QCOMPARE(Column(View::AmountColumn), amounts);

        // Enter on the current row does what a double-click does.
        ui().lvImport->setFocus();
        ui().lvImport->setCurrentIndex(model()->index(4, 0));
        QTest::keyClick(ui().lvImport, Qt::Key_Return);
        QCOMPARE(Column(View::AmountColumn).at(4), QString("-10.00"));
        QTest::keyClick(ui().lvImport, Qt::Key_Return);

        ToggleCheck(2);
        QTest::mouseClick(ui().ckChangeAmountSign, Qt::LeftButton);
        QCOMPARE(Column(View::AmountColumn), QStringList({"4.50", "-1,250.00", "950.00", "62.35", "-10.00"}));
        QCOMPARE(Checks(), QList<bool>({true, true, false, true, true}));  // marks stay
        ui().mnChangeSigns->trigger();  // the same command from the Edit menu
        QCOMPARE(Column(View::AmountColumn), amounts);
    }

    void convertWritesTheCheckedRowsInListOrder()
    {
        LoadFive();
        ClickHeader(View::DateColumn);
        ClickHeader(View::DateColumn);  // newest first
        QCOMPARE(Column(View::AmountColumn), QStringList({"-62.35", "10.00", "1,250.00", "-4.50", "-950.00"}));
        ToggleCheck(1);
        ToggleCheck(3);
        QCOMPARE(Checks(), QList<bool>({true, false, true, false, true}));
        QCOMPARE(ui().laChecked->text(), QString("3 of 5 checked"));

        ui().ckOpenAfterSave->click();
        QStringList opened;
        ShellOpener::TScopedHandler watch([&opened](const QString& what) { opened << what; });
        const QString out = Path("out.qif");
        QString proposed;
        WhenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            proposed = dialog->selectedFiles().value(0);
            // selectFile leaves the name box alone once it has the focus,
            // which it gets at a moment the test does not control.
            auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(nameBox);
            nameBox->setText(out);
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(ui().btSave, Qt::LeftButton);
        QCOMPARE(QFileInfo(proposed).fileName(), QString("march.qif"));
        QCOMPARE(QIFAmounts(out), QStringList({"-62.35", "1250.00", "-950.00"}));
        QCOMPARE(opened, QStringList{out});  // "Open After Save"
    }

    void targetChangeAndOutputOptionsReachTheSession()
    {
        ui().edQIFDateFormat->setCurrentText("YYYY-MM-DD");
        QCOMPARE(window->Session().Options().QIFDateFormat, QString("YYYY-MM-DD"));
        ui().cbTarget->setFocus();
        const int quicken2015 = ui().cbTarget->findText("Quicken 2015-16 for PC");
        QVERIFY(quicken2015 > 0);
        ui().cbTarget->setCurrentIndex(quicken2015);
        QCOMPARE(window->Session().Options().Target, quicken2015);
        QCOMPARE(ui().edQIFDateFormat->currentText(), QString("MM/DD'YYYY"));

        ui().edQIFAccountName->clear();
        QTest::keyClicks(ui().edQIFAccountName, "Visa");
        ui().cbEncoding->setCurrentIndex(ui().cbEncoding->findText("Hebrew"));
        ui().ckMarkAllCleared->click();
        const TSessionOptions& o = window->Session().Options();
        QCOMPARE(o.AccountName, QString("Visa"));
        QCOMPARE(o.Encoding, QString("Hebrew"));
        QCOMPARE(o.MarkAllCleared, false);
    }

    void menuCommandsAndTheirShortcuts()
    {
        QStringList opened;
        ShellOpener::TScopedHandler watch([&opened](const QString& what) { opened << what; });
        window->Session().ProfilesFolder = Path("CSV Mappings/");
        ui().mnOpenMappingFolder->trigger();
        ui().mnOnlineHelp->trigger();
        QCOMPARE(opened, QStringList({Path("CSV Mappings/"), MyApp().ManualURL}));

        QString title;
        WhenModalShows([&title](QWidget* modal) {
            title = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::keySequence(window.get(), QKeySequence::Open);
        QCOMPARE(title, window->Session().Texts().Text(TSessionTexts::OpenDialogTitle));

        WhenModalShows([&title](QWidget* modal) {
            title = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        ui().mnAbout->trigger();
        QCOMPARE(title, QString("About"));

        // Ctrl+S converts: with rows loaded the save dialog asks for the name.
        QApplication::setActiveWindow(window.get());  // the desktop gives the focus back after a dialog
        LoadFive();
        WhenModalShows([&title](QWidget* modal) {
            title = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::keySequence(window.get(), QKeySequence::Save);
        QCOMPARE(title, window->Session().Texts().Text(TSessionTexts::SaveDialogTitle));
    }

    void encryptedStatementAsksForItsPassword()
    {
        PdfFixture doc;
        auto& page = doc.AddPage();
        page.Text(40, 100, "Date", 9, "Helvetica-Bold");
        page.Text(110, 100, "Description", 9, "Helvetica-Bold");
        page.Text(450, 100, "Amount", 9, "Helvetica-Bold");
        page.Text(40, 116, "03/02/2024", 9);
        page.Text(110, 116, "LOCKED SHOP", 9);
        page.Text(453, 116, "-7.25", 9, "Courier");
        doc.Save(Path("locked.pdf"), "open sesame");

        QString prompt;
        WhenModalShows([&prompt](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            prompt = dialog->labelText();
            dialog->setTextValue("open sesame");
            dialog->accept();
        });
        Load(Path("locked.pdf"));
        QCOMPARE(prompt, QString("PDF Password:"));
        QCOMPARE(Column(View::AmountColumn), QStringList{"-7.25"});
    }

    void unreadableFileIsReportedAndTheWindowGoesOn()
    {
        QFile damaged(Path("damaged.pdf"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("%PDF-1.4\nthis is not a statement\n");
        damaged.close();
        QString message;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            message = box->text();
            icon = box->icon();
            box->accept();
        });
        Load(Path("damaged.pdf"));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY2(message.contains("damaged.pdf"), qPrintable(message));
        QCOMPARE(model()->rowCount(), 0);
        QVERIFY(ui().btReadFile->isEnabled());
        QVERIFY(!QApplication::overrideCursor());

        LoadFive();  // the next load works as ever
        QCOMPARE(model()->rowCount(), 5);
    }

    void selectAllSetsEveryCheckMark()
    {
        LoadFive();
        QTest::mouseClick(ui().ckSelectAll, Qt::LeftButton);
        QCOMPARE(Checks(), QList<bool>(5, false));
        QCOMPARE(ui().laChecked->text(), QString("0 of 5 checked"));
        QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);  // "Select &All"
        QTRY_COMPARE(Checks(), QList<bool>(5, true));  // a mnemonic clicks the box a moment later
    }

    void yearChangeRechecksRowsAndKeepsSigns()
    {
        LoadFive();
        ClickHeader(View::AmountColumn);
        ToggleCheck(0);
        DoubleClickRow(4);  // the largest amount, 1,250.00
        ui().edYear->setFocus();
        ui().edYear->selectAll();
        QTest::keyClicks(ui().edYear, "2021");
        QTest::keyClick(ui().edYear, Qt::Key_Return);

        QCOMPARE(Column(View::DateColumn),
                 QStringList({"2021-Mar-02", "2021-Mar-05", "2021-Mar-01", "2021-Mar-09", "2021-Mar-07"}));
        QCOMPARE(Checks(), QList<bool>(5, true));
        QCOMPARE(Column(View::AmountColumn), QStringList({"-4.50", "-1,250.00", "-950.00", "-62.35", "10.00"}));
        QCOMPARE(window->Session().Options().Year, 2021);
    }

    void inputDateFormatChangeReadsTheFileAgain()
    {
        LoadFive();
        DoubleClickRow(0);
        ToggleCheck(1);
        ui().cbInputDateFormat->setFocus();
        QTest::keyClick(ui().cbInputDateFormat, Qt::Key_Down);
        QCOMPARE(ui().cbInputDateFormat->currentText(), QString("D/M/Y"));
        WaitForLoad();

        QCOMPARE(Column(View::DateColumn),
                 QStringList({"2024-Feb-03", "2024-May-03", "2024-Jan-03", "2024-Sep-03", "2024-Jul-03"}));
        QCOMPARE(Column(View::AmountColumn).at(0), QString("-4.50"));  // the sign change is gone
        QCOMPARE(Checks(), QList<bool>(5, true));
    }

    void fileBoxShowsItsPlaceholderOnlyWhileEmptyAndLeft()
    {
        TFileBox* box = ui().edFileName;
        const QString placeholder = window->Session().Texts().Text(TSessionTexts::FileBoxPlaceholder);
        QCOMPARE(placeholder, QString("Type a file name here or browse and load..."));
        box->setFocus();
        QVERIFY(box->hasFocus());
        QCOMPARE(box->placeholderText(), QString());
        QVERIFY(!box->font().italic());

        QTest::keyClick(box, Qt::Key_Tab);  // tabbing out of the empty box
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->placeholderText(), placeholder);
        QVERIFY(box->font().italic());
        QCOMPARE(box->text(), QString());
        QCOMPARE(window->Session().Options().FileBox, QString());

        QTest::mouseClick(box, Qt::LeftButton);  // clicking into it
        QCOMPARE(box->placeholderText(), QString());
        QVERIFY(!box->font().italic());

        QTest::keyClicks(box, "x.pdf");
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(box->placeholderText(), QString());
        QVERIFY(!box->font().italic());
        QCOMPARE(window->Session().Options().FileBox, QString("x.pdf"));
    }

    void wheelScrollsTheListUnderThePointerAndNeverTheYear()
    {
        WriteStatement(Path("long.pdf"), ManyLines(120));
        Load(Path("long.pdf"));
        QCOMPARE(model()->rowCount(), 120);
        QApplication::processEvents();  // the list lays out its rows
        QScrollBar* bar = ui().lvImport->verticalScrollBar();
        QVERIFY(bar->maximum() > 10);
        QWidget* list = ui().lvImport->viewport();
        const int target = ui().cbTarget->currentIndex();
        const int year = ui().edYear->value();

        // Pointer on the list, focus in the account name box: one line per notch.
        ui().edQIFAccountName->setFocus();
        PointerOver(list);
        Wheel(list, 2);
        QCOMPARE(bar->value(), 2);
        QCOMPARE(ui().edQIFAccountName->text(), QString("Checking"));
        // Focus on a combo box: the list scrolls, the combo keeps its value.
        ui().cbTarget->setFocus();
        Wheel(ui().cbTarget, 1);
        QCOMPARE(bar->value(), 3);
        QCOMPARE(ui().cbTarget->currentIndex(), target);

        // Focus in the year box: neither the year nor the list moves.
        ui().edYear->setFocus();
        Wheel(list, 3);
        Wheel(ui().edYear, -3);
        QCOMPARE(bar->value(), 3);
        QCOMPARE(ui().edYear->value(), year);

        // Once the pointer has left the list, the focused control has the wheel again.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(list, &leave);
        ui().cbTarget->setFocus();
        Wheel(ui().cbTarget, 1);
        QCOMPARE(bar->value(), 3);
        QCOMPARE(ui().cbTarget->currentIndex(), target + 1);
        // The year box never takes the wheel, focused or not.
        Wheel(ui().edYear, 2);
        QCOMPARE(ui().edYear->value(), year);
    }

    void helpPanelFollowsThePointerInsteadOfTooltips()
    {
        QCOMPARE(window->findChild<QLabel*>("laHelpHint")->text(), THintHelper::DefaultHint);
        ui().cbTarget->setToolTip("a tooltip nobody sees");
        QVERIFY(HintOver(ui().cbTarget).startsWith("Accounting software has different expectactions"));
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(HintOver(ui().ckChangeAmountSign).startsWith("Use Change +/- to reverse amount signs"));
        // The inner edit box of the year spin box answers with the spin box's name.
        QCOMPARE(HelpPanelName(ui().edYear->findChild<QLineEdit*>()), QString("edYear"));

        auto* accountNumber = new QLineEdit(ui().paOutputQIF);
        accountNumber->setObjectName("edAccountNumber");
        QVERIFY(HintOver(accountNumber).startsWith("Account ID(#,number) is important"));
        auto* currency = new QLineEdit(ui().paOutputQIF);
        currency->setObjectName("cbCurrencyDateFormat");
        QCOMPARE(HintOver(currency), THintHelper::DefaultHint);

        HintOver(ui().cbTarget);
        window->SetHint(QString(), false);
        QCOMPARE(window->findChild<QLabel*>("laHelpHint")->text(), THintHelper::DefaultHint);
    }

    void rowRemarksShowAMarkAndExplainThemselvesUnderThePointer()
    {
        LoadFive();
        const QString remark = "The balance does not add up after this row.";
        window->ReviewModel()->SetRowRemark([remark](int row) { return row == 1 ? remark : QString(); });
        QVERIFY(!model()->index(1, View::RowNumberColumn).data(Qt::DecorationRole).isNull());
        QVERIFY(model()->index(0, View::RowNumberColumn).data(Qt::DecorationRole).isNull());

        QWidget* list = ui().lvImport->viewport();
        const auto hintAtRow = [&](int row) {
            const QPoint at = ui().lvImport->visualRect(model()->index(row, View::PayeeColumn)).center();
            QHelpEvent tip(QEvent::ToolTip, at, list->mapToGlobal(at));
            QApplication::sendEvent(list, &tip);
            return window->findChild<QLabel*>("laHelpHint")->text();
        };
        QCOMPARE(hintAtRow(1), remark);
        QVERIFY(window->findChild<QPushButton*>("btHint")->isHidden());
        // A row without a remark gives the list's own hint back.
        QCOMPARE(hintAtRow(0), THintHelper::DefaultHint);
    }

    void aRowWhoseBalanceDisagreesIsMarkedAfterALoad()
    {
        using namespace StatementLayouts;
        PdfFixture doc;
        Print(doc, RunningBalanceWithAWrongRow);
        const QString path = Path("running.pdf");
        doc.Save(path);
        Load(path);
        QCOMPARE(model()->rowCount(), 6);

        QList<int> marked;
        for (int row = 0; row < model()->rowCount(); ++row)
            if (!model()->index(row, View::RowNumberColumn).data(Qt::DecorationRole).isNull())
                marked << row;
        QCOMPARE(marked, QList<int>{2});
        // The rows take the statement's year, and the year box shows it
        // without taking it for a year the user chose.
        QCOMPARE(ui().edYear->value(), 2017);
        QVERIFY(!window->Session().Options().YearChosen);
        QVERIFY(window->ReviewModel()->RowRemark(2).contains("balance"));
        QVERIFY(window->ReviewModel()->RowRemark(1).isEmpty());
    }

    void busyWindowShowsProgressKeepsCommandsOutAndClosingStopsTheLoad()
    {
        WriteStatement(Path("long.pdf"), ManyLines(3000), 30);  // a hundred pages
        QStringList progress;
        QList<bool> commandsEnabled;
        bool busyPointer = true;
        bool cancelShown = true;
        connect(ui().pbProgress, &QProgressBar::valueChanged, this, [&] {
            progress << ui().laStatus->text();
            commandsEnabled << (ui().btReadFile->isEnabled() || ui().mnLoad->isEnabled() || ui().btSave->isEnabled()
                                || ui().mnSave->isEnabled() || ui().edFileName->isEnabled()
                                || ui().cbInputDateFormat->isEnabled() || ui().edYear->isEnabled()
                                || ui().mnLanguage->isEnabled() || ui().mnCheckForUpdates->isEnabled()
                                || ui().mnAbout->isEnabled() || ui().mnOpenMappingFolder->isEnabled());
            busyPointer = busyPointer && QApplication::overrideCursor()
                          && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            cancelShown = cancelShown && ui().btCancelLoad->isVisible() && ui().btCancelLoad->isEnabled();
            if (progress.size() == 3)
                window->close();  // closing in the middle stops the load, then the window closes
        });
        Load(Path("long.pdf"));

        QVERIFY(progress.size() >= 3);
        QVERIFY2(progress.size() < 100, qPrintable(progress.last()));
        QCOMPARE(progress.first(), QString("long.pdf: page 1 of 100"));
        QCOMPARE(progress.at(2), QString("long.pdf: page 3 of 100"));
        QCOMPARE(commandsEnabled, QList<bool>(progress.size(), false));
        QVERIFY(busyPointer);
        QVERIFY(cancelShown);
        QCOMPARE(model()->rowCount(), 0);   // the list as it was before the load
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(ui().btCancelLoad->isHidden());
        QVERIFY(ui().btReadFile->isEnabled() && ui().mnLoad->isEnabled() && ui().edYear->isEnabled());
        QTRY_VERIFY(!window->isVisible());
    }

    // A 500-page statement read on the worker thread: the window takes input
    // while it reads and shows page after page; Esc stops the load and leaves
    // the list as it was, check marks and all.
    void escapeStopsA500PageLoadAndLeavesTheListAsItWas()
    {
        LoadFive();
        ToggleCheck(1);
        const QStringList amountsBefore = Column(View::AmountColumn);
        WriteStatement(Path("long.pdf"), ManyLines(25000), 50);
        QList<int> pages;
        bool typedWhileLoading = false;
        connect(ui().pbProgress, &QProgressBar::valueChanged, this, [&](int page) {
            pages << page;
            if (pages.size() != 5)
                return;
            QVERIFY(window->Session().IsLoading());
            QTest::keyClicks(ui().edQIFAccountName, " X");
            typedWhileLoading = window->Session().IsLoading() && ui().edQIFAccountName->text().endsWith(" X");
            QTest::keyClick(window.get(), Qt::Key_Escape);
        });
        Load(Path("long.pdf"));

        QVERIFY(typedWhileLoading);
        QVERIFY(pages.size() >= 5);
        QVERIFY2(pages.last() < 500, qPrintable(QString::number(pages.last())));
        QCOMPARE(ui().laStatus->text(), window->Session().Texts().Text(TSessionTexts::LoadCancelled));
        QCOMPARE(model()->rowCount(), 5);
        QCOMPARE(Column(View::AmountColumn), amountsBefore);
        QCOMPARE(Checks(), QList<bool>({true, false, true, true, true}));
        QVERIFY(ui().btReadFile->isEnabled());
    }

    void droppedStatementsLoad()
    {
        const QString path = Path("dropped.PDF");
        WriteStatement(path, FiveLines);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Path("notes.txt")), QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        WaitForLoad();
        QCOMPARE(model()->rowCount(), 5);
        QCOMPARE(ui().edFileName->text(), path);

        QMimeData text;
        text.setUrls({QUrl::fromLocalFile(Path("notes.txt"))});
        QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        refused.setAccepted(false);
        QApplication::sendEvent(window.get(), &refused);
        QVERIFY(!refused.isAccepted());
    }

    void settingsComeBackAfterClosingAndReopening()
    {
        ui().cbInputDateFormat->setCurrentIndex(ui().cbInputDateFormat->findText("Y/M/D"));
        ui().cbTarget->setCurrentIndex(ui().cbTarget->findText("YNAB"));
        ui().edQIFDateFormat->setCurrentText("YYYY-MM-DD");
        ui().cbQIFAccountType->setCurrentText("CCard");
        ui().edQIFAccountName->setText("Visa Gold");
        ui().ckMarkAllCleared->setChecked(false);
        ui().cbEncoding->setCurrentIndex(ui().cbEncoding->findText("Japanese"));
        ui().ckOpenAfterSave->setChecked(true);
        window->setGeometry(QRect(QPoint(40, 50), QSize(900, 600)));
        const QString loaded = LoadFive();

        CloseAndReopen();
        QCOMPARE(ui().cbInputDateFormat->currentText(), QString("Y/M/D"));
        QCOMPARE(ui().cbTarget->currentText(), QString("YNAB"));
        QCOMPARE(ui().edQIFDateFormat->currentText(), QString("YYYY-MM-DD"));
        QCOMPARE(ui().cbQIFAccountType->currentText(), QString("CCard"));
        QCOMPARE(ui().edQIFAccountName->text(), QString("Visa Gold"));
        QVERIFY(!ui().ckMarkAllCleared->isChecked());
        QCOMPARE(ui().cbEncoding->currentText(), QString("Japanese"));
        QVERIFY(ui().ckOpenAfterSave->isChecked());
        QCOMPARE(window->geometry().size(), QSize(900, 600));
        QCOMPARE(window->Session().Options().Target, ui().cbTarget->currentIndex());
        QVERIFY(!window->FirstTimeRun());

        // The open dialog starts at the statement loaded last.
        QString folder;
        WhenModalShows([&folder](QWidget* modal) {
            folder = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::mouseClick(ui().btReadFile, Qt::LeftButton);
        QCOMPARE(folder, QFileInfo(loaded).absolutePath());
    }

    void firstRunNoticeOnlyOnTheFirstStart()
    {
        QVERIFY(window->FirstTimeRun());
        QStringList shown;
        // The notice first, then the open dialog (the file box is empty).
        WhenModalShows([&](QWidget* notice) {
            shown << notice->objectName();
            WhenModalShows([&](QWidget* open) {
                shown << open->windowTitle();
                QTest::keyClick(open, Qt::Key_Escape);
            });
            QTest::keyClick(notice, Qt::Key_Return);
        });
        window->FirstIdle(false);
        QCOMPARE(shown, QStringList({"ConverterFirstNotice", window->Session().Texts().Text(TSessionTexts::OpenDialogTitle)}));

        CloseAndReopen();
        QVERIFY(!window->FirstTimeRun());
        shown.clear();
        WhenModalShows([&](QWidget* open) {
            shown << open->windowTitle();
            QTest::keyClick(open, Qt::Key_Escape);
        });
        window->FirstIdle(false);
        QCOMPARE(shown, QStringList{window->Session().Texts().Text(TSessionTexts::OpenDialogTitle)});
    }

    void namedStatementLoadsAtTheFirstIdleMoment()
    {
        const QString path = Path("named.pdf");
        WriteStatement(path, FiveLines);
        window->Session().Options().FileBox = path;
        window->ShowOptions();
        // The notice of the first start comes first; no open dialog follows.
        WhenModalShows([](QWidget* notice) { QTest::keyClick(notice, Qt::Key_Return); });
        window->FirstIdle(true);
        WaitForLoad();
        QCOMPARE(model()->rowCount(), 5);
    }

    void languageMenuTranslatesTheWindowAndIsRemembered()
    {
        LoadFive();
        emit ui().mnLanguage->aboutToShow();
        QAction* german = nullptr;
        for (QAction* action : ui().mnLanguage->actions())
            if (action->data().toString() == "de")
                german = action;
        QVERIFY(german);
        QVERIFY(!german->isChecked());
        german->trigger();

        QCOMPARE(ui().btReadFile->text(), QString("Durchsuchen"));
        QCOMPARE(ui().ckChangeAmountSign->text(), QString("+ / - umkehren"));
        QCOMPARE(ui().pcMain->tabText(0), QString("Buchungen"));
        QCOMPARE(model()->headerData(View::PayeeColumn, Qt::Horizontal).toString(), QString::fromUtf8("Empfänger"));
        QCOMPARE(model()->headerData(View::AmountColumn, Qt::Horizontal).toString(), QString("Betrag"));
        // Labels, buttons, menus, every column and the status texts follow as well.
        const struct {
            QString shown;
            const char* german;
        } texts[] = {
            {ui().laYear->text(), "Jahr, falls fehlend:"},
            {ui().laQIFDateFormat->text(), "Datumsformat:"},
            {ui().MarkAllClearedBox->Caption()->text(), "Alle Buchungen als abgeglichen markieren"},
            {ui().btSave->text(), "Konvertieren"},
            {ui().mnSortBy->title(), "Sortieren nach"},
            {ui().paHelp->HelpButton()->text(), "Hilfe"},
            {model()->headerData(View::WithdrawalColumn, Qt::Horizontal).toString(), "Abbuchung"},
            {ui().laChecked->text(), "5 von 5 ausgewählt"},
        };
        for (const auto& text : texts)
            QCOMPARE(text.shown, QString::fromUtf8(text.german));
        // A count shown after the switch is built from the German pattern.
        ToggleCheck(1);
        QCOMPARE(ui().laChecked->text(), QString::fromUtf8("4 von 5 ausgewählt"));
        // The dialogs the window opens take its texts.
        QString aboutTitle;
        WhenModalShows([&aboutTitle](QWidget* about) {
            aboutTitle = about->windowTitle();
            QTest::keyClick(about, Qt::Key_Escape);
        });
        ui().mnAbout->trigger();
        QCOMPARE(aboutTitle, QString("Info"));
        // The translated amount column stays right-aligned and wide enough.
        QCOMPARE(model()->headerData(View::AmountColumn, Qt::Horizontal, Qt::TextAlignmentRole)
                         .value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        ui().edFileName->clear();
        QTest::keyClick(ui().edFileName, Qt::Key_Tab);
        QVERIFY(ui().edFileName->placeholderText().startsWith("Dateinamen eingeben"));
        // Longer captions never push the output options out of their panel sideways.
        QApplication::processEvents();
        QVERIFY(ui().paOutputOptions->width() <= ui().paOutputBox->viewport()->width());

        emit ui().mnLanguage->aboutToShow();
        for (QAction* action : ui().mnLanguage->actions())
            if (action->data().toString() == "de")
                QVERIFY(action->isChecked());

        CloseAndReopen();
        QCOMPARE(ui().btReadFile->text(), QString("Durchsuchen"));
        QCOMPARE(model()->headerData(View::PayeeColumn, Qt::Horizontal).toString(), QString::fromUtf8("Empfänger"));
    }

    void switchingBackToEnglishShowsTheBuiltInTexts()
    {
        Translator().SetLanguage("de");
        Translator().SetLanguage("en");
        // The English file holds every text of the window as it is built in.
        const TMainWindowTexts& builtIn = TMainWindowTexts::BuiltIn();
        for (const TMainWindowTexts::TKey key : builtIn.Keys())
            QCOMPARE(window->Texts().Text(key), builtIn.Text(key));
        QCOMPARE(ui().laTarget->text(), builtIn.Text(TMainWindowTexts::TargetLabel));
        QCOMPARE(ui().paHelp->HelpButton()->text(), builtIn.Text(TMainWindowTexts::HelpButton));
    }

private:
    static QString HelpPanelName(const QWidget* widget) { return THelpPanel::ControlName(widget); }
    static void ResetProcessState();
};

void MainWindowTest::ResetProcessState()
{
    AccountRegistry().DestroyAll();
    View::Reset();
    ResetTranslatorForTests();
}

TW_GUI_TEST_MAIN(MainWindowTest)

#include "MainWindowTest.moc"
