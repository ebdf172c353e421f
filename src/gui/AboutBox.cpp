#include "AboutBox.h"

#include "AppIcon.h"
#include "LinkLabel.h"
#include "MyApp.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

QLabel* Link(const QString& shown, const QString& opens, const char* name)
{
    auto* label = new TLinkLabel(QString::fromLatin1(name));
    label->SetLink(shown, opens);
    return label;
}

// The name and version come from the build and the settings: plain text.
QLabel* PlainLabel(const QString& text, const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent, const TMainWindowTexts& texts) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle(texts.Text(TMainWindowTexts::AboutTitle));

    auto* icon = PlainLabel(QString(), "laIcon");
    icon->setPixmap(AppIcon().pixmap(64, 64));
    auto* name = PlainLabel(MyApp().Name, "laProductName");
    QFont bigger = name->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.5);
    bigger.setBold(true);
    name->setFont(bigger);
    auto* version = PlainLabel(texts.Text(TMainWindowTexts::AboutVersionPattern).arg(MyApp().Version), "laVersion");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setText(texts.Text(TMainWindowTexts::AboutOk));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(version, 1, 1);
    // An identity without a home address (switched off in the settings) shows no links.
    if (!MyApp().HomeURL.isEmpty()) {
        layout->addWidget(Link(MyApp().HomeURL, ProductLink(), "laHomePage"), 2, 1);
        layout->addWidget(Link(MakerLink(), MakerLink(), "laMakerPage"), 3, 1);
    }
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setHorizontalSpacing(16);
}

QString TAboutBox::ProductLink() { return MyApp().HomeURL + "?version=" + MyApp().Version; }

QString TAboutBox::MakerLink()
{
    const QUrl home(MyApp().HomeURL);
    return home.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString() + "/";
}
