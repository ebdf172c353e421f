#pragma once

#include <QString>

// A sentence of context help, and the address the help panel's "Help" button
// opens (empty: no button).
struct THintPackage {
    QString Hint;
    QString ButtonURL;
};

// Turns the name of the control under the pointer into a sentence of context
// help, which the main window shows in its help panel instead of a tooltip.
class THintHelper {
public:
    // Shown for an empty name and for names that no hint matches.
    static const QString DefaultHint;

    // The hint for a control name. The name is matched against a table of key
    // words in contains mode, case, blanks and punctuation ignored, and the first
    // row that matches decides. `product` (the application's name) is accepted
    // for callers that pass it and not used. ButtonURL is always empty.
    static THintPackage GetHint(const QString& s, const QString& product = QString());
};
