#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The context-help panel (paHelp) at the bottom of the main window's right
// side: a word-wrapped help text (laHelpHint) and a "Help" button (btHint)
// that is shown only while the hint carries an address.
class THelpPanel : public QWidget {
    Q_OBJECT
public:
    explicit THelpPanel(QWidget* parent = nullptr);

    // AsIs: shows s as it stands and hides the button. Otherwise s names a
    // control: its hint is shown, with the button when the hint has an
    // address; a name without a hint leaves the panel as it is.
    void SetHint(const QString& s, bool AsIs);

    QString HintText() const;
    QString Link() const { return FLink; }
    QPushButton* HelpButton() const { return FHelpButton; }

private:
    void ShowHint(const QString& text, const QString& link);

    QLabel* FHintLabel;
    QPushButton* FHelpButton;
    QString FLink;
};
