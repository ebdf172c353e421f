#pragma once

#include <QLabel>

// An address shown as a link and opened (ShellOpener) when clicked, or on
// Enter or Space while it has the focus. Its text is plain text: the address
// and its caption may come from the settings or a server, and rich text would
// let them load images or change what is shown. It is underlined, shows a
// hand pointer, and turns bold while the pointer rests on it.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString& objectName, QWidget* parent = nullptr);

    // What is shown, and the address a click opens.
    void SetLink(const QString& caption, const QString& address);
    const QString& Address() const { return FAddress; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Activate();
    void SetBold(bool bold);

    QString FAddress;
};
