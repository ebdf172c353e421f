#pragma once

#include <QString>

#include <functional>

// Opens a document with its program, an address in the browser, or a folder
// in the file manager. Every window command that opens something goes through
// here, so that tests can watch what would be opened instead of starting
// programs.
namespace ShellOpener {

using THandler = std::function<void(const QString& documentOrAddress)>;

// Opens a document, address or folder. Whether opening worked is not checked.
void Open(const QString& documentOrAddress);

// Replaces what Open does and returns the previous handler; an empty handler
// brings back the desktop's own opening.
THandler SetHandler(THandler handler);

// Routes Open to a handler while it lives (tests).
class TScopedHandler {
public:
    explicit TScopedHandler(THandler handler) : FPrevious(SetHandler(std::move(handler))) {}
    ~TScopedHandler() { SetHandler(FPrevious); }
    TScopedHandler(const TScopedHandler&) = delete;
    TScopedHandler& operator=(const TScopedHandler&) = delete;

private:
    THandler FPrevious;
};

}  // namespace ShellOpener
