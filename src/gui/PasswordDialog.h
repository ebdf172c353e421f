#pragma once

#include "PasswordPrompt.h"

class QInputDialog;
class QWidget;

// Asks for the password of an encrypted statement in a text-input dialog
// whose caption is the application's name and whose prompt is
// "PDF Password:"; the typed characters are not shown.
class TPasswordDialog : public IPasswordPrompt {
public:
    explicit TPasswordDialog(QWidget* parent = nullptr) : FParent(parent) {}

    std::optional<QString> AskPassword(const QString& fileName) override;

    // The dialog AskPassword shows (the caller owns it).
    static QInputDialog* CreateDialog(QWidget* parent);

private:
    QWidget* FParent;
};
