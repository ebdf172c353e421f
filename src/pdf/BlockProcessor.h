#pragma once

#include "PDFElements.h"

#include <QString>

#include <vector>

// A run of text on one line of a page, as the PDF reader hands it over: the
// text, the four corners in PDF user space of the upright page (points, y
// growing upwards from the bottom edge) and the fill colour (0 to 1).
struct TTextBlock {
    QString Text;
    double X[4] = {0, 0, 0, 0};
    double Y[4] = {0, 0, 0, 0};
    double Red = 0, Green = 0, Blue = 0;
};

// Whole points, kept within a range that no page reaches (damaged files may
// hold any coordinate at all).
int ClampToInt(double v);

// Turns the text blocks of the pages of one file into text elements: drops
// rule lines, white single characters and text beyond the page, bounds the
// heights, glues short fragments to the element on their left, cuts blocks
// that run a date and an amount together and joins amounts wrapped inside a
// narrow cell. The previous element and the join counter carry from block to
// block within one file.
class TBlockProcessor {
public:
    void ProcessPage(TPage& page, double pageWidth, const std::vector<TTextBlock>& blocks);

private:
    void ProcessBlock(TPage& page, double pageWidth, const TTextBlock& block, bool lastBlock);
    TTextElement* NewElement(TPage& page, const QString& text, int top, int left, int height, int width);
    void Join(const QString& text);
    void JoinWrappedAmounts(TPage& page, qsizetype from);

    TTextElement* FPrevious = nullptr;
    int FJoinCount = 0;
};
