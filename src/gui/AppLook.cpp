#include "AppLook.h"

#include "AppIcon.h"
#include "MyApp.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void UseNativeLook()
{
    QApplication::setApplicationName(MyApp().Name);
    QApplication::setApplicationVersion(MyApp().Version);
    QApplication::setDesktopFileName("tarnwick");
    QApplication::setWindowIcon(AppIcon());
    const QString style = QApplication::style() ? QApplication::style()->name().toLower() : QString();
    if (style.isEmpty() || style == "windows")
        QApplication::setStyle(QStyleFactory::create("Fusion"));
}
