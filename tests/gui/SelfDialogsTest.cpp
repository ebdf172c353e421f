// The translation editor, the update dialog and the first start's
// installation report, each against a server of the test's own on 127.0.0.1.
#include "AboutBox.h"
#include "DateHelper.h"
#include "GuiTestMain.h"
#include "LanguageTranslator.h"
#include "MainWindow.h"
#include "MyApp.h"
#include "ParsedTransactionView.h"
#include "PasswordDialog.h"
#include "SectionReader.h"
#include "SelfTranslateDialog.h"
#include "SelfUpdateDialog.h"
#include "TempHome.h"
#include "TestHttpServer.h"
#include "UpdateTestKit.h"
#include "WindowedStart.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

const char* const kNotAvailable = "Updates are not available at this moment";

// Where the updater puts its download: a folder of the test's.
class TFolderUpdatePlatform : public IUpdatePlatform {
public:
    explicit TFolderUpdatePlatform(QString folder) : FFolder(std::move(folder)) {}
    QString TemporaryFolder() override { return FFolder; }
    QString RunningProgram() override { return FFolder + "installed/Tarnwick"; }
    bool RunWithAdministratorRights(const QString&, const QStringList&, const QString&) override
    {
        ++Starts;
        return true;
    }
    void EndApplication() override {}
    int Starts = 0;

private:
    QString FFolder;
};

// The update dialog, counting how often it told the updater to stop.
class TCountingUpdateDialog : public TfmSelfUpdate {
public:
    using TfmSelfUpdate::TfmSelfUpdate;
    int StopAnswers = 0;

    TUpdateDialogResult ShowUpdate(const QString& version, const QString& description, const QString& label,
                                   const QString& url, const TUpdateProceedProc& proceed) override
    {
        const auto counted = [this, proceed](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
                                             const TUpdateFailureProc& failure) {
            return proceed(
                progress,
                [this, cancel] {
                    const bool stop = cancel();
                    StopAnswers += stop ? 1 : 0;
                    return stop;
                },
                failure);
        };
        return TfmSelfUpdate::ShowUpdate(version, description, label, url, counted);
    }
};

// The grid row of a key in a section, or -1.
int RowOf(const QTableWidget* grid, const QList<TTranslationRow>& rows, const QString& section, const QString& key)
{
    for (int row = 0; row < rows.size(); ++row)
        if (!rows.at(row).IsSection && rows.at(row).Section == section && rows.at(row).Key == key)
            return grid->item(row, TfmSelfTranslate::KeyColumn) ? row : -1;
    return -1;
}

void PickCode(QComboBox* picker, const QString& code)
{
    const int index = picker->findData(code);
    QVERIFY2(index >= 0, qPrintable(code));
    picker->setCurrentIndex(index);
}

// Runs act on the next modal dialog of the given kind, once it shows. It
// waits for it (rather than taking the next event loop's modal widget), as a
// request may run its own event loop before the dialog comes.
template <class Dialog>
void WhenShown(std::function<void(Dialog*)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
    });
    poll->start();
}

// Types fileName into a file dialog's name box and presses Save. The dialog's
// selectFile leaves the box alone once it has the focus, which it gets at a
// moment the test does not control.
void SelectAndAccept(QFileDialog* dialog, const QString& fileName)
{
    auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(nameBox);
    nameBox->setText(fileName);
    QMetaObject::invokeMethod(dialog, "accept");  // the Save button
}

// Presses a message box's button and keeps its text.
void Answer(QMessageBox* box, QMessageBox::StandardButton button, QStringList* texts)
{
    texts->append(box->text());
    box->button(button)->click();
}

}  // namespace

class SelfDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTempHome> home;
    std::unique_ptr<QTemporaryDir> dir;

    QString Path(const QString& name) const { return dir->filePath(name); }

    static void ResetProcessState()
    {
        AccountRegistry().DestroyAll();
        TDateHelper::ResetState();
        TParsedTransactionView::Reset();
        ResetTranslatorForTests();
        MyApp().Load(QString());
        MyApp().InstallReportURL.clear();
        MyApp().TranslationUploadURL.clear();
    }

private slots:
    void init()
    {
        ResetProcessState();
        home = std::make_unique<TTempHome>();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void cleanup()
    {
        dir.reset();
        ResetProcessState();
        home.reset();
    }

    void editorMakesANewTranslationFromABaseLanguageSavesItAndSendsIt()
    {
        TTestHttpServer server;
        server.Serve("/lib/translate.php", TTestHttpResponse{200, "Thank you, eo received", {}, true, -1});
        MyApp().TranslationUploadURL = server.Url("/lib/translate.php").toString();
        TLanguageTranslator translator("Tarnwick", {QLocale(QLocale::English, QLocale::UnitedStates), std::nullopt});
        translator.AddPathInFront(dir->path());

        TfmSelfTranslate editor(translator);
        editor.show();
        QCOMPARE(editor.windowTitle(), QString("Add/Edit Translation"));
        auto* grid = editor.findChild<QTableWidget*>("lvTexts");
        editor.findChild<QRadioButton*>("rbNew")->click();
        PickCode(editor.findChild<QComboBox*>("cbNewLanguage"), "eo");
        PickCode(editor.findChild<QComboBox*>("cbBaseLanguage"), "de");
        QVERIFY(!editor.findChild<QComboBox*>("cbEditLanguage")->isEnabled());
        QCOMPARE(editor.LanguageCode(), QString("eo"));

        // Esperanto has no texts yet: the grid holds German's, German beside each.
        const QList<TTranslationRow> rows = editor.Rows();
        const int browse = RowOf(grid, rows, "TfmMain", "10003");
        QVERIFY(browse > 0);
        QCOMPARE(grid->item(browse, TfmSelfTranslate::TextColumn)->text(), QString("Durchsuchen"));
        QCOMPARE(grid->item(browse, TfmSelfTranslate::BaseTextColumn)->text(), QString("Durchsuchen"));
        QVERIFY(grid->item(browse, TfmSelfTranslate::TextColumn)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(grid->item(browse, TfmSelfTranslate::KeyColumn)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(grid->item(browse, TfmSelfTranslate::BaseTextColumn)->flags() & Qt::ItemIsEditable));
        int sections = 0;
        for (int row = 0; row < rows.size(); ++row) {
            if (!rows.at(row).IsSection)
                continue;
            ++sections;
            QCOMPARE(grid->item(row, 0)->text(), '[' + rows.at(row).Section + ']');
            QVERIFY(!(grid->item(row, 0)->flags() & Qt::ItemIsEditable));
            QCOMPARE(grid->columnSpan(row, 0), 3);
        }
        QVERIFY(sections >= 4);  // credits, TfmMain, TfmSelfTranslate, TfmSelfUpdate

        // One text typed and still in its editor when Save is pressed, one set in the grid.
        const int select = RowOf(grid, rows, "TfmMain", "10011");
        grid->item(select, TfmSelfTranslate::TextColumn)->setText(QString::fromUtf8("Elekti ĉ ä ñ ł"));
        grid->setCurrentCell(browse, TfmSelfTranslate::TextColumn);
        grid->editItem(grid->item(browse, TfmSelfTranslate::TextColumn));
        auto* typing = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(typing);
        typing->setText(QString::fromUtf8("Foliumi Обзор"));

        QStringList messages;
        WhenShown<QMessageBox>([&messages](QMessageBox* question) {
            Answer(question, QMessageBox::Yes, &messages);
            WhenShown<QMessageBox>([&messages](QMessageBox* answer) { Answer(answer, QMessageBox::Ok, &messages); });
        });
        editor.findChild<QPushButton*>("btSave")->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(messages, QStringList({"Would you like to send the language file to us to be included on the "
                                        "official release?",
                                        "Received response:\nThank you, eo received"}));

        // The file is in the first folder of the search path, and reads back.
        const QString saved = QDir(dir->path()).filePath("eo.lng");
        QCOMPARE(editor.SavedFile(), saved);
        translator.SetLanguage("eo");
        TSectionReader main("TfmMain");
        translator.Translate(main);
        translator.RemoveForm(main);
        QCOMPARE(main.Texts.value(10003), QString::fromUtf8("Foliumi Обзор"));
        QCOMPARE(main.Texts.value(10011), QString::fromUtf8("Elekti ĉ ä ñ ł"));
        QCOMPARE(main.Texts.value(10015), QString("Buchungen"));  // untouched: the base text

        // The upload: three fields, then the file as it was saved.
        QCOMPARE(server.Requests().size(), 1);
        const QByteArray body = server.Requests().first().Body;
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        qsizetype at = 0;
        for (const QByteArray& piece : {QByteArray("name=\"type\"\r\n\r\nTarnwick\r\n"),
                                        "name=\"version\"\r\n\r\n" + MyApp().Version.toUtf8() + "\r\n",
                                        QByteArray("name=\"language\"\r\n\r\neo\r\n"),
                                        QByteArray("name=\"file\"; filename=\"eo.lng\""),
                                        "\r\n\r\n" + file.readAll() + "\r\n"}) {
            const qsizetype found = body.indexOf(piece, at);
            QVERIFY2(found >= at, piece.constData());
            at = found + piece.size();
        }
    }

    void aFailedSaveAsksForAnotherPlaceUntilItWorksOrTheUserGivesUp()
    {
        TLanguageTranslator translator("Tarnwick", {QLocale(QLocale::English, QLocale::UnitedStates), std::nullopt});
        translator.AddPathInFront(Path("not made"));
        TfmSelfTranslate editor(translator);
        editor.show();
        editor.findChild<QRadioButton*>("rbEdit")->click();
        PickCode(editor.findChild<QComboBox*>("cbEditLanguage"), "pl");
        QCOMPARE(editor.LanguageCode(), QString("pl"));

        // Giving up: the dialog stays open and nothing is written.
        QStringList messages;
        QString title;
        WhenShown<QMessageBox>([&](QMessageBox* failure) {
            Answer(failure, QMessageBox::Ok, &messages);
            WhenShown<QFileDialog>([&](QFileDialog* save) {
                title = save->windowTitle();
                save->reject();
            });
        });
        QVERIFY(!editor.SaveTranslation());
        QVERIFY(editor.isVisible());
        QCOMPARE(title, QString("Save the language file"));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith("Could not save the language file. Please select another location\n\n"));
        QVERIFY(messages.first().contains(Path("not made/pl.lng")));

        // Another place: saved there (sending is switched off, so nothing is asked).
        const QString chosen = Path("mine.lng");
        WhenShown<QMessageBox>([&](QMessageBox* failure) {
            Answer(failure, QMessageBox::Ok, &messages);
            WhenShown<QFileDialog>([&](QFileDialog* save) { SelectAndAccept(save, chosen); });
        });
        QVERIFY(editor.SaveTranslation());
        QCOMPARE(editor.SavedFile(), chosen);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll()).contains(QString::fromUtf8("10003 = Przeglądaj\r\n")));
    }

    void languageMenuOpensTheEditorAndTheSavedLanguageBecomesCurrent()
    {
        TfmMain window;
        window.show();
        QAction* edit = window.Ui().mnAddEditTranslation;
        QVERIFY(edit->isVisible());

        // A new translation based on English: its texts show in the window at once.
        WhenShown<TfmSelfTranslate>([](TfmSelfTranslate* editor) {
            editor->findChild<QRadioButton*>("rbNew")->click();
            PickCode(editor->findChild<QComboBox*>("cbNewLanguage"), "eo");
            PickCode(editor->findChild<QComboBox*>("cbBaseLanguage"), "en");
            auto* grid = editor->findChild<QTableWidget*>("lvTexts");
            const int browse = RowOf(grid, editor->Rows(), "TfmMain", "10003");
            QVERIFY(browse > 0);
            grid->item(browse, TfmSelfTranslate::TextColumn)->setText("Foliumi");
            editor->findChild<QPushButton*>("btSave")->click();
        });
        edit->trigger();
        QCOMPARE(Translator().Language(), QString("eo"));
        QCOMPARE(window.Ui().btReadFile->text(), QString("Foliumi"));

        // Opened again, it edits the current language, in that language's texts.
        Translator().SetLanguage("de");
        QString caption, editing;
        WhenShown<TfmSelfTranslate>([&](TfmSelfTranslate* editor) {
            caption = editor->windowTitle();
            editing = editor->LanguageCode();
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        edit->trigger();
        QCOMPARE(caption, QString::fromUtf8("Übersetzung hinzufügen/bearbeiten"));
        QCOMPARE(editing, QString("de"));
        QCOMPARE(Translator().Language(), QString("de"));
    }

    void updateDialogShowsTheNewVersionAndLaterStopsTheDownload()
    {
        TTestHttpServer server;
        TTestHttpResponse stalled;
        stalled.Body = QByteArray(4 << 20, 'z');
        stalled.StallAfter = 256 * 1024;
        const QByteArray key = GenerateEd25519PrivateKeyPem();
        TTestHttpResponse document;
        document.Body = MakeRelease("3.0.6.8", stalled.Body, key).VersionDocument();
        server.Serve("/version.txt", document);
        server.Serve("/download/Tarnwick.zip", stalled);
        TMyApp app;
        app.Version = "3.0.6.7";
        app.UpdatePublicKey = Ed25519PublicKeyBase64(key);
        app.VersionURL = server.Url("/version.txt?version=3.0.6.7").toString();
        app.DownloadURL = server.Url("/download/Tarnwick.zip").toString();
        app.DownloadWebURL = "https://tarnwick.example/download/";
        TFolderUpdatePlatform platform(dir->path() + '/');
        Translator().SetLanguage("de");

        // The dialog over a window that stays open, as over the main window
        // (closing the last window would end every event loop).
        QWidget main;
        main.show();
        TCountingUpdateDialog dialog(&main);
        QStringList shown, messages;
        QList<int> progress;
        WhenShown<TfmSelfUpdate>([&](TfmSelfUpdate* shownDialog) {
            QCOMPARE(shownDialog, static_cast<TfmSelfUpdate*>(&dialog));
            shown << dialog.windowTitle() << dialog.findChild<QLabel*>("laVersion")->text()
                  << dialog.findChild<QPlainTextEdit*>("meDescription")->toPlainText()
                  << dialog.findChild<QLabel*>("www")->text() << dialog.findChild<QPushButton*>("btUpdate")->text()
                  << dialog.findChild<QPushButton*>("btLater")->text();
            auto* bar = dialog.findChild<QProgressBar*>("ProgressBar1");
            QVERIFY(!bar->isVisible());
            // "Later" once the first part of the archive has arrived.
            connect(bar, &QProgressBar::valueChanged, &dialog, [&, bar](int value) {
                progress << value;
                QVERIFY(bar->isVisible());
                if (progress.size() == 1)
                    QTimer::singleShot(0, dialog.findChild<QPushButton*>("btLater"), &QPushButton::click);
            });
            dialog.findChild<QPushButton*>("btUpdate")->click();
        });
        const TUpdateOutcome outcome =
            RunUpdateCheck(app, dialog, platform, [&messages](const QString& text) { messages << text; });

        QCOMPARE(shown, QStringList({"Automatisches Update", QString::fromUtf8("Neue Version 3.0.6.8 ist verfügbar!"),
                                     "New bank layouts",
                                     "https://tarnwick.example/download/",
                                     "Jetzt aktualisieren", QString::fromUtf8("Später")}));
        QCOMPARE(outcome, TUpdateOutcome::Failed);
        QCOMPARE(dialog.StopAnswers, 1);  // the download ended because of "Later"
        QCOMPARE(messages, QStringList{kNotAvailable});
        QVERIFY(!progress.isEmpty());
        QVERIFY(progress.first() > 0 && progress.first() < 100);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!QFile::exists(Path("Tarnwick.zip")));
        QCOMPARE(platform.Starts, 0);

        // "Later" before any download closes the dialog; nothing is said.
        messages.clear();
        WhenShown<TfmSelfUpdate>([](TfmSelfUpdate* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        QCOMPARE(RunUpdateCheck(app, dialog, platform, [&messages](const QString& text) { messages << text; }),
                 TUpdateOutcome::NoOutcome);
        QVERIFY(messages.isEmpty());
        QCOMPARE(server.Requests().size(), 3);  // two version documents, one download
    }

    void helpMenuRunsTheUpdateCheck()
    {
        TTestHttpServer server;
        server.Serve("/version.txt", TTestHttpResponse{200, "version=0\n", {}, true, -1});
        TTempHome::WriteFile(home->ConfigHome() + "Ostlen/Tarnwick.ini",
                             "[main]\nVersionURL=" + server.Url("/version.txt").toEncoded() + "\n");
        TfmMain window;
        window.show();
        QVERIFY(window.Ui().mnCheckForUpdates->isVisible());
        QStringList messages;
        bool pointerBackForMessage = false;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            pointerBackForMessage = QGuiApplication::overrideCursor() == nullptr;
            Answer(box, QMessageBox::Ok, &messages);
        });
        // While the version document loads the pointer is busy and the menu
        // item waits; the message shows with the pointer back.
        window.Ui().mnCheckForUpdates->trigger();
        QVERIFY(window.UpdateCheckRunning());
        QVERIFY(QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor);
        QVERIFY(!window.Ui().mnCheckForUpdates->isEnabled());
        QTRY_COMPARE(messages, QStringList{"The application is up to date"});
        QCOMPARE(server.Requests().size(), 1);
        QVERIFY(pointerBackForMessage);
        QTRY_VERIFY(!window.UpdateCheckRunning());
        QVERIFY(window.Ui().mnCheckForUpdates->isEnabled());
    }

    // A server that keeps the version document coming a byte at a time
    // neither holds up the window's input nor keeps it from closing.
    void theWindowTakesInputAndClosesWhileTheVersionDocumentLoads()
    {
        TTestHttpServer server;
        TTestHttpResponse trickle;
        trickle.Body = "version=99\ndescription=" + QByteArray(200, 'x') + "\n";
        trickle.TrickleIntervalMs = 100;
        server.Serve("/version.txt", trickle);
        TTempHome::WriteFile(home->ConfigHome() + "Ostlen/Tarnwick.ini",
                             "[main]\ninstalled=45000\nVersionURL=" + server.Url("/version.txt").toEncoded() + "\n");
        TfmMain window;
        window.show();
        window.Ui().mnCheckForUpdates->trigger();
        QVERIFY(window.UpdateCheckRunning());
        QTRY_COMPARE(server.Requests().size(), 1);

        // Typing into the account name box goes on.
        window.Ui().edQIFAccountName->setFocus();
        window.Ui().edQIFAccountName->clear();
        QTest::keyClicks(window.Ui().edQIFAccountName, "Joint");
        QCOMPARE(window.Session().Options().AccountName, QString("Joint"));

        // Closing stops the check: no dialog follows, the pointer is back.
        QVERIFY(window.close());
        QVERIFY(!window.UpdateCheckRunning());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Texts from a language file, the settings or a server never show as rich
    // text: an image in one would be loaded (from /dev/zero, until the memory
    // runs out). The windows are checked without being shown, so that a rich
    // label could do no harm here.
    void textsFromOutsideShowAsPlainText()
    {
        const QString hostile = "<img src=\"/nonexistent/picture.png\"><b>bold</b>";
        QByteArray file = "[TfmMain]\n";
        for (const TMainWindowTexts::TKey key : TMainWindowTexts::BuiltIn().Keys())
            file += QByteArray::number(key) + " = " + hostile.toUtf8() + "\n";
        file += "[TfmSelfTranslate]\n";
        for (int key = 32001; key <= 32014; ++key)
            file += QByteArray::number(key) + " = " + hostile.toUtf8() + "\n";
        TTempHome::WriteFile(home->ConfigHome() + "Ostlen/Tarnwick/xx.lng", file);
        TTempHome::WriteFile(home->ConfigHome() + "Ostlen/Tarnwick.ini",
                             "[main]\ninstalled=45000\nlanguage=xx\nHomeURL=http://x.example/<b>home</b>\n");
        MyApp().Version = "9<img src=\"/dev/zero\">";

        TfmMain window;
        QCOMPARE(window.Ui().laYear->text(), hostile);
        TAboutBox about(&window, window.Texts());
        TfmSelfUpdate update(&window);
        TPasswordDialog password(&window, window.Texts());
        const std::unique_ptr<QInputDialog> prompt(password.CreateDialog());
        QCOMPARE(prompt->labelText(), hostile);
        TfmSelfTranslate editor(Translator(), &window);
        for (QWidget* shown : std::initializer_list<QWidget*>{&window, &about, &update, prompt.get(), &editor}) {
            const QList<QLabel*> labels = shown->findChildren<QLabel*>();
            QVERIFY(!labels.isEmpty());
            for (const QLabel* label : labels)
                QVERIFY2(label->textFormat() == Qt::PlainText,
                         qPrintable(shown->objectName() + ": " + label->objectName() + " " + label->text()));
        }
    }

    void firstWindowedStartReportsTheInstallationOnce()
    {
        TTestHttpServer server;
        server.Serve("/installed", TTestHttpResponse{200, "ok", {}, true, -1});
        TTempHome::WriteFile(home->ConfigHome() + "Ostlen/Tarnwick.ini",
                             "[main]\nInstallReportURL=" + server.Url("/installed").toEncoded() + "\n");

        auto window = std::make_unique<TfmMain>();
        QVERIFY(window->FirstTimeRun());
        // Making the window sends nothing: the windowed start sends the report.
        QCoreApplication::processEvents();
        QVERIFY(server.Requests().isEmpty());
        std::unique_ptr<TBackgroundInstallReport> sent = ReportFirstInstallation(*window);
        QVERIFY(sent);
        // The window is there before the server has answered.
        QVERIFY(!sent->IsFinished());
        QTRY_COMPARE(server.Requests().size(), 1);
        QTRY_VERIFY(sent->IsFinished());
        const TTestHttpRequest& report = server.Requests().first();
        QCOMPARE(report.Method, QByteArray("POST"));
        QCOMPARE(report.Path, QByteArray("/installed"));
        QCOMPARE(report.Body, "app=Tarnwick&version=" + QUrl::toPercentEncoding(MyApp().Version) +
                                  "&installed=1&os=linux");
        QVERIFY(window->close());
        window.reset();

        window = std::make_unique<TfmMain>();
        QVERIFY(!window->FirstTimeRun());
        QVERIFY(!ReportFirstInstallation(*window));
        window.reset();
        QCoreApplication::processEvents();
        QCOMPARE(server.Requests().size(), 1);
    }
};

TW_GUI_TEST_MAIN(SelfDialogsTest)

#include "SelfDialogsTest.moc"
