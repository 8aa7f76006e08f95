/*
 * Feeds the routing list from the live routing state, which is read afresh for each cell asked
 * for. A change takes a second path: it is compared with what its row last looked like, merged
 * into one rectangle of cells to redraw, and held until the frame timer runs out. Flush then
 * announces that rectangle first and the span of changed outputs after it. Outputs count from 1
 * and rows from 0, so output k sits in row k - 1 but at index k of the remembered looks.
 */
#include "routingtablemodel.h"

#include <QDateTime>

#include "croutingstate.h"
#include "takemessages.h"
#include "protectedoutputs.h"
#include "routingtexts.h"

// The state is held by reference and read whenever a cell is asked for, so it must outlive the
// model.
CRoutingTableModel::CRoutingTableModel(const CRoutingState& state, QObject* parent)
    : QAbstractTableModel(parent), m_state(state) {
    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &CRoutingTableModel::Flush);
    connect(&state, &CRoutingState::outputsChanged, this, &CRoutingTableModel::OnOutputsChanged);
    // What the view shows from the start.
    m_seen.reserve(size_t(rowCount()) + 1);
    // Entry 0 is a filler that lets an output number index the vector directly.
    m_seen.push_back(Seen{});
    for (int out = 1; out <= rowCount(); ++out)
        m_seen.push_back(SeenOf(state.Model().Output(out)));
}

void CRoutingTableModel::SetLabels(labelstore::Labels labels) {
    m_labels = std::move(labels);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// The object is not owned and is asked again whenever the first column is drawn, so it must live
// as long as it is set here.
void CRoutingTableModel::SetProtected(const CProtectedOutputs* outputs) {
    m_pProtected = outputs;
    if (!outputs)
        return;
    connect(outputs, &CProtectedOutputs::changed, this, [this](int output) {
        if (output >= 1 && output <= rowCount())
            emit dataChanged(index(output - 1, 0), index(output - 1, ColumnCount - 1));
    });
}

int CRoutingTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_state.Size();
}

int CRoutingTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant CRoutingTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int out = OutputOfRow(index.row());
    const routing::OutputState& state = m_state.Model().Output(out);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case OutputColumn:
            return out;
        case OutputLabelColumn:
            return m_labels.Of(labels::Side::Output, out);
        case InputColumn:
            // Text either way, so that numbers and "unknown" take the same alignment.
            return state.IsKnown() ? QString::number(state.input) : routingtexts::kUnknown.Str();
        case InputLabelColumn:
            return state.IsKnown() ? m_labels.Of(labels::Side::Input, state.input) : QString();
        case ChangedColumn:
            return routingtexts::When(state);
        case ByColumn:
            return routingtexts::By(state);
        }
    }
    if (index.column() == OutputColumn && m_pProtected && m_pProtected->IsProtected(out)) {
        if (role == Qt::DecorationRole)
            return routingtexts::ProtectedBadge(14);
        if (role == Qt::ToolTipRole)
            return take::msg::kProtectedTip.Str();
    }
    // A known input is dimmed too while the matrix has not confirmed it.
    if (role == Qt::ForegroundRole && (!state.IsKnown() || !state.confirmed))
        return routingtexts::DimColour();
    if (role == Qt::TextAlignmentRole)
        return Alignment(index.column());
    return {};
}

// Numbers to the right, texts to the left, and each heading as its column.
int CRoutingTableModel::Alignment(int column) {
    const bool number = column == OutputColumn || column == InputColumn;
    return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

QVariant CRoutingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return Alignment(section);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case OutputColumn:
        return QString(routingtexts::kOutColumn);
    case OutputLabelColumn:
        return QString(routingtexts::kOutLabelColumn);
    case InputColumn:
        return QString(routingtexts::kInColumn);
    case InputLabelColumn:
        return QString(routingtexts::kInLabelColumn);
    case ChangedColumn:
        return QString(routingtexts::kWhenColumn);
    case ByColumn:
        return QString(routingtexts::kByColumn);
    }
    return {};
}

// With output 5 going from input 3 to 7 in a new second, columns 2 to 4 are marked; if output 9
// then changes its cause alone within the same frame, the rectangle grows to outputs 5 to 9 and
// columns 2 to 5.
void CRoutingTableModel::OnOutputsChanged(const QList<int>& outputs) {
    if (outputs.isEmpty())
        return;
    // After a change of size the old looks no longer fit; blank entries have input -1, which makes
    // the next change of a row redraw it whole.
    if (int(m_seen.size()) != rowCount() + 1)
        m_seen.assign(size_t(rowCount()) + 1, Seen{});
    // The cells each change alters, taken at every change (not only at the
    // frame's end), so that a state the view drew between two changes is
    // never left standing when the second undoes the first.
    for (int out : outputs) {
        if (out < 1 || out > rowCount())
            continue;
        Seen now = SeenOf(m_state.Model().Output(out));
        Seen& was = m_seen[size_t(out)];
        int from = ColumnCount, to = -1;
        auto cover = [&](int column) {
            from = std::min(from, column);
            to = std::max(to, column);
        };
        if (was.input < 0 || now.dim != was.dim) {
            cover(0), cover(ColumnCount - 1);
        } else {
            if (now.input != was.input)
                cover(InputColumn), cover(InputLabelColumn);
            if (now.changedSecond != was.changedSecond || now.afterUndo != was.afterUndo)
                cover(ChangedColumn);
            if (now.cause != was.cause || now.user != was.user)
                cover(ByColumn);
        }
        was = std::move(now);
        // Nothing visible differs, yet the output still counts for outputsShown, whose span is
        // taken from the list below.
        if (to < 0)
            continue;
        m_nLeftDirty = std::min(m_nLeftDirty, from);
        m_nRightDirty = std::max(m_nRightDirty, to);
        m_nTopDirty = m_nTopDirty ? std::min(m_nTopDirty, out) : out;
        m_nBottomDirty = std::max(m_nBottomDirty, out);
    }
    // The first and last entries are taken as lowest and highest, so the list has to come in
    // ascending order. Zero means nothing waiting and must not enter the minimum, or it would stay
    // 0.
    m_nFirstDirty = m_nFirstDirty ? std::min(m_nFirstDirty, outputs.front()) : outputs.front();
    m_nLastDirty = std::max(m_nLastDirty, outputs.back());
    // A running timer is left alone: restarting it would put the redraw off for as long as changes
    // arrive less than a frame apart.
    if (!m_frame.isActive())
        m_frame.start();
}

CRoutingTableModel::Seen CRoutingTableModel::SeenOf(const routing::OutputState& state) {
    Seen seen;
    seen.input = state.input;
    // The time is shown to the second: changes within one alter no text.
    seen.changedSecond = state.changedMs / 1000;
    seen.dim = !state.IsKnown() || !state.confirmed;
    seen.afterUndo = state.afterUndo;
    seen.cause = state.cause;
    seen.user = state.user;
    return seen;
}

void CRoutingTableModel::Flush() {
    m_frame.stop();
    if (!m_nFirstDirty)
        return;
    const int first = m_nFirstDirty, last = m_nLastDirty;
    m_nFirstDirty = m_nLastDirty = 0;
    // One range over the cells that look different, however many rows.
    if (m_nTopDirty)
        emit dataChanged(index(m_nTopDirty - 1, m_nLeftDirty), index(m_nBottomDirty - 1, m_nRightDirty));
    // Reset before outputsShown, so that a change set off by its receivers is gathered for the
    // next frame. Left at ColumnCount and right at -1 form an empty range that the first marked
    // column replaces.
    m_nTopDirty = m_nBottomDirty = 0;
    m_nLeftDirty = ColumnCount;
    m_nRightDirty = -1;
    emit outputsShown(first, last);
}
