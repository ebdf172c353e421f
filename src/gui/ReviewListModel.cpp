#include "ReviewListModel.h"

#include "ConversionSession.h"
#include "ParsedTransactionView.h"

#include <QApplication>
#include <QStyle>

namespace {

// The column whose cells carry the check box and the remark mark.
constexpr int CheckColumn = TParsedTransactionView::RowNumberColumn;

Qt::Alignment AlignmentOf(int column)
{
    return (TRowFormatter::IsRightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

TReviewListModel::TReviewListModel(TConversionSession& session, QObject* parent)
    : QAbstractTableModel(parent), FSession(session)
{
    FSession.SetReviewObserver(this);
}

TReviewListModel::~TReviewListModel() { FSession.SetReviewObserver(nullptr); }

int TReviewListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FSession.ReviewList().Count();
}

int TReviewListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TRowFormatter::ColumnCount;
}

QVariant TReviewListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TReviewRow& row = FSession.ReviewList().Rows().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.Texts.value(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(index.column()));
    case Qt::CheckStateRole:
        if (index.column() == CheckColumn)
            return row.Checked ? Qt::Checked : Qt::Unchecked;
        break;
    case Qt::DecorationRole:
        if (index.column() == CheckColumn && !RowRemark(index.row()).isEmpty())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        break;
    default:
        break;
    }
    return {};
}

bool TReviewListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != CheckColumn)
        return false;
    const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
    FSession.SetRowChecked(index.row(), checked);
    // The session refuses while it is busy; the list then still shows the old mark.
    return FSession.ReviewList().Rows().value(index.row()).Checked == checked;
}

QVariant TReviewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return FSession.ReviewList().Formatter().Header().value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(section));
    return {};
}

Qt::ItemFlags TReviewListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == CheckColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void TReviewListModel::CaptionsChanged() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }

void TReviewListModel::SetRowRemark(TRowRemark remark)
{
    FRowRemark = std::move(remark);
    if (rowCount() > 0)
        emit dataChanged(index(0, CheckColumn), index(rowCount() - 1, CheckColumn), {Qt::DecorationRole});
}

QString TReviewListModel::RowRemark(int row) const { return FRowRemark ? FRowRemark(row) : QString(); }

void TReviewListModel::ReviewListAboutToBeRebuilt()
{
    if (!FResetting) {
        FResetting = true;
        beginResetModel();
    }
}

void TReviewListModel::ReviewListRebuilt()
{
    if (FResetting) {
        FResetting = false;
        endResetModel();
    } else {
        beginResetModel();
        endResetModel();
    }
    emit ChecksChanged();
}

void TReviewListModel::ReviewRowsChanged(int first, int last)
{
    if (first > last || rowCount() == 0)
        return;
    emit dataChanged(index(qMax(first, 0), 0), index(qMin(last, rowCount() - 1), columnCount() - 1));
    emit ChecksChanged();
}
