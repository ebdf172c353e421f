#include "PasswordDialog.h"

#include "MyApp.h"

#include <QInputDialog>
#include <QLineEdit>

#include <memory>

QInputDialog* TPasswordDialog::CreateDialog(QWidget* parent)
{
    auto* dialog = new QInputDialog(parent);
    dialog->setObjectName("PasswordDialog");
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextEchoMode(QLineEdit::Password);
    dialog->setWindowTitle(MyApp().Name);
    dialog->setLabelText(QStringLiteral("PDF Password:"));
    return dialog;
}

std::optional<QString> TPasswordDialog::AskPassword(const QString& /*fileName*/)
{
    const std::unique_ptr<QInputDialog> dialog(CreateDialog(FParent));
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    QString password = dialog->textValue();
    // The dialog's copy goes at once; the caller wipes its own.
    dialog->setTextValue(QString());
    return password;
}
