#pragma once

#include "PdfFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>
#include <QtTest>

#include <functional>

// One line of a generated statement.
struct TStatementLine {
    QString Date;         // as printed, e.g. "03/02/2024"
    QString Description;
    QString Amount;       // as printed, e.g. "-4.50" or "1,250.00"
};

// A statement with a Date / Description / Amount heading over its lines,
// `linesPerPage` lines a page.
inline void WriteStatement(const QString& path, const QList<TStatementLine>& lines, int linesPerPage = 50)
{
    PdfFixture doc;
    PdfFixture::Page* page = nullptr;
    double y = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (i % linesPerPage == 0) {
            page = &doc.AddPage();
            page->Text(40, 60, "Checking account statement", 11, "Helvetica-Bold");
            page->Text(40, 100, "Date", 9, "Helvetica-Bold");
            page->Text(110, 100, "Description", 9, "Helvetica-Bold");
            page->Text(450, 100, "Amount", 9, "Helvetica-Bold");
            y = 116;
        }
        const TStatementLine& line = lines.at(i);
        page->Text(40, y, line.Date, 9);
        page->Text(110, y, line.Description, 9);
        page->Text(486 - 5.4 * line.Amount.size(), y, line.Amount, 9, "Courier");
        y += 13;
    }
    doc.Save(path);
}

// `count` lines of March 2024 with amounts that differ from line to line.
inline QList<TStatementLine> ManyLines(int count)
{
    QList<TStatementLine> lines;
    for (int i = 0; i < count; ++i)
        lines << TStatementLine{QString("03/%1/2024").arg(1 + i % 28, 2, 10, QChar('0')),
                                QString("CARD PURCHASE SHOP %1").arg(i + 1),
                                QString::number(-(i + 1) * 1.25, 'f', 2)};
    return lines;
}

// Runs `act` on the next modal dialog shown, within a few seconds: a dialog
// may come from the event loop at once or once a load read on its worker
// thread asks (a password) or ends (a message).
inline void WhenModalShows(std::function<void(QWidget*)> act)
{
    constexpr int WaitMs = 10000;
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && waited->elapsed() < WaitMs)
            return;
        poll->stop();
        poll->deleteLater();
        delete waited;
        QVERIFY2(modal, "no modal dialog was shown");
        act(modal);
    });
    poll->start(0);
}
