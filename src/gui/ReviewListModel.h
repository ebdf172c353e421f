#pragma once

#include "ReviewList.h"

#include <QAbstractTableModel>

#include <functional>

class TConversionSession;

// The review list as a Qt table: one row per review row, the columns of the
// transaction view, a check box per row in the first column, number columns
// right-aligned. Every change goes through the session, and the session's
// review list tells the model what changed; the model keeps no rows itself.
class TReviewListModel : public QAbstractTableModel, public IReviewListObserver {
    Q_OBJECT
public:
    // A remark on a row (for example a balance that does not add up); empty
    // when there is nothing to say.
    using TRowRemark = std::function<QString(int row)>;

    explicit TReviewListModel(TConversionSession& session, QObject* parent = nullptr);
    ~TReviewListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The captions changed (a translation pass): the header is read again.
    void CaptionsChanged();

    // Where row remarks come from; rows with a remark show a mark.
    void SetRowRemark(TRowRemark remark);
    QString RowRemark(int row) const;

    // IReviewListObserver
    void ReviewListAboutToBeRebuilt() override;
    void ReviewListRebuilt() override;
    void ReviewRowsChanged(int first, int last) override;

signals:
    // Rows came, went, or changed their check marks.
    void ChecksChanged();

private:
    TConversionSession& FSession;
    TRowRemark FRowRemark;
    bool FResetting = false;
};
