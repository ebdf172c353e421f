#include "SelfUpdateDialog.h"

#include <QGuiApplication>

#include "ShellOpener.h"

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

    laVersion = new QLabel;
    laVersion->setObjectName("laVersion");
    laVersion->setWordWrap(true);
    QFont headline = laVersion->font();
    headline.setPointSizeF(headline.pointSizeF() * HeadlineScale);
    headline.setBold(true);
    laVersion->setFont(headline);

    laDescription = new QLabel(QStringLiteral("Additional details:"));
    laDescription->setObjectName("laDescription");
    meDescription = new QPlainTextEdit;
    meDescription->setObjectName("meDescription");
    meDescription->setReadOnly(true);
    meDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    laDescription->setBuddy(meDescription);

    www = new QLabel;
    www->setObjectName("www");
    www->setTextFormat(Qt::RichText);
    www->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    www->setOpenExternalLinks(false);
    connect(www, &QLabel::linkActivated, this, [](const QString& link) { ShellOpener::Open(link); });
    connect(www, &QLabel::linkHovered, this, [this](const QString& link) {
        QFont font = www->font();
        font.setBold(!link.isEmpty());
        www->setFont(font);
    });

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

TUpdateOutcome TfmSelfUpdate::CheckForUpdates(QWidget* parent, const TInformProc& inform)
{
    TfmSelfUpdate dialog(parent);
    // The version document may take as long as its read timeout: the pointer
    // is busy until the dialog or the outcome's message shows.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    dialog.FBusyPointer = true;
    const TUpdateOutcome outcome = RunUpdateCheck(dialog, [&dialog, &inform](const QString& text) {
        dialog.EndBusyPointer();
        inform(text);
    });
    dialog.EndBusyPointer();
    return outcome;
}

void TfmSelfUpdate::EndBusyPointer()
{
    if (!FBusyPointer)
        return;
    FBusyPointer = false;
    QGuiApplication::restoreOverrideCursor();
}

TUpdateDialogResult TfmSelfUpdate::ShowUpdate(const QString& version, const QString& description,
                                              const QString& productURLLabel, const QString& productURL,
                                              const TUpdateProceedProc& proceed)
{
    EndBusyPointer();
    FVersion = version;
    ShowHeadline();
    meDescription->setPlainText(description);
    www->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(productURL.toHtmlEscaped(), productURLLabel.toHtmlEscaped()));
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
