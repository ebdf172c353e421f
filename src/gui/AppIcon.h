#pragma once

#include <QIcon>
#include <QImage>

// The application's icon: a statement page whose rows turn into a ledger
// arrow. It is drawn in code, so the window icon and the desktop's PNG files
// come from one drawing.
QImage AppIconImage(int size);

// The icon in the sizes window managers and task bars ask for.
QIcon AppIcon();
