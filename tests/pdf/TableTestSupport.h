#pragma once

// Small layouts for the table tests: pages, headers and lines built from a
// compact list of (text, top, left, width, height), and a fixture that runs
// every test under the recognition state a statement run starts with.

#include "BankRules.h"
#include "CompleteTable.h"
#include "DateHelper.h"
#include "PDFElements.h"
#include "RecognitionStateGuard.h"
#include "Trace.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <initializer_list>
#include <memory>

struct TBox {
    const char* text;
    int top;
    int left;
    int width;
    int height = 10;
};

// An element appended to the page as extraction appends it: date recognition
// learns from its text.
inline TTextElement* AddExtracted(TPage& page, const QString& text, int top, int left, int width, int height = 10)
{
    TTextElement* e = page.AddText(std::make_unique<TTextElement>(text, top, left, height, width));
    LearnDateSeparators(*e);
    return e;
}

// Elements in the given order (no sorting): the tests list them in reading order.
inline std::unique_ptr<TPage> MakePage(std::initializer_list<TBox> boxes)
{
    auto page = std::make_unique<TPage>();
    page->Number = 1;
    for (const TBox& b : boxes)
        AddExtracted(*page, QString::fromUtf8(b.text), b.top, b.left, b.width, b.height);
    return page;
}

// Elements made in the pool, as table assembly makes them, and added to
// `line` with AddText.
inline void FillLine(TLine& line, TElementPool& pool, std::initializer_list<TBox> boxes)
{
    for (const TBox& b : boxes) {
        TTextElement* e = pool.Create(QString::fromUtf8(b.text), b.top, b.left, b.height, b.width);
        LearnDateSeparators(*e);
        line.AddText(e);
    }
}

inline QStringList Values(const TLine& line)
{
    QStringList values;
    for (const TTextElement* t : line.Texts)
        values << t->Value();
    return values;
}

inline QStringList Values(const TPage& page)
{
    QStringList values;
    for (const TTextElement* t : page.Texts)
        values << t->Value();
    return values;
}

inline QStringList SplitBar(const char* s) { return QString::fromUtf8(s).split(u'|'); }

// Date recognition as a statement run starts it (month first, working year
// 2017, the dot still a date separator), no bank, no trace sink.
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override { SetTraceSink({}); }
    void TearDown() override { SetTraceSink({}); }

    TRecognitionStateGuard recognition;

    // Collects the trace lines written while it is alive.
    struct TraceRecorder {
        QStringList lines;
        TraceRecorder()
        {
            SetTraceSink([this](const QString& line) { lines << line; });
        }
        ~TraceRecorder() { SetTraceSink({}); }
    };

    TElementPool pool;
    TCompleteTable table{pool};

    void SetHeader(std::initializer_list<TBox> titles) { FillLine(table.Header, pool, titles); }
};
