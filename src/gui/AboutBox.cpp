#include "AboutBox.h"

#include "AppIcon.h"
#include "MyApp.h"
#include "ShellOpener.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

QLabel* Link(const QString& shown, const QString& opens, const char* name)
{
    auto* label = new QLabel(QString("<a href=\"%1\">%2</a>").arg(opens.toHtmlEscaped(), shown.toHtmlEscaped()));
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) { ShellOpener::Open(link); });
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent, const TMainWindowTexts& texts) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle(texts.Text(TMainWindowTexts::AboutTitle));

    auto* icon = new QLabel;
    icon->setPixmap(AppIcon().pixmap(64, 64));
    auto* name = new QLabel(MyApp().Name);
    name->setObjectName("laProductName");
    QFont bigger = name->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.5);
    bigger.setBold(true);
    name->setFont(bigger);
    auto* version = new QLabel(texts.Text(TMainWindowTexts::AboutVersionPattern).arg(MyApp().Version));
    version->setObjectName("laVersion");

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
