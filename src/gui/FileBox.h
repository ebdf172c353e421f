#pragma once

#include <QLineEdit>

// The file box (edFileName): a path typed or chosen. While it is empty and
// does not have the focus it shows a placeholder in grey italics; as soon as
// it gets the focus the placeholder goes, so the user types into an empty box
// in the normal font. The placeholder is never part of text().
class TFileBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TFileBox(QWidget* parent = nullptr);

    void SetPlaceholder(const QString& placeholder);
    // Whether the box shows its placeholder now (empty, not focused).
    bool ShowsPlaceholder() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void UpdateLook();

    QString FPlaceholder;
    bool FEntered = false;  // the user is in the box
};
