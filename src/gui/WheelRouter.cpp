#include "WheelRouter.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QWheelEvent>

namespace {

// One notch of a standard mouse wheel, in eighths of a degree.
constexpr int NotchDelta = 120;

}  // namespace

TWheelRouter::TWheelRouter(QWidget* window, QAbstractScrollArea* list, QWidget* yearBox, QTabWidget* pages)
    : QObject(window), FWindow(window), FList(list), FViewport(list->viewport()), FYearBox(yearBox)
{
    FViewport->setMouseTracking(true);
    FViewport->installEventFilter(this);
    connect(pages, &QTabWidget::currentChanged, this, [this] { FRemembered = nullptr; });
    qApp->installEventFilter(this);
}

TWheelRouter::~TWheelRouter() { qApp->removeEventFilter(this); }

void TWheelRouter::Stop()
{
    qApp->removeEventFilter(this);
    if (FViewport)
        FViewport->removeEventFilter(this);
    FList = nullptr;
    FViewport = nullptr;
    FRemembered = nullptr;
}

bool TWheelRouter::eventFilter(QObject* watched, QEvent* event)
{
    // Events reach this filter while the window's widgets are destroyed: the
    // list is only ever compared by its viewport's address, never asked
    // anything here.
    if (FViewport && watched == FViewport) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            FRemembered = FList;
        else if (event->type() == QEvent::Leave)
            FRemembered = nullptr;
    }
    if (event->type() == QEvent::Wheel)
        return RouteWheel(watched, event);
    return false;
}

bool TWheelRouter::InYearBox(const QWidget* widget) const
{
    return widget && FYearBox && (widget == FYearBox || FYearBox->isAncestorOf(widget));
}

bool TWheelRouter::RouteWheel(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !FWindow || target->window() != FWindow)
        return false;
    if (InYearBox(QApplication::focusWidget()) || InYearBox(target))
        return true;
    if (!FRemembered)
        return false;

    FPendingDelta += static_cast<QWheelEvent*>(event)->angleDelta().y();
    const int notches = FPendingDelta / NotchDelta;
    FPendingDelta -= notches * NotchDelta;
    QScrollBar* bar = FRemembered->verticalScrollBar();
    bar->setValue(bar->value() - notches * bar->singleStep());
    return true;
}
