#include "SelfUpdateDialog.h"

#include <QGuiApplication>

#include "LinkLabel.h"
#include "MyApp.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog's designed client size; it grows when translated texts need more.
constexpr int DesignedWidth = 388;
constexpr int DesignedHeight = 291;
// The headline is set larger than the dialog's text.
constexpr double HeadlineScale = 1.4;

}  // namespace

TfmSelfUpdate::TfmSelfUpdate(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmSelfUpdate");
    setModal(true);
    setWindowTitle(QStringLiteral("Auto Update"));

    // The version and the address come from the server and the settings:
    // plain text, so they can neither load images nor change what is shown.
    laVersion = new QLabel;
    laVersion->setObjectName("laVersion");
    laVersion->setTextFormat(Qt::PlainText);
    laVersion->setWordWrap(true);
    QFont headline = laVersion->font();
    headline.setPointSizeF(headline.pointSizeF() * HeadlineScale);
    headline.setBold(true);
    laVersion->setFont(headline);

    laDescription = new QLabel(QStringLiteral("Additional details:"));
    laDescription->setObjectName("laDescription");
    laDescription->setTextFormat(Qt::PlainText);
    meDescription = new QPlainTextEdit;
    meDescription->setObjectName("meDescription");
    meDescription->setReadOnly(true);
    meDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    laDescription->setBuddy(meDescription);

    www = new TLinkLabel(QStringLiteral("www"));

    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();

    btUpdate = new QPushButton(QStringLiteral("Update Now"));
    btUpdate->setObjectName("btUpdate");
    btUpdate->setDefault(true);
    btLater = new QPushButton(QStringLiteral("Later"));
    btLater->setObjectName("btLater");
    btLater->setAutoDefault(false);
    connect(btUpdate, &QPushButton::clicked, this, [this] {
        if (FFlow)
            FFlow->UpdateNow(FProceed);
    });
    connect(btLater, &QPushButton::clicked, this, &TfmSelfUpdate::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btUpdate);
    buttons->addWidget(btLater);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(laVersion);
    layout->addWidget(laDescription);
    layout->addWidget(meDescription, 1);
    layout->addWidget(www);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    FTranslation.emplace(Translator(), *this);
}

TfmSelfUpdate::~TfmSelfUpdate() = default;

TUpdateOutcome TfmSelfUpdate::Offer(QWidget* parent, const TUpdateCheck& check, const TInformProc& inform)
{
    TfmSelfUpdate dialog(parent);
    return OfferUpdate(check, dialog, inform);
}

TBackgroundUpdateCheck::TBackgroundUpdateCheck(QWidget* window, TInformProc inform, std::function<void()> finished)
    : FWindow(window), FInform(std::move(inform)), FFinished(std::move(finished))
{
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    FBusyPointer = true;
    FExchange = StartUpdateCheck(FClient, MyApp().Version, QUrl(MyApp().VersionURL),
                                 [this](const TUpdateCheck& check) { Answered(check); });
}

TBackgroundUpdateCheck::~TBackgroundUpdateCheck() { EndBusyPointer(); }

void TBackgroundUpdateCheck::EndBusyPointer()
{
    if (!FBusyPointer)
        return;
    FBusyPointer = false;
    QGuiApplication::restoreOverrideCursor();
}

void TBackgroundUpdateCheck::Answered(const TUpdateCheck& check)
{
    EndBusyPointer();
    TfmSelfUpdate::Offer(FWindow, check, FInform);
    // Last: the owner may destroy this run here.
    if (FFinished)
        FFinished();
}

TUpdateDialogResult TfmSelfUpdate::ShowUpdate(const QString& version, const QString& description,
                                              const QString& productURLLabel, const QString& productURL,
                                              const TUpdateProceedProc& proceed)
{
    FVersion = version;
    ShowHeadline();
    meDescription->setPlainText(description);
    www->SetLink(productURLLabel, productURL);
    www->setVisible(!productURL.isEmpty());
    ProgressBar1->hide();
    ProgressBar1->reset();
    btUpdate->setEnabled(true);
    FProceed = proceed;
    FFlow.emplace(*this);
    FitSize();
    exec();
    const TUpdateDialogResult result = FFlow->Result();
    FFlow.reset();
    FProceed = nullptr;
    return result;
}

void TfmSelfUpdate::SetUpdateEnabled(bool enabled) { btUpdate->setEnabled(enabled); }

void TfmSelfUpdate::ShowProgress(int position)
{
    ProgressBar1->show();
    ProgressBar1->setValue(position);
}

void TfmSelfUpdate::ProcessPendingEvents() { QApplication::processEvents(); }

void TfmSelfUpdate::Close(TUpdateDialogResult result)
{
    QDialog::done(result == TUpdateDialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TfmSelfUpdate::reject()
{
    if (FFlow)
        FFlow->Later();  // closes, or asks the running download to stop
    else
        QDialog::reject();
}

void TfmSelfUpdate::Translate(quint16 iKey, const QString& value)
{
    switch (iKey) {
    case 31001: setWindowTitle(value); break;
    case 31002: FHeadlinePattern = value; break;
    case 31003: laDescription->setText(value); break;
    case 31004: btUpdate->setText(value); break;
    case 31005: btLater->setText(value); break;
    default: break;
    }
}

void TfmSelfUpdate::PostTranslate()
{
    ShowHeadline();
    FitSize();
}

void TfmSelfUpdate::ShowHeadline() { laVersion->setText(UpdateHeadline(FVersion, FHeadlinePattern)); }

void TfmSelfUpdate::FitSize()
{
    // The designed size, wider or taller when the texts need it; the user
    // does not resize this dialog.
    const int width = qMax(DesignedWidth, layout()->minimumSize().width());
    const int height = std::max({DesignedHeight, layout()->minimumSize().height(),
                                 layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : 0});
    setFixedSize(width, height);
}
