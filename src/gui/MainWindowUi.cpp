#include "MainWindowUi.h"

#include "FileBox.h"
#include "HelpPanel.h"
#include "MainWindowTexts.h"
#include "WrapCheckBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The proportions the window was designed with: a 756 x 461 client area, a
// 153-pixel left panel, a 215-pixel right panel and a 103-pixel help panel.
constexpr int DesignedWidth = 756;
constexpr int DesignedHeight = 461;
constexpr int LeftPanelWidth = 153;
constexpr int RightPanelWidth = 215;
constexpr int HelpPanelHeight = 103;
// The option groups are tight, so that every output option fits above the
// help panel once the window is a little taller than designed.
constexpr int GroupMargin = 6;
// A label sits close above its control; a wider gap parts one pair from the next.
constexpr int LabelGap = 2;
constexpr int PairGap = 6;

template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QGroupBox* Group(const char* name)
{
    auto* group = Named(new QGroupBox, name);
    group->setFlat(false);
    return group;
}

QLabel* Label(const char* name, QWidget* buddy)
{
    auto* label = Named(new QLabel, name);
    label->setTextFormat(Qt::PlainText);  // the caption comes from a language file
    label->setWordWrap(true);  // a long translation takes a second line, not more width
    label->setBuddy(buddy);
    return label;
}

QComboBox* Combo(const char* name, bool editable)
{
    auto* combo = Named(new QComboBox, name);
    combo->setEditable(editable);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    return combo;
}

QVBoxLayout* GroupLayout(QGroupBox* group)
{
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(GroupMargin + 2, GroupMargin, GroupMargin + 2, GroupMargin);
    layout->setSpacing(LabelGap);
    return layout;
}

// A control of a group, parted from the one above it.
void AddControl(QVBoxLayout* layout, QWidget* control)
{
    if (layout->count() > 0)
        layout->addSpacing(PairGap);
    layout->addWidget(control);
}

// Label above its control: the side panels are narrow.
void AddRow(QVBoxLayout* layout, QLabel* label, QWidget* control)
{
    AddControl(layout, label);
    layout->addWidget(control);
}

}  // namespace

void TMainWindowUi::Build(QMainWindow* window, const TMainWindowTexts& texts)
{
    window->setObjectName("fmMain");

    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 0);

    paTop = Named(new QWidget, "paTop");
    auto* top = new QHBoxLayout(paTop);
    top->setContentsMargins(0, 0, 0, 0);
    edFileName = new TFileBox;
    btReadFile = Named(new QPushButton(QStringLiteral("Browse")), "btReadFile");
    top->addWidget(edFileName, 1);
    top->addWidget(btReadFile);
    layout->addWidget(paTop);

    Splitter1 = Named(new QSplitter(Qt::Horizontal), "Splitter1");
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(BuildLeftPanel());
    Splitter1->addWidget(BuildCentre());
    Splitter1->addWidget(BuildRightPanel());
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setStretchFactor(2, 0);
    layout->addWidget(Splitter1, 1);

    window->setCentralWidget(central);
    BuildMenus(window);
    BuildStatusLine(window);
    ApplyTexts(texts);
    window->resize(DesignedWidth, DesignedHeight + window->menuBar()->sizeHint().height() +
                                      window->statusBar()->sizeHint().height());
    FitSidePanels();
    ApplyDesignedProportions();
    btReadFile->setFocus();
}

void TMainWindowUi::ApplyDesignedProportions()
{
    const int total = Splitter1->width() > 0 && Splitter1->isVisible() ? Splitter1->width() : DesignedWidth;
    const int right = qMax(RightPanelWidth, paOutputBox->minimumWidth());
    Splitter1->setSizes({LeftPanelWidth, qMax(0, total - LeftPanelWidth - right), right});
}

void TMainWindowUi::FitSidePanels()
{
    const int scrollBar = paOutputBox->verticalScrollBar()->sizeHint().width();
    paOutputBox->setMinimumWidth(paOutputOptions->minimumSizeHint().width() + scrollBar +
                                 2 * paOutputBox->frameWidth());
}

QWidget* TMainWindowUi::BuildLeftPanel()
{
    auto* panel = Named(new QWidget, "paLeft");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    paInputDateFormat = Group("paInputDateFormat");
    auto* input = GroupLayout(paInputDateFormat);
    cbInputDateFormat = Combo("cbInputDateFormat", false);
    AddRow(input, laInputDateFormat = Label("laInputDateFormat", cbInputDateFormat), cbInputDateFormat);
    edYear = Named(new QSpinBox, "edYear");
    edYear->setAccelerated(true);
    edYear->setKeyboardTracking(false);
    AddRow(input, laYear = Label("laYear", edYear), edYear);
    layout->addWidget(paInputDateFormat);

    paSelectAll = Group("paSelectAll");
    auto* rows = GroupLayout(paSelectAll);
    ckChangeAmountSign = Named(new QPushButton(QStringLiteral("Change + / -")), "ckChangeAmountSign");
    ckSelectAll = Named(new QCheckBox(QStringLiteral("Select &All")), "ckSelectAll");
    ckSelectAll->setChecked(true);
    AddControl(rows, ckChangeAmountSign);
    AddControl(rows, ckSelectAll);
    layout->addWidget(paSelectAll);
    layout->addStretch(1);

    panel->setMinimumWidth(LeftPanelWidth * 3 / 4);
    return panel;
}

QWidget* TMainWindowUi::BuildCentre()
{
    pcMain = Named(new QTabWidget, "pcMain");
    tsGrid = Named(new QWidget, "tsGrid");
    auto* layout = new QVBoxLayout(tsGrid);
    layout->setContentsMargins(4, 4, 4, 4);

    lvImport = Named(new QTableView, "lvImport");
    lvImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvImport->setShowGrid(true);
    lvImport->setWordWrap(false);
    lvImport->setTabKeyNavigation(false);
    lvImport->verticalHeader()->hide();
    // Rows of one fixed height: a list of tens of thousands of rows is never measured row by row.
    lvImport->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvImport->verticalHeader()->setDefaultSectionSize(lvImport->fontMetrics().height() + 6);
    lvImport->horizontalHeader()->setSectionsClickable(true);
    lvImport->horizontalHeader()->setSortIndicatorShown(true);
    lvImport->horizontalHeader()->setHighlightSections(false);
    lvImport->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(lvImport, 1);

    auto* bottom = new QHBoxLayout;
    btSave = Named(new QPushButton, "btSave");
    bottom->addStretch(1);
    bottom->addWidget(btSave);
    layout->addLayout(bottom);

    pcMain->addTab(tsGrid, QStringLiteral("Transactions"));
    return pcMain;
}

QWidget* TMainWindowUi::BuildRightPanel()
{
    auto* options = paOutputOptions = Named(new QWidget, "paOutputOptions");
    auto* layout = new QVBoxLayout(options);
    layout->setContentsMargins(0, 0, 0, 0);

    paTarget = Group("paTarget");
    auto* target = GroupLayout(paTarget);
    cbTarget = Combo("cbTarget", false);
    cbTarget->setMaxVisibleItems(10);
    AddRow(target, laTarget = Label("laTarget", cbTarget), cbTarget);
    layout->addWidget(paTarget);

    paOutputQIF = Group("paOutputQIF");
    auto* qif = GroupLayout(paOutputQIF);
    cbQIFAccountType = Combo("cbQIFAccountType", true);
    AddRow(qif, laQIFAccountType = Label("laQIFAccountType", cbQIFAccountType), cbQIFAccountType);
    edQIFAccountName = Named(new QLineEdit, "edQIFAccountName");
    AddRow(qif, laQIFAccountName = Label("laQIFAccountName", edQIFAccountName), edQIFAccountName);
    MarkAllClearedBox = new TWrapCheckBox(QString(), "ckMarkAllCleared");
    ckMarkAllCleared = MarkAllClearedBox->Box();
    AddControl(qif, MarkAllClearedBox);
    cbEncoding = Combo("cbEncoding", false);
    AddRow(qif, laEncoding = Label("laEncoding", cbEncoding), cbEncoding);
    cbQIFAmountFormat = Combo("cbQIFAmountFormat", true);
    AddRow(qif, laQIFAmountFormat = Label("laQIFAmountFormat", cbQIFAmountFormat), cbQIFAmountFormat);
    cbQIFSharesFormat = Combo("cbQIFSharesFormat", true);
    AddRow(qif, laQIFSharesFormat = Label("laQIFSharesFormat", cbQIFSharesFormat), cbQIFSharesFormat);
    edQIFDateFormat = Combo("edQIFDateFormat", true);
    AddRow(qif, laQIFDateFormat = Label("laQIFDateFormat", edQIFDateFormat), edQIFDateFormat);
    layout->addWidget(paOutputQIF);

    paOutputExtras = Group("paOutputExtras");
    auto* extras = GroupLayout(paOutputExtras);
    OpenAfterSaveBox = new TWrapCheckBox(QStringLiteral("Open After Save"), "ckOpenAfterSave");
    ckOpenAfterSave = OpenAfterSaveBox->Box();
    AddControl(extras, OpenAfterSaveBox);
    layout->addWidget(paOutputExtras);
    layout->addStretch(1);

    paOutputBox = Named(new QScrollArea, "paOutputBox");
    paOutputBox->setWidget(options);
    paOutputBox->setWidgetResizable(true);
    paOutputBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paOutputBox->setFrameShape(QFrame::NoFrame);

    paHelp = new THelpPanel;
    paHelp->setMinimumHeight(HelpPanelHeight / 2);

    splitterHelp = Named(new QSplitter(Qt::Vertical), "splitterHelp");
    splitterHelp->setChildrenCollapsible(false);
    splitterHelp->addWidget(paOutputBox);
    splitterHelp->addWidget(paHelp);
    splitterHelp->setStretchFactor(0, 1);
    splitterHelp->setStretchFactor(1, 0);
    splitterHelp->setSizes({DesignedHeight - HelpPanelHeight, HelpPanelHeight});
    return splitterHelp;
}

void TMainWindowUi::BuildMenus(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    mnFile = Named(bar->addMenu(QString()), "mnFile");
    SetMenuTitle(mnFile, QStringLiteral("File"));
    mnLoad = Named(mnFile->addAction(QStringLiteral("Load...")), "mnLoad");
    mnLoad->setShortcut(QKeySequence::Open);
    mnSave = Named(mnFile->addAction(QStringLiteral("Save...")), "mnSave");
    mnSave->setShortcut(QKeySequence::Save);
    mnOpenMappingFolder = Named(mnFile->addAction(QString()), "mnOpenMappingFolder");
    mnFile->addSeparator();
    mnExit = Named(mnFile->addAction(QStringLiteral("Exit")), "mnExit");
    mnExit->setShortcut(QKeySequence::Quit);

    // The keyboard's way to the commands of the list's buttons and headings.
    mnEdit = Named(bar->addMenu(QString()), "mnEdit");
    SetMenuTitle(mnEdit, QStringLiteral("Edit"));
    mnChangeSigns = Named(mnEdit->addAction(QStringLiteral("Change + / -")), "mnChangeSigns");
    mnSortBy = Named(mnEdit->addMenu(QString()), "mnSortBy");
    mnLanguage = Named(bar->addMenu(QString()), "mnLanguage");
    SetMenuTitle(mnLanguage, QStringLiteral("Language"));
    // The translation editor connects itself to this item and shows it.
    mnAddEditTranslation = Named(mnLanguage->addAction(QStringLiteral("Add/Edit Translation...")),
                                 "mnAddEditTranslation");
    mnAddEditTranslation->setVisible(false);
    mnSubmitTranslation = Named(mnLanguage->addAction(QStringLiteral("Submit selected translation")),
                                "mnSubmitTranslation");
    mnLanguageSeparator = mnLanguage->addSeparator();

    mnHelp = Named(bar->addMenu(QString()), "mnHelp");
    SetMenuTitle(mnHelp, QStringLiteral("Help"));
    mnOnlineHelp = Named(mnHelp->addAction(QStringLiteral("Online Help")), "mnOnlineHelp");
    mnOnlineHelp->setShortcut(QKeySequence::HelpContents);
    // The update check connects itself to this item and shows it.
    mnCheckForUpdates = Named(mnHelp->addAction(QStringLiteral("Check For Updates...")), "mnCheckForUpdates");
    mnCheckForUpdates->setVisible(false);
    mnAbout = Named(mnHelp->addAction(QStringLiteral("About")), "mnAbout");
}

void TMainWindowUi::ApplyTexts(const TMainWindowTexts& texts)
{
    using T = TMainWindowTexts;
    laInputDateFormat->setText(texts.Text(T::DatesLabel));
    laYear->setText(texts.Text(T::SetYearLabel));
    btSave->setText(texts.Text(T::ConvertButton));
    laTarget->setText(texts.Text(T::TargetLabel));
    laQIFAccountType->setText(texts.Text(T::AccountTypeLabel));
    laQIFAccountName->setText(texts.Text(T::AccountNameLabel));
    MarkAllClearedBox->SetText(texts.Text(T::MarkAllCleared));
    laEncoding->setText(texts.Text(T::EncodingLabel));
    laQIFAmountFormat->setText(texts.Text(T::AmountsLabel));
    laQIFSharesFormat->setText(texts.Text(T::SharesLabel));
    laQIFDateFormat->setText(texts.Text(T::DatesLabel));
    mnOpenMappingFolder->setText(texts.Text(T::OpenMappingFolder));
    mnSortBy->setTitle(texts.Text(T::SortByMenu));
    btCancelLoad->setText(texts.Text(T::CancelLoad));
    paHelp->SetButtonText(texts.Text(T::HelpButton));
}

void TMainWindowUi::SetMenuTitle(QMenu* menu, const QString& title)
{
    // Alt and the first letter open the menu, whatever language the title is in.
    menu->setTitle(title.contains('&') || title.isEmpty() ? title : "&" + title);
}

void TMainWindowUi::BuildStatusLine(QMainWindow* window)
{
    QStatusBar* status = window->statusBar();
    status->setSizeGripEnabled(true);
    laStatus = Named(new QLabel, "laStatus");
    laStatus->setTextFormat(Qt::PlainText);
    // A long message is cut at the window's edge instead of widening the window.
    laStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    laChecked = Named(new QLabel, "laChecked");
    laChecked->setTextFormat(Qt::PlainText);
    pbProgress = Named(new QProgressBar, "pbProgress");
    pbProgress->setMaximumWidth(160);
    pbProgress->setTextVisible(false);
    pbProgress->hide();
    btCancelLoad = Named(new QPushButton, "btCancelLoad");
    btCancelLoad->hide();
    status->addWidget(laStatus, 1);
    status->addPermanentWidget(pbProgress);
    status->addPermanentWidget(btCancelLoad);
    status->addPermanentWidget(laChecked);
}
