#include "AboutBox.h"
#include "FirstRunNotice.h"
#include "GuiTestMain.h"
#include "HelpPanel.h"
#include "Hints.h"
#include "MyApp.h"
#include "PasswordDialog.h"
#include "QtSessionToolkit.h"
#include "ShellOpener.h"
#include "WindowTestSupport.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MyApp().Load(QString()); }

    void noticeTextHasTodaysDateAndEveryPoint()
    {
        const QString html = TConverterFirstNotice::NoticeHtml(QDate(2017, 1, 5));
        QVERIFY(html.startsWith("IMPORTANT! Please read below.<br>"));
        QVERIFY(html.contains("dates are always YYYY-MMM-DD like 2017-Jan-05, set expected date format if needed"));
        QVERIFY(html.contains("would liek to import into, if not listed select \"MS Money or other\""));
        QVERIFY(html.endsWith("- Backup your Quicken or other accounting software data file before importing"));

        // Every line of the notice shows on its own line of the page.
        TConverterFirstNotice notice(nullptr, QDate(2017, 1, 5));
        const QString shown = notice.TextControl()->toPlainText();
        QVERIFY(shown.contains("IMPORTANT! Please read below.\n\nWhen converting PDF files:\n- Check dates"));
        QVERIFY(shown.contains("use Change +/- once per file\n- Double click individual amount"));
    }

    void noticeIsSizedByTheMainWindow()
    {
        QWidget main;
        main.resize(756, 461);
        main.show();
        TConverterFirstNotice over(&main);
        QCOMPARE(over.windowTitle(), MyApp().Caption());
        QCOMPARE(over.size(), QSize(main.frameGeometry().width() * 7 / 10, main.frameGeometry().height() * 8 / 10));
        QVERIFY((over.geometry().center() - main.frameGeometry().center()).manhattanLength() <= 2);

        TConverterFirstNotice alone(nullptr);
        QCOMPARE(alone.size(), QSize(300, 200));
    }

    void openGuideOpensTheManualAndLeavesTheNoticeOpen()
    {
        QStringList opened;
        ShellOpener::TScopedHandler watch([&opened](const QString& what) { opened << what; });
        TConverterFirstNotice notice(nullptr);
        notice.show();
        notice.findChild<QPushButton*>("btOpenGuide")->click();
        QCOMPARE(opened, QStringList{MyApp().ManualURL});
        QVERIFY(notice.isVisible());

        notice.findChild<QPushButton*>("btOk")->click();
        QCOMPARE(notice.result(), int(QDialog::Accepted));
        QVERIFY(!notice.isVisible());
    }

    void showReturnsWhenEnterPressesOk()
    {
        QString title;
        WhenModalShows([&title](QWidget* modal) {
            title = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        TConverterFirstNotice::Show(nullptr);
        QCOMPARE(title, MyApp().Caption());
    }

    void passwordDialogAsksWithHiddenCharacters()
    {
        TPasswordDialog prompt;
        WhenModalShows([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Tarnwick"));
            QCOMPARE(dialog->labelText(), QString("PDF Password:"));
            auto* edit = dialog->findChild<QLineEdit*>();
            QVERIFY(edit);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            QTest::keyClicks(edit, "s3cr3t pw");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(prompt.AskPassword("statement.pdf"), std::optional<QString>("s3cr3t pw"));

        WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(prompt.AskPassword("statement.pdf"), std::optional<QString>());
    }

    void dialogFiltersMatchEitherCase_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("open") << "(PDF Files)|*.PDF|All Files (*.*)|*.*"
                              << "(PDF Files) (*.PDF *.pdf);;All Files (*.*) (*)";
        QTest::newRow("save") << "(*.qif)|*.qif" << "(*.qif) (*.qif *.QIF)";
        QTest::newRow("several patterns") << "Statements|*.pdf;*.Qif" << "Statements (*.pdf *.PDF *.Qif *.QIF *.qif)";
        QTest::newRow("pattern missing") << "Lonely" << "";
    }

    void dialogFiltersMatchEitherCase()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(TQtSessionToolkit::QtFilterOf(filter), qt);
    }

    void messageBoxHasTheProductNameAndTheAskedButtons()
    {
        QWidget window;
        TQtSessionToolkit toolkit(&window);
        WhenModalShows([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), MyApp().Name);
            QCOMPARE(box->text(), QString("Replace <b>it</b>?"));
            QCOMPARE(box->textFormat(), Qt::PlainText);  // messages quote file names, never markup
            QCOMPARE(box->icon(), QMessageBox::Question);
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(toolkit.AskYesNo("Replace <b>it</b>?"));

        WhenModalShows([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QCOMPARE(box->windowTitle(), QString("Trouble"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QVERIFY(!box->button(QMessageBox::Yes));
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(toolkit.AppMessageBox("Broken", ISessionToolkit::Icon::Error, ISessionToolkit::Buttons::Ok,
                                       "Trouble"),
                 ISessionToolkit::Answer::Ok);
    }

    void aboutBoxLinksOpenTheHomePageWithTheVersion()
    {
        QStringList opened;
        ShellOpener::TScopedHandler watch([&opened](const QString& what) { opened << what; });
        TAboutBox about;
        QCOMPARE(about.windowTitle(), QString("About"));
        QCOMPARE(about.findChild<QLabel*>("laVersion")->text(), "Version " + MyApp().Version);
        QLabel* home = about.findChild<QLabel*>("laHomePage");
        QCOMPARE(home->textFormat(), Qt::PlainText);
        QCOMPARE(home->text(), MyApp().HomeURL);
        QTest::mouseClick(home, Qt::LeftButton);
        QCOMPARE(opened, QStringList{MyApp().HomeURL + "?version=" + MyApp().Version});
    }

    void helpPanelShowsHintsByControlName()
    {
        THelpPanel panel;
        QLabel* text = panel.findChild<QLabel*>("laHelpHint");
        QVERIFY(text && text->wordWrap());

        panel.SetHint("cbTarget", false);
        QCOMPARE(text->text(), THintHelper::GetHint("cbTarget").Hint);
        QVERIFY(text->text().startsWith("Accounting software"));
        QVERIFY(panel.HelpButton()->isHidden());

        panel.SetHint("A row's own explanation", true);
        QCOMPARE(text->text(), QString("A row's own explanation"));

        panel.SetHint(QString(), false);
        QCOMPARE(text->text(), THintHelper::DefaultHint);
        QVERIFY(panel.HelpButton()->isHidden());
    }
};

TW_GUI_TEST_MAIN(DialogsTest)

#include "DialogsTest.moc"
