#include "WrapCheckBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

TWrapCheckBox::TWrapCheckBox(const QString& text, const QString& name, QWidget* parent)
    : QWidget(parent), FBox(new QCheckBox(this)), FCaption(new QLabel(this))
{
    setObjectName(name + "Panel");
    FBox->setObjectName(name);
    FCaption->setObjectName(name + "Caption");
    FCaption->setWordWrap(true);
    FCaption->setTextFormat(Qt::PlainText);
    FCaption->setBuddy(FBox);
    FCaption->installEventFilter(this);
    SetText(text);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBox, 0, Qt::AlignTop);
    layout->addWidget(FCaption, 1);
}

void TWrapCheckBox::SetText(const QString& text)
{
    FCaption->setText(text);
    FBox->setAccessibleName(text);
}

bool TWrapCheckBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FCaption && event->type() == QEvent::MouseButtonRelease && FBox->isEnabled() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        FBox->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
