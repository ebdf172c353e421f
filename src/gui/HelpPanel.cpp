#include "HelpPanel.h"

#include "Hints.h"
#include "MyApp.h"
#include "ShellOpener.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

THelpPanel::THelpPanel(QWidget* parent)
    : QWidget(parent), FHintLabel(new QLabel(this)), FHelpButton(new QPushButton(QStringLiteral("Help"), this))
{
    setObjectName("paHelp");
    FHintLabel->setObjectName("laHelpHint");
    FHintLabel->setWordWrap(true);
    FHintLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FHintLabel->setTextFormat(Qt::PlainText);
    FHelpButton->setObjectName("btHint");
    FHelpButton->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FHintLabel, 1);
    layout->addWidget(FHelpButton, 0, Qt::AlignRight);

    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShellOpener::Open(FLink); });
}

void THelpPanel::SetHint(const QString& s, bool AsIs)
{
    if (AsIs) {
        ShowHint(s, QString());
        return;
    }
    const THintPackage package = THintHelper::GetHint(s, MyApp().Name);
    if (!package.Hint.isEmpty())
        ShowHint(package.Hint, package.ButtonURL);
}

QString THelpPanel::HintText() const { return FHintLabel->text(); }

void THelpPanel::ShowHint(const QString& text, const QString& link)
{
    FHintLabel->setText(text);
    FLink = link;
    FHelpButton->setVisible(!link.isEmpty());
}
