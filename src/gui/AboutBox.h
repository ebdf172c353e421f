#pragma once

#include "MainWindowTexts.h"

#include <QDialog>

// The About box: the program icon, the product name, its version, and links
// to the product's home page (which learns the version) and the maker's.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr, const TMainWindowTexts& texts = TMainWindowTexts::BuiltIn());

    // The address the product link opens: the home page with "?version=".
    static QString ProductLink();
    // The maker's home page: the root of the product's home address.
    static QString MakerLink();
};
