// Writes the application icon as PNG files for the desktop's icon theme:
// write_icons <folder> writes <folder>/<n>x<n>/apps/tarnwick.png for each size.
#include "AppIcon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_icons <hicolor folder>\n");
        return 64;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(folder) || !AppIconImage(size).save(folder + "/tarnwick.png")) {
            std::fprintf(stderr, "write_icons: cannot write %s\n", qPrintable(folder));
            return 2;
        }
    }
    return 0;
}
