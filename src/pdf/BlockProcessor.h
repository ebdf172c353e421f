#pragma once

#include "PDFElements.h"
#include "StatementPages.h"

#include <QString>

#include <memory>
#include <vector>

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
    // The page of `blocks` with its elements (the page of file `fileName`),
    // after the reader's notes went to the trace; none for a page that was
    // not loaded.
    std::unique_ptr<TPage> NewPage(const TPageBlocks& blocks, const QString& fileName);
    void ProcessPage(TPage& page, double pageWidth, const std::vector<TTextBlock>& blocks);

private:
    void ProcessBlock(TPage& page, double pageWidth, const TTextBlock& block, bool lastBlock);
    TTextElement* NewElement(TPage& page, const QString& text, int top, int left, int height, int width);
    void Join(const QString& text);
    void JoinWrappedAmounts(TPage& page, qsizetype from);

    TTextElement* FPrevious = nullptr;
    int FJoinCount = 0;
};
