#pragma once

#include <QAbstractTableModel>
#include <QTimer>
#include <vector>

#include "labelstore.h"
#include "routingmodel.h"

class CProtectedOutputs;
class CRoutingState;

// One row per output: output number and label, input number and label, when
// and by whom it last changed. Changes are gathered and shown once a frame, so
// a matrix reporting a change a millisecond costs one repaint per frame.
class CRoutingTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { OutputColumn, OutputLabelColumn, InputColumn, InputLabelColumn, ChangedColumn, ByColumn, ColumnCount };
    static constexpr int kFrameMs = 16;

    CRoutingTableModel(const CRoutingState& state, QObject* parent = nullptr);

    void SetLabels(labelstore::Labels labels);
    // Marks the outputs this console refuses to switch, and follows them.
    void SetProtected(const CProtectedOutputs* outputs);
    const labelstore::Labels& Labels() const { return m_labels; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The output shown in `row`, and back.
    static int OutputOfRow(int row) { return row + 1; }
    // Shows the gathered changes now (the frame timer does it otherwise).
    void Flush();
    // Qt::Alignment of a column's values and heading alike.
    static int Alignment(int column);

signals:
    // Told once a frame with the outputs changed meanwhile, after the rows are updated.
    void outputsShown(int firstOutput, int lastOutput);

private:
    void OnOutputsChanged(const QList<int>& outputs);
    // What a row's cells are drawn from: a change repaints only the cells
    // whose text or colour it alters ("All" leaves each output's number and
    // label alone, and mostly its time and cause too).
    struct Seen {
        int input = -1; // -1: not seen yet, the whole row is drawn
        std::int64_t changedSecond = 0;
        bool dim = false;
        bool afterUndo = false;
        routing::Cause cause = routing::Cause::None;
        QString user;
    };
    static Seen SeenOf(const routing::OutputState& state);

    const CRoutingState& m_state;
    labelstore::Labels m_labels;
    const CProtectedOutputs* m_pProtected = nullptr;
    QTimer m_frame;
    int m_nFirstDirty = 0; // 0: nothing waiting
    int m_nLastDirty = 0;
    // The cells to draw again at the frame's end: rows top to bottom (0:
    // none), columns left to right.
    int m_nTopDirty = 0;
    int m_nBottomDirty = 0;
    int m_nLeftDirty = ColumnCount;
    int m_nRightDirty = -1;
    std::vector<Seen> m_seen; // index k for output k
};
