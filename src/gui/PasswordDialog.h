#pragma once

#include "MainWindowTexts.h"
#include "PasswordPrompt.h"

class QInputDialog;
class QWidget;

// Asks for the password of an encrypted statement in a text-input dialog
// whose caption is the application's name and whose prompt is "PDF Password:"
// in the window's language; the typed characters are not shown.
class TPasswordDialog : public IPasswordPrompt {
public:
    explicit TPasswordDialog(QWidget* parent = nullptr, const TMainWindowTexts& texts = TMainWindowTexts::BuiltIn())
        : FParent(parent), FTexts(texts)
    {
    }

    std::optional<QString> AskPassword(const QString& fileName) override;

    // The dialog AskPassword shows (the caller owns it).
    QInputDialog* CreateDialog() const;

private:
    QWidget* FParent;
    const TMainWindowTexts& FTexts;  // read when the dialog is shown
};
