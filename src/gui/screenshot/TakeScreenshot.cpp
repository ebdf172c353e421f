// Draws the main window with a statement loaded into a PNG file, for the
// README: tarnwick_screenshot <statement.pdf> <out.png> [width height], the
// size in device-independent pixels (the designed size when not given). Run it on the
// offscreen platform (scripts/screenshot.sh does); QT_SCALE_FACTOR=2 draws it
// as a 200 % display shows it.
//
// tarnwick_screenshot --loading <statement.pdf> <long statement.pdf> <out.png>
// draws the window, the first statement loaded, while it reads the long one:
// the page progress and its Cancel button; then the load is cancelled.
#include "ConversionSession.h"
#include "FormatSettings.h"
#include "MainWindow.h"
#include "MyApp.h"
#include "Platform.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QHelpEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>

#include <cstdio>

namespace {

// The year of the sample statement, shown in the year box whatever today's year is.
constexpr int StatementYear = 2024;
// Long enough for the controls' short fade-ins (the file box's clear button)
// to end, so that every run draws the same picture.
constexpr int SettleMilliseconds = 400;
// The loading picture shows this page of the long statement being read.
constexpr int PageShownLoading = 5;

// Serves the window's events until its load is over.
void WaitForLoad(TfmMain& window)
{
    while (window.Session().IsBusy())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void Settle()
{
    QEventLoop settle;
    QTimer::singleShot(SettleMilliseconds, &settle, &QEventLoop::quit);
    settle.exec();
}

// Starts reading the long statement and draws the window once the progress
// shows PageShownLoading; the load is cancelled then.
int DrawLoading(TfmMain& window, const QString& statement, const QString& out)
{
    bool saved = false;
    QObject::connect(window.Ui().pbProgress, &QProgressBar::valueChanged, &window, [&](int page) {
        if (saved || page < PageShownLoading)
            return;
        saved = window.grab().save(out);
        window.Session().CancelLoad();
    });
    window.Session().LoadFiles({statement});
    WaitForLoad(window);
    if (!saved) {
        std::fprintf(stderr, "tarnwick_screenshot: no picture of the load written to %s\n", qPrintable(out));
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool loading = argc == 5 && QString(argv[1]) == "--loading";
    if (loading) {
        --argc;
        ++argv;
    } else if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: tarnwick_screenshot <statement.pdf> <out.png> [width height]\n"
                             "       tarnwick_screenshot --loading <statement.pdf> <long statement.pdf> <out.png>\n");
        return 64;
    }
    // The same window on every machine: US conventions and a fixed year.
    SetSystemFormat(TFormatSettings::EnglishUS());
    MyApp().Load(Platform::ProgramFolder());
    // Drawing a picture is no installation: nothing is reported.
    MyApp().InstallReportURL.clear();

    TfmMain window;
    if (argc == 5)
        window.resize(QString(argv[3]).toInt(), QString(argv[4]).toInt());
    window.show();
    window.Session().Options().FileBox = QString::fromLocal8Bit(argv[1]);
    window.Session().Options().Year = StatementYear;
    window.ShowOptions();
    window.Session().EnterInFileBox();
    WaitForLoad(window);
    window.ShowOptions();
    QApplication::processEvents();
    if (loading)
        return DrawLoading(window, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    // A selected row, and the hint of the control a user looks at first.
    const TMainWindowUi& ui = window.Ui();
    ui.lvImport->selectRow(2);
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), ui.cbTarget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(ui.cbTarget, &hover);
    Settle();

    if (window.Session().ReviewList().Count() == 0) {
        std::fprintf(stderr, "tarnwick_screenshot: no transactions were loaded from %s\n", argv[1]);
        return 2;
    }
    if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "tarnwick_screenshot: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
