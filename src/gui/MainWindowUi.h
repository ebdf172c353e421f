#pragma once

#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QWidget;
class TFileBox;
class THelpPanel;
class TMainWindowTexts;
class TWrapCheckBox;

// The controls of the main window, built and laid out on a QMainWindow. Each
// control carries the object name by which its context hint is found; captions
// are the built-in English texts until a translation pass replaces them.
struct TMainWindowUi {
    // Top bar.
    QWidget* paTop = nullptr;
    TFileBox* edFileName = nullptr;
    QPushButton* btReadFile = nullptr;

    QSplitter* Splitter1 = nullptr;  // left panel | transactions | output options

    // Left panel: how the statement is read, and changes to every row.
    QGroupBox* paInputDateFormat = nullptr;
    QLabel* laInputDateFormat = nullptr;
    QComboBox* cbInputDateFormat = nullptr;
    QLabel* laYear = nullptr;
    QSpinBox* edYear = nullptr;
    QGroupBox* paSelectAll = nullptr;
    QPushButton* ckChangeAmountSign = nullptr;
    QCheckBox* ckSelectAll = nullptr;

    // Centre: the review list.
    QTabWidget* pcMain = nullptr;
    QWidget* tsGrid = nullptr;
    QTableView* lvImport = nullptr;
    QPushButton* btSave = nullptr;

    // Right panel: output options above the help panel.
    QSplitter* splitterHelp = nullptr;
    QScrollArea* paOutputBox = nullptr;
    QWidget* paOutputOptions = nullptr;  // the groups inside paOutputBox
    QGroupBox* paTarget = nullptr;
    QLabel* laTarget = nullptr;
    QComboBox* cbTarget = nullptr;
    QGroupBox* paOutputQIF = nullptr;
    QLabel* laQIFAccountType = nullptr;
    QComboBox* cbQIFAccountType = nullptr;
    QLabel* laQIFAccountName = nullptr;
    QLineEdit* edQIFAccountName = nullptr;
    TWrapCheckBox* MarkAllClearedBox = nullptr;  // ckMarkAllCleared with its caption
    QCheckBox* ckMarkAllCleared = nullptr;
    QLabel* laEncoding = nullptr;
    QComboBox* cbEncoding = nullptr;
    QLabel* laQIFAmountFormat = nullptr;
    QComboBox* cbQIFAmountFormat = nullptr;
    QLabel* laQIFSharesFormat = nullptr;
    QComboBox* cbQIFSharesFormat = nullptr;
    QLabel* laQIFDateFormat = nullptr;
    QComboBox* edQIFDateFormat = nullptr;
    QGroupBox* paOutputExtras = nullptr;
    TWrapCheckBox* OpenAfterSaveBox = nullptr;  // ckOpenAfterSave with its caption
    QCheckBox* ckOpenAfterSave = nullptr;
    THelpPanel* paHelp = nullptr;

    // Menus.
    QMenu* mnFile = nullptr;
    QAction* mnLoad = nullptr;
    QAction* mnSave = nullptr;
    QAction* mnOpenMappingFolder = nullptr;
    QAction* mnExit = nullptr;
    QMenu* mnEdit = nullptr;
    QAction* mnChangeSigns = nullptr;
    QMenu* mnSortBy = nullptr;  // one item per column, built when it opens
    QMenu* mnLanguage = nullptr;  // fixed items, then one item per language, built when it opens
    QAction* mnAddEditTranslation = nullptr;
    QAction* mnSubmitTranslation = nullptr;
    QAction* mnLanguageSeparator = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* mnOnlineHelp = nullptr;
    QAction* mnCheckForUpdates = nullptr;
    QAction* mnAbout = nullptr;

    // Status line: what the last load found, how many rows are checked, and
    // the progress of a running load.
    QLabel* laStatus = nullptr;
    QLabel* laChecked = nullptr;
    QProgressBar* pbProgress = nullptr;
    QPushButton* btCancelLoad = nullptr;   // beside the progress, while a load runs

    void Build(QMainWindow* window, const TMainWindowTexts& texts);
    // The captions that the window's texts hold (after a translation pass).
    void ApplyTexts(const TMainWindowTexts& texts);
    // The side panels at their designed widths, the transactions taking the rest.
    void ApplyDesignedProportions();
    // The options panel never narrower than its controls need (after captions
    // changed): it scrolls up and down, never sideways.
    void FitSidePanels();
    // A menu bar title with an Alt mnemonic on its first letter (unless it has one).
    static void SetMenuTitle(QMenu* menu, const QString& title);

private:
    QWidget* BuildLeftPanel();
    QWidget* BuildCentre();
    QWidget* BuildRightPanel();
    void BuildMenus(QMainWindow* window);
    void BuildStatusLine(QMainWindow* window);
};
