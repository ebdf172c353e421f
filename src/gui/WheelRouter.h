#pragma once

#include <QObject>
#include <QAbstractScrollArea>
#include <QPointer>

class QTabWidget;
class QWidget;

// Decides where a mouse-wheel turn in the main window goes.
//
// The window remembers the review list while the pointer is over it, and
// forgets it when the pointer leaves or the page of the centre area changes.
// A turn while the year box has the focus, or over the year box, is swallowed:
// the wheel never changes the year. Otherwise, while the list is remembered,
// the turn scrolls the list by one line per notch and nothing else reacts to
// it (so a focused combo box keeps its value); without a remembered list the
// turn goes where Qt sends it.
class TWheelRouter : public QObject {
    Q_OBJECT
public:
    TWheelRouter(QWidget* window, QAbstractScrollArea* list, QWidget* yearBox, QTabWidget* pages);
    ~TWheelRouter() override;

    QAbstractScrollArea* Remembered() const { return FRemembered; }
    // Routes nothing from now on; the window calls it before its widgets go.
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InYearBox(const QWidget* widget) const;
    bool RouteWheel(QObject* watched, QEvent* event);

    QPointer<QWidget> FWindow;
    QPointer<QAbstractScrollArea> FList;
    QPointer<QWidget> FViewport;
    QPointer<QWidget> FYearBox;
    QPointer<QAbstractScrollArea> FRemembered;
    int FPendingDelta = 0;  // eighths of a degree short of a whole notch
};
