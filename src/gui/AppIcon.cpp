#include "AppIcon.h"

#include <QPainter>
#include <QPainterPath>

QImage AppIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // The page, with its top-right corner folded.
    QPainterPath page;
    page.moveTo(10, 4);
    page.lineTo(40, 4);
    page.lineTo(52, 16);
    page.lineTo(52, 60);
    page.lineTo(10, 60);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x35, 0x4a, 0x5f), 2.5));
    p.setBrush(QColor(0xfa, 0xfb, 0xfc));
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(40, 4);
    fold.lineTo(40, 16);
    fold.lineTo(52, 16);
    p.setBrush(QColor(0xd5, 0xdd, 0xe5));
    p.drawPath(fold);

    // Statement rows: a date block and an amount block on each line.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row) {
        const qreal y = 22 + row * 7;
        p.setBrush(QColor(0x8a, 0x9b, 0xad));
        p.drawRoundedRect(QRectF(16, y, 8, 3.5), 1.2, 1.2);
        p.setBrush(row % 2 ? QColor(0xc0, 0x39, 0x2b) : QColor(0x1e, 0x84, 0x49));
        p.drawRoundedRect(QRectF(33, y, 13, 3.5), 1.2, 1.2);
    }

    // The arrow out of the page: statement in, ledger file out.
    QPainterPath arrow;
    arrow.moveTo(30, 50);
    arrow.lineTo(48, 50);
    arrow.lineTo(48, 44);
    arrow.lineTo(61, 53.5);
    arrow.lineTo(48, 63);
    arrow.lineTo(48, 57);
    arrow.lineTo(30, 57);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x0f, 0x5c, 0x2e), 1.5));
    p.setBrush(QColor(0x2e, 0xa0, 0x5a));
    p.drawPath(arrow);
    return image;
}

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
    return icon;
}
