#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

// A check box whose caption wraps onto further lines in a narrow panel. The
// box itself carries the object name and the state; a click on the caption
// toggles it as a click on a plain check box's caption does.
class TWrapCheckBox : public QWidget {
    Q_OBJECT
public:
    TWrapCheckBox(const QString& text, const QString& name, QWidget* parent = nullptr);

    QCheckBox* Box() const { return FBox; }
    QLabel* Caption() const { return FCaption; }
    void SetText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* FBox;
    QLabel* FCaption;
};
