#include "FirstRunNotice.h"

#include "DateSerial.h"
#include "Formatting.h"
#include "MyApp.h"
#include "ShellOpener.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Margin between the notice's text or buttons and the window's edges.
constexpr int NoticeMargin = 20;

}  // namespace

TConverterFirstNotice::TConverterFirstNotice(QWidget* mainWindow, const QDate& today, const TMainWindowTexts& texts)
    : QDialog(mainWindow), FText(new QTextBrowser(this))
{
    setObjectName("ConverterFirstNotice");
    setWindowTitle(MyApp().Caption());

    FText->setObjectName("meNotice");
    FText->setFrameShape(QFrame::NoFrame);
    FText->setOpenLinks(false);
    FText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    FText->setLineWrapMode(QTextEdit::WidgetWidth);
    // The text sits on the window's own colour, not on an edit field's.
    QPalette palette = FText->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    FText->setPalette(palette);
    FText->setHtml(NoticeHtml(today));
    connect(FText, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { ShellOpener::Open(url.toString()); });

    auto* openGuide = new QPushButton(texts.Text(TMainWindowTexts::NoticeOpenGuide), this);
    openGuide->setObjectName("btOpenGuide");
    openGuide->setAutoDefault(false);
    auto* ok = new QPushButton(texts.Text(TMainWindowTexts::NoticeOk), this);
    ok->setObjectName("btOk");
    ok->setDefault(true);
    connect(openGuide, &QPushButton::clicked, this, &TConverterFirstNotice::OpenGuideClick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(NoticeMargin, 8, NoticeMargin, 8);
    buttons->addWidget(openGuide);
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* textBox = new QHBoxLayout;
    textBox->setContentsMargins(NoticeMargin, 8, NoticeMargin, 0);
    textBox->addWidget(FText);
    layout->addLayout(textBox, 1);
    layout->addLayout(buttons);

    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        resize(main.width() * 7 / 10, main.height() * 8 / 10);
        move(main.center() - QPoint(width() / 2, height() / 2));
    } else {
        resize(300, 200);
    }
    ok->setFocus();
}

void TConverterFirstNotice::Show(QWidget* mainWindow, const TMainWindowTexts& texts)
{
    TConverterFirstNotice notice(mainWindow, TClock::CurrentDate(), texts);
    notice.exec();
}

QString TConverterFirstNotice::NoticeHtml(const QDate& today)
{
    // The month name comes from the locale: escaped, like any text put into the page.
    const QString date = Formatting::FormatDate("YYYY-MMM-DD", DateSerial::FromDate(today)).toHtmlEscaped();
    const QStringList lines{
        "IMPORTANT! Please read below.",
        "<br>When converting PDF files:",
        "- Check dates - inside the converter dates are always YYYY-MMM-DD like " + date +
            ", set expected date format if needed",
        "- Expenses must be negative and payments to the account positive, use Change +/- once per file",
        "- Double click individual amount to adjust the sign of specific amount",
        "<br>Before converting, make sure to set the following:",
        "- QIF Target - select the application you would liek to import into, if not listed select \"MS Money or "
        "other\"",
        "- For the \"MS Money or other\" set required date format",
        "- Backup your Quicken or other accounting software data file before importing",
    };
    // Each line of the notice starts a new line of the page.
    return lines.join("<br>\n");
}

void TConverterFirstNotice::OpenGuideClick() { ShellOpener::Open(MyApp().ManualURL); }
