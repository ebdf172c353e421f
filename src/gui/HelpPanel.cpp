#include "HelpPanel.h"

#include "Hints.h"
#include "MainWindowTexts.h"
#include "MyApp.h"
#include "ShellOpener.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

THelpPanel::THelpPanel(QWidget* parent)
    : QWidget(parent),
      FHintLabel(new QLabel(this)),
      FHelpButton(new QPushButton(TMainWindowTexts::BuiltIn().Text(TMainWindowTexts::HelpButton), this))
{
    setObjectName("paHelp");
    FHintLabel->setObjectName("laHelpHint");
    FHintLabel->setWordWrap(true);
    FHintLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FHintLabel->setTextFormat(Qt::PlainText);
    FHelpButton->setObjectName("btHint");
    FHelpButton->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(FHintLabel, 1);
    layout->addWidget(FHelpButton, 0, Qt::AlignRight);

    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShellOpener::Open(FLink); });
}

THelpPanel::~THelpPanel()
{
    if (FWindow)
        qApp->removeEventFilter(this);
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

void THelpPanel::FollowPointerIn(QWidget* window)
{
    if (!FWindow)
        qApp->installEventFilter(this);
    FWindow = window;
}

void THelpPanel::SetPointHint(QWidget* widget, TPointHint source) { FPointHints.insert(widget, std::move(source)); }

void THelpPanel::SetButtonText(const QString& text) { FHelpButton->setText(text); }

QString THelpPanel::HintText() const { return FHintLabel->text(); }

QString THelpPanel::ControlName(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        // Qt names the parts it builds inside controls "qt_...".
        if (!name.isEmpty() && !name.startsWith("qt_"))
            return name;
        if (w->isWindow())
            break;
    }
    return QString();
}

bool THelpPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ToolTip && type != QEvent::Enter && type != QEvent::MouseMove)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !FWindow || widget->window() != FWindow)
        return false;
    // Over the panel itself the pointer reads the hint; it does not replace it.
    const bool inPanel = widget == this || isAncestorOf(widget);
    if (type == QEvent::ToolTip) {
        if (!inPanel)
            PointerAt(widget, static_cast<QHelpEvent*>(event)->globalPos());
        return true;  // the help panel replaces every tooltip
    }
    if (inPanel || (type == QEvent::MouseMove && !FPointHints.contains(widget)))
        return false;
    const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event);
    PointerAt(widget, pointer ? pointer->globalPosition().toPoint() : QCursor::pos());
    return false;
}

void THelpPanel::PointerAt(QWidget* widget, const QPoint& globalPos)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const auto source = FPointHints.constFind(w);
        if (source == FPointHints.constEnd())
            continue;
        const QString text = (*source)(globalPos);
        if (!text.isEmpty()) {
            SetHint(text, true);
            return;
        }
        break;
    }
    SetHint(ControlName(widget), false);
}

void THelpPanel::ShowHint(const QString& text, const QString& link)
{
    FHintLabel->setText(text);
    FLink = link;
    FHelpButton->setVisible(!link.isEmpty());
}
