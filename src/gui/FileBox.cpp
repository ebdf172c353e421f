#include "FileBox.h"

#include <QFocusEvent>

TFileBox::TFileBox(QWidget* parent) : QLineEdit(parent)
{
    setObjectName("edFileName");
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateLook(); });
}

void TFileBox::SetPlaceholder(const QString& placeholder)
{
    FPlaceholder = placeholder;
    UpdateLook();
}

bool TFileBox::ShowsPlaceholder() const { return text().isEmpty() && !FEntered; }

void TFileBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    FEntered = true;
    UpdateLook();
}

void TFileBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a menu taking the focus for a moment does not leave the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    FEntered = false;
    UpdateLook();
}

void TFileBox::UpdateLook()
{
    const bool placeholder = ShowsPlaceholder();
    setPlaceholderText(placeholder ? FPlaceholder : QString());
    QFont f = font();
    if (f.italic() != placeholder) {
        f.setItalic(placeholder);
        setFont(f);
    }
}
