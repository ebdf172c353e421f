#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The context-help panel (paHelp) at the bottom of the main window's right
// side: a word-wrapped help text (laHelpHint) and a "Help" button (btHint)
// that is shown only while the hint carries an address.
//
// Once it follows a window, the panel shows the hint of the control under the
// pointer, and no tooltip is shown in that window.
class THelpPanel : public QWidget {
    Q_OBJECT
public:
    // A text for the point under the pointer (global coordinates), or an
    // empty text when the control's own hint applies.
    using TPointHint = std::function<QString(const QPoint& globalPos)>;

    explicit THelpPanel(QWidget* parent = nullptr);
    ~THelpPanel() override;

    // AsIs: shows s as it stands and hides the button. Otherwise s names a
    // control: its hint is shown, with the button when the hint has an
    // address; a name without a hint leaves the panel as it is.
    void SetHint(const QString& s, bool AsIs);

    // Follows the pointer from control to control in `window`.
    void FollowPointerIn(QWidget* window);
    // Over `widget` the hint comes from `source` first (the review list
    // explains the row under the pointer).
    void SetPointHint(QWidget* widget, TPointHint source);

    // The caption of the "Help" button (after a translation pass).
    void SetButtonText(const QString& text);

    QString HintText() const;
    QString Link() const { return FLink; }
    QPushButton* HelpButton() const { return FHelpButton; }

    // The name a control's hint is looked up by: its own object name, or that
    // of the nearest named control around it (a spin box's inner edit box
    // answers with the spin box's name).
    static QString ControlName(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowHint(const QString& text, const QString& link);
    void PointerAt(QWidget* widget, const QPoint& globalPos);

    QLabel* FHintLabel;
    QPushButton* FHelpButton;
    QString FLink;
    QPointer<QWidget> FWindow;
    QHash<const QWidget*, TPointHint> FPointHints;
};
