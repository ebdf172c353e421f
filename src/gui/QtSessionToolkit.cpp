#include "QtSessionToolkit.h"

#include "MyApp.h"
#include "ShellOpener.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

namespace {

QMessageBox::Icon MessageIcon(ISessionToolkit::Icon icon)
{
    switch (icon) {
    case ISessionToolkit::Icon::Question: return QMessageBox::Question;
    case ISessionToolkit::Icon::Error: return QMessageBox::Critical;
    case ISessionToolkit::Icon::Information: break;
    }
    return QMessageBox::Information;
}

QStringList QtPatterns(const QString& patterns)
{
    QStringList result;
    for (QString pattern : patterns.split(';', Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        if (pattern == "*.*")
            pattern = "*";
        for (const QString& variant : {pattern, pattern.toUpper(), pattern.toLower()})
            if (!result.contains(variant))
                result << variant;
    }
    return result;
}

void Prepare(QFileDialog& dialog, const ISessionToolkit::FileDialog& d)
{
    dialog.setWindowTitle(d.title);
    dialog.setNameFilter(TQtSessionToolkit::QtFilterOf(d.filter));
    if (!d.initialFolder.isEmpty())
        dialog.setDirectory(d.initialFolder);
    if (!d.fileName.isEmpty())
        dialog.selectFile(d.fileName);
}

// A dialog shown in the middle of a busy command gets the normal pointer.
class TNormalPointer {
public:
    TNormalPointer() : FActive(QApplication::overrideCursor() != nullptr)
    {
        if (FActive)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~TNormalPointer()
    {
        if (FActive)
            QApplication::restoreOverrideCursor();
    }
    TNormalPointer(const TNormalPointer&) = delete;
    TNormalPointer& operator=(const TNormalPointer&) = delete;

private:
    bool FActive;
};

}  // namespace

QString TQtSessionToolkit::QtFilterOf(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts.at(i).trimmed() + " (" + QtPatterns(parts.at(i + 1)).join(' ') + ")";
    return filters.join(";;");
}

ISessionToolkit::Answer TQtSessionToolkit::AppMessageBox(const QString& text, Icon icon, Buttons buttons,
                                                           const QString& caption)
{
    QMessageBox box(MessageIcon(icon), caption.isEmpty() ? MyApp().Name : caption, text,
                    buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, FWindow);
    box.setTextFormat(Qt::PlainText);
    TNormalPointer pointer;
    const int pressed = box.exec();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QStringList TQtSessionToolkit::OpenFileDialog(const FileDialog& d)
{
    QFileDialog dialog(FWindow);
    dialog.setObjectName("OpenDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(d.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    Prepare(dialog, d);
    TNormalPointer pointer;
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString TQtSessionToolkit::SaveFileDialog(const FileDialog& d)
{
    QFileDialog dialog(FWindow);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, d);
    TNormalPointer pointer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TQtSessionToolkit::LockCommands()
{
    if (FBusy && !FCommandsLocked) {
        FCommandsLocked = true;
        if (FBusyHandler)
            FBusyHandler(true);
    }
}

void TQtSessionToolkit::ProcessPendingEvents()
{
    LockCommands();
    QCoreApplication::processEvents();
}

void TQtSessionToolkit::SetBusy(bool busy)
{
    if (busy == FBusy)
        return;
    FBusy = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (FCommandsLocked) {
        FCommandsLocked = false;
        if (FBusyHandler)
            FBusyHandler(false);
    }
}

void TQtSessionToolkit::ShowStatus(const QString& text)
{
    if (FStatusHandler)
        FStatusHandler(text);
}

void TQtSessionToolkit::ShellOpen(const QString& documentOrAddress) { ShellOpener::Open(documentOrAddress); }


TQtSessionToolkit::~TQtSessionToolkit() { WaitForWork(); }

void TQtSessionToolkit::RunInBackground(std::function<void()> work, std::function<void()> done)
{
    LockCommands();   // the window takes input while the work runs
    QThread* worker = QThread::create(std::move(work));
    FWorker = worker;
    QObject::connect(worker, &QThread::finished, FWindow, [this, worker, done = std::move(done)] {
        if (FWorker == worker)
            FWorker = nullptr;
        worker->deleteLater();
        if (!FClosing)
            done();
    });
    worker->start();
}

bool TQtSessionToolkit::IsWorking() const { return FWorker != nullptr; }

void TQtSessionToolkit::WaitForWork()
{
    QThread* worker = FWorker;
    if (!worker)
        return;
    FClosing = true;
    while (!worker->wait(QDeadlineTimer(10)))
        QCoreApplication::sendPostedEvents(FWindow);
    if (FWorker == worker) {
        worker->disconnect();
        delete worker;
        FWorker = nullptr;
    }
}

void TQtSessionToolkit::ShowProgress(const TParseProgress& progress)
{
    QMetaObject::invokeMethod(
        FWindow,
        [this, progress] {
            if (FProgressHandler && !FClosing)
                FProgressHandler(progress);
        },
        Qt::QueuedConnection);
}

namespace {

// Hands a question to a prompt on the window's thread and waits for the answer.
class TWindowThreadPrompt : public IPasswordPrompt {
public:
    TWindowThreadPrompt(IPasswordPrompt& prompt, QWidget* window, const bool& closing)
        : FPrompt(prompt), FWindow(window), FClosing(closing)
    {
    }
    std::optional<QString> AskPassword(const QString& fileName) override
    {
        if (!FWindow || QThread::currentThread() == FWindow->thread())
            return FPrompt.AskPassword(fileName);
        std::optional<QString> answer;
        QMetaObject::invokeMethod(
            FWindow,
            [&] {
                if (!FClosing)
                    answer = FPrompt.AskPassword(fileName);
            },
            Qt::BlockingQueuedConnection);
        return answer;
    }

private:
    IPasswordPrompt& FPrompt;
    QPointer<QWidget> FWindow;
    const bool& FClosing;
};

}  // namespace

std::unique_ptr<IPasswordPrompt> TQtSessionToolkit::OnWindowThread(IPasswordPrompt& prompt)
{
    return std::make_unique<TWindowThreadPrompt>(prompt, FWindow, FClosing);
}
