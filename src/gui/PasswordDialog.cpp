#include "PasswordDialog.h"

#include "MyApp.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

#include <memory>

QInputDialog* TPasswordDialog::CreateDialog() const
{
    auto* dialog = new QInputDialog(FParent);
    dialog->setObjectName("PasswordDialog");
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextEchoMode(QLineEdit::Password);
    dialog->setWindowTitle(MyApp().Name);
    dialog->setLabelText(FTexts.Text(TMainWindowTexts::PasswordPrompt));
    // The prompt comes from a language file: plain text.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    return dialog;
}

std::optional<QString> TPasswordDialog::AskPassword(const QString& /*fileName*/)
{
    const std::unique_ptr<QInputDialog> dialog(CreateDialog());
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    QString password = dialog->textValue();
    // The dialog's copy goes at once; the caller wipes its own.
    dialog->setTextValue(QString());
    return password;
}
