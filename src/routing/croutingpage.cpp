/*
 * Builds the routing page, where the user picks outputs and one input and then sends them with
 * TAKE, and where channel labels are imported and exported. The list's selection is the one record
 * of the chosen outputs and m_nInput that of the input; clicks in the grid, the list and the combo
 * box change these, and ShowSelection copies them to the grid and the footer. Choosing never
 * switches anything: only Take calls the session. Labels come from the label store, whose change
 * signal refreshes every view through SetLabels.
 */
#include "croutingpage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "alarmbanner.h"
#include "channellabels.h"
#include "crosspointgrid.h"
#include "consolesession.h"
#include "croutingstate.h"
#include "takemessages.h"
#include "linkmessages.h"
#include "messages.h"
#include "protectedoutputs.h"
#include "routingfilter.h"
#include "routinglist.h"
#include "routingtablemodel.h"
#include "routingtexts.h"
#include "uiservices.h"

namespace {
constexpr const UiText& kLinkCaption = linkmsg::kCaptionHint;
const QString kCsvFilter = QStringLiteral("CSV (*.csv);;* (*)");
// Far above any label file of 288 channels; a larger file is not a label list.
constexpr qint64 kMaxCsvBytes = 256 * 1024;
// Rows listed in a question or a refusal; the rest are counted.
constexpr int kListedRows = 20;

QString SideWord(labels::Side side) {
    return side == labels::Side::Input ? routingtexts::kSideInput : routingtexts::kSideOutput;
}

QString ListRows(const QStringList& rows) {
    QStringList shown = rows.mid(0, kListedRows);
    // For 25 rows the first 20 are shown, followed by "… (+5)", which keeps the message box at a
    // bounded height.
    if (rows.size() > kListedRows)
        shown << QStringLiteral("… (+%1)").arg(rows.size() - kListedRows);
    return shown.join(QLatin1Char('\n'));
}
} // namespace

CRoutingPage::CRoutingPage(CConsoleSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_state(*session.Routing()) {
    const CRoutingState& state = m_state;
    setObjectName(QStringLiteral("routing_page"));
    m_pTable = new CRoutingTableModel(state, this);
    m_pFilter = new CRoutingFilter(this);
    // List rows are rows of the filter, not of the table, so indexes have to be mapped before an
    // output number is read from or looked up by a row.
    m_pFilter->setSourceModel(m_pTable);

    m_pFilterEdit = new QLineEdit(this);
    m_pFilterEdit->setObjectName(QStringLiteral("routing_filter"));
    m_pFilterEdit->setPlaceholderText(routingtexts::kFilterHint);
    m_pFilterEdit->setClearButtonEnabled(true);
    connect(m_pFilterEdit, &QLineEdit::textChanged, m_pFilter, &CRoutingFilter::SetText);

    m_pList = new CRoutingList(this);
    m_pList->setObjectName(QStringLiteral("routing_list"));
    m_pList->setModel(m_pFilter);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->verticalHeader()->hide();
    // Fixed row heights: the view never measures 144 rows to lay them out.
    m_pList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pList->verticalHeader()->setDefaultSectionSize(22);
    m_pList->horizontalHeader()->setStretchLastSection(true);
    // Narrow enough that beside the grid at 8 and 16 channels the whole list
    // fits without a horizontal scroll bar.
    m_pList->setColumnWidth(CRoutingTableModel::OutputColumn, 70);
    m_pList->setColumnWidth(CRoutingTableModel::InputColumn, 80);
    m_pList->setColumnWidth(CRoutingTableModel::ChangedColumn, 150);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would stay silent.
    connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CRoutingPage::ShowSelection);

    m_pInputs = new QComboBox(this);
    m_pInputs->setObjectName(QStringLiteral("routing_input"));
    // The activated signal comes only from the user's choice, so SelectInput can set the index
    // without being called again. Index 0 is input 1.
    connect(m_pInputs, &QComboBox::activated, this, [this](int index) { SelectInput(index + 1); });
    m_pTake = new QPushButton(routingtexts::kTake, this);
    m_pTake->setObjectName(QStringLiteral("routing_take"));
    connect(m_pTake, &QPushButton::clicked, this, &CRoutingPage::Take);
    m_pSelection = new QLabel(this);
    m_pSelection->setObjectName(QStringLiteral("routing_selection"));
    m_pImport = new QPushButton(routingtexts::kImport, this);
    m_pImport->setObjectName(QStringLiteral("routing_import_labels"));
    m_pImport->setToolTip(routingtexts::kImportTip);
    connect(m_pImport, &QPushButton::clicked, this, &CRoutingPage::ImportLabels);
    m_pExport = new QPushButton(routingtexts::kExport, this);
    m_pExport->setObjectName(QStringLiteral("routing_export_labels"));
    connect(m_pExport, &QPushButton::clicked, this, &CRoutingPage::ExportLabels);

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_pFilterEdit, 2);
    controls->addWidget(new QLabel(routingtexts::kInputCaption, this));
    controls->addWidget(m_pInputs, 1);
    controls->addWidget(m_pTake);
    auto* views = new QHBoxLayout;
    // Outside this range no grid is built and the list stands alone, so each use of m_pGrid tests
    // it first.
    if (state.Size() >= 8 && state.Size() <= CCrosspointGrid::kMaxSize) {
        m_pGrid = new CCrosspointGrid(state, this);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("routing_grid_area"));
        // The grid takes the room it is given: large cells at 8 channels, scrolling only below 18 px.
        scroll->setWidget(m_pGrid);
        scroll->setWidgetResizable(true);
        views->addWidget(scroll, 1);
        connect(m_pGrid, &CCrosspointGrid::crosspointClicked, this,
                [this](int out, int in, Qt::KeyboardModifiers modifiers) {
                    // A plain click replaces the chosen outputs by this one; with Ctrl the output
                    // is added or taken out. The input changes in both cases.
                    SelectInput(in);
                    if (modifiers & Qt::ControlModifier)
                        ToggleOutput(out);
                    else
                        SelectOutputs({out});
                });
        // A click on an output's header toggles it with or without Ctrl, so several outputs can be
        // gathered one by one.
        connect(m_pGrid, &CCrosspointGrid::outputClicked, this, [this](int out) { ToggleOutput(out); });
        connect(m_pGrid, &CCrosspointGrid::inputClicked, this, &CRoutingPage::SelectInput);
    }
    views->addWidget(m_pList, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(controls);
    page->addLayout(views, 1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_pSelection, 1);
    footer->addWidget(m_pImport);
    footer->addWidget(m_pExport);
    page->addLayout(footer);

    // The outputs TAKE refuses are marked in the list and the grid.
    m_pTable->SetProtected(&session.Protected());
    if (m_pGrid)
        m_pGrid->SetProtected(&session.Protected());
    // Fills the input box with bare numbers first, since SetLabelStore returns early when the
    // session has no label store.
    SetLabels(labelstore::Labels{});
    SetLabelStore(session.Labels());
    ShowSelection();
}

CRoutingPage::~CRoutingPage() = default;

void CRoutingPage::SetLabels(const labelstore::Labels& labels) {
    m_pTable->SetLabels(labels);
    if (m_pGrid)
        m_pGrid->SetLabels(labels);
    // Clearing the box also loses its current entry, which is set again from m_nInput after the
    // refill.
    m_pInputs->clear();
    for (int in = 1; in <= m_state.Size(); ++in) {
        const QString& label = labels.Of(labels::Side::Input, in);
        m_pInputs->addItem(label.isEmpty() ? QString::number(in) : QStringLiteral("%1 %2").arg(in).arg(label));
    }
    // Input k sits at index k - 1; with no input chosen, 0 becomes -1, which leaves the box
    // without a current entry.
    m_pInputs->setCurrentIndex(m_nInput - 1);
}

void CRoutingPage::ShowAlarm(CProtectedAlarm& alarm) {
    // The page holds one banner; a later call changes nothing while it exists.
    if (m_pAlarmBanner)
        return;
    m_pAlarmBanner = new CAlarmBanner(alarm, this);
    // Index 0 puts the banner above the filter row.
    if (auto* page = qobject_cast<QBoxLayout*>(layout()))
        page->insertWidget(0, m_pAlarmBanner);
}

void CRoutingPage::SetLabelStore(CChannelLabels* labels) {
    // The old store has to be cut off before the pointer changes, since the handler reads through
    // m_pLabels and would answer its signals with the new store's labels.
    if (m_pLabels)
        disconnect(m_pLabels, nullptr, this, nullptr);
    m_pLabels = labels;
    if (!labels)
        return;
    connect(labels, &CChannelLabels::changed, this, [this] { SetLabels(m_pLabels->Labels()); });
    // The signal tells of later changes only, so the labels the store already holds are fetched
    // here.
    SetLabels(labels->Labels());
}

std::set<int> CRoutingPage::SelectedOutputs() const {
    // A set, so the outputs come out in ascending order whatever order they were selected in; the
    // footer and the session get them that way.
    std::set<int> outputs;
    for (const QModelIndex& row : m_pList->selectionModel()->selectedRows())
        outputs.insert(CRoutingTableModel::OutputOfRow(m_pFilter->mapToSource(row).row()));
    return outputs;
}

void CRoutingPage::SelectInput(int input) {
    // Anything outside 1 to the matrix size counts as "none" and is kept as 0: with 16 channels,
    // 17 clears the choice.
    m_nInput = input >= 1 && input <= m_state.Size() ? input : 0;
    m_pInputs->setCurrentIndex(m_nInput - 1);
    ShowSelection();
}

void CRoutingPage::SelectOutputs(const std::set<int>& outputs, bool add) {
    QItemSelection selection;
    for (int out : outputs) {
        // Output 5 is table row 4. An output that the filter hides has no row in the list, so its
        // index is invalid and it is passed over.
        const QModelIndex row = m_pFilter->mapFromSource(m_pTable->index(out - 1, 0));
        if (row.isValid())
            selection.select(row, row);
    }
    // Without add the former selection is dropped, even when none of the given outputs is visible.
    // The views follow through the selectionChanged signal.
    const auto flags = (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                       QItemSelectionModel::Rows;
    m_pList->selectionModel()->select(selection, flags);
}

void CRoutingPage::ToggleOutput(int output) {
    const QModelIndex row = m_pFilter->mapFromSource(m_pTable->index(output - 1, 0));
    // A hidden output cannot be toggled, so the selection never gains a row the user does not see.
    if (row.isValid())
        m_pList->selectionModel()->select(row, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void CRoutingPage::ShowSelection() {
    const std::set<int> outputs = SelectedOutputs();
    if (m_pGrid)
        m_pGrid->SetSelection(m_nInput, outputs);
    QStringList names;
    // Outputs 3 and 7 give "3,7"; an empty choice on either side is shown as "-".
    for (int out : outputs)
        names << QString::number(out);
    m_pSelection->setText(routingtexts::kSelection.Str()
                              .arg(names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(',')),
                                   m_nInput ? QString::number(m_nInput) : QStringLiteral("-")));
}

void CRoutingPage::Take() {
    const std::set<int> outputs = SelectedOutputs();
    // Only the missing outputs are caught here. The input goes to the session as it is, 0
    // included.
    if (outputs.empty()) {
        CUiServices::Instance().MessageBox(this, protocol::msg::kChooseOutput, QString());
        return;
    }
    const TakeResult result =
        m_session.Take(m_nInput, std::vector<int>(outputs.begin(), outputs.end()), m_session.UserName());
    // A refusal is shown in the session's own words. After a successful send nothing is marked
    // here: the list and the grid draw from the routing state.
    if (!result.Sent())
        CUiServices::Instance().MessageBox(this, result.reason, kLinkCaption);
}

void CRoutingPage::ImportLabels() {
    CUiServices& ui = CUiServices::Instance();
    const QString path = ui.ChooseFile(this, QDir::homePath(), kCsvFilter);
    if (path.isEmpty())
        return;
    QFile file(path);
    // The size is tested before readAll, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCsvBytes) {
        ui.MessageBox(this, routingtexts::kCannotRead.arg(path),
                      kLinkCaption);
        return;
    }
    // Prepare gets the matrix size along with the bytes and stores nothing; what it returns is
    // judged below before the store is touched.
    const labelstore::Import import = labelstore::Prepare(file.readAll(), m_state.Size());
    // One rejected file means no change at all: the errors are counted and the first of them
    // listed.
    if (!import.read.Accepted()) {
        ui.MessageBox(this,
                      routingtexts::kNothingImported.Str()
                          .arg(import.read.errors.size())
                          .arg(ListRows(import.read.errors)),
                      kLinkCaption);
        return;
    }
    // Asking for a confirmation makes no sense when the file would leave every label as it is.
    if (import.changes.empty()) {
        ui.MessageBox(this, routingtexts::kNoLabelChanges, kLinkCaption);
        return;
    }
    QStringList rows;
    // The last two texts go in with a single arg call, so a label that itself contains "%4" is not
    // taken for a placeholder.
    for (const labels::Difference& d : import.changes)
        rows << QStringLiteral("%1 %2: \"%3\" → \"%4\"")
                    .arg(SideWord(d.entry.side))
                    .arg(d.entry.channel)
                    .arg(d.before, d.entry.label);
    // The rows are inserted last, so no later arg call can replace a "%1" that stands in a label.
    const QString question = routingtexts::kImportChanges.Str()
                                 .arg(import.changes.size())
                                 .arg(ListRows(rows));
    if (!ui.Confirm(this, question, kLinkCaption))
        return;
    // Every view follows the store, this page included.
    if (!m_pLabels->Import(import.read.entries, path))
        ui.MessageBox(this, routingtexts::kLabelsNotWritten, kLinkCaption);
}

void CRoutingPage::ExportLabels() {
    CUiServices& ui = CUiServices::Instance();
    const QString path = ui.ChooseSaveFile(this, QDir::home().filePath(QStringLiteral("labels.csv")), kCsvFilter);
    if (path.isEmpty())
        return;
    // Writes for the channels of this matrix; the user hears about it only when the file could not
    // be written.
    if (!labelstore::Export(path, m_state.Size()))
        ui.MessageBox(this, routingtexts::kCouldNotWrite.arg(path), kLinkCaption);
}
