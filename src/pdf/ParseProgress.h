#pragma once

#include <QString>

#include <functional>

// How far the reading of a statement has got: the page just read (1-based)
// of the file's pages, so that a window can show "page 3 of 40".
struct TParseProgress {
    QString File;
    int Page = 0;
    int PageCount = 0;
};

using TParseProgressCallback = std::function<void(const TParseProgress&)>;
