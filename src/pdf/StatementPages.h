#pragma once

#include <QString>
#include <QStringList>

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

// The text blocks of one page, in the order the page draws them.
struct TPageBlocks {
    int Number = 0;      // 1-based
    int PageCount = 0;   // of the file
    bool Loaded = true;  // false: the page could not be loaded and is left out
    double Width = 0, Height = 0;
    std::vector<TTextBlock> Blocks;
    // What the PDF reader reported while reading the page (faults it read
    // around), for the trace.
    QStringList Notes;
};

// The text blocks of every readable page of one statement file: all that the
// recognition reads of a file, kept so that reading the statement again (in
// another date order) never opens the file again.
struct TStatementPages {
    QString FileName;
    std::vector<TPageBlocks> Pages;
};
