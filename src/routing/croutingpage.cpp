#include "croutingpage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "croutingstate.h"
#include "crosspointgrid.h"
#include "ilinkops.h"
#include "keymessages.h"
#include "keypadcommands.h"
#include "linkmessages.h"
#include "messages.h"
#include "pacedsender.h"
#include "protectedoutputs.h"
#include "routingfilter.h"
#include "routingtablemodel.h"
#include "uiservices.h"

namespace {
const QString kLinkCaption = QStringLiteral("提示");
}

CRoutingPage::CRoutingPage(CRoutingState& state, ILinkOps& link, QWidget* parent)
    : QWidget(parent), m_state(state), m_link(link) {
    setObjectName(QStringLiteral("routing_page"));
    m_pTable = new CRoutingTableModel(state, this);
    m_pFilter = new CRoutingFilter(this);
    m_pFilter->setSourceModel(m_pTable);

    m_pFilterEdit = new QLineEdit(this);
    m_pFilterEdit->setObjectName(QStringLiteral("routing_filter"));
    m_pFilterEdit->setPlaceholderText(QStringLiteral("筛选 Filter: 通道号或标签 number or label"));
    m_pFilterEdit->setClearButtonEnabled(true);
    connect(m_pFilterEdit, &QLineEdit::textChanged, m_pFilter, &CRoutingFilter::SetText);

    m_pList = new QTableView(this);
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
    m_pList->setColumnWidth(CRoutingTableModel::OutputColumn, 60);
    m_pList->setColumnWidth(CRoutingTableModel::InputColumn, 70);
    m_pList->setColumnWidth(CRoutingTableModel::ChangedColumn, 170);
    connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CRoutingPage::ShowSelection);

    m_pInputs = new QComboBox(this);
    m_pInputs->setObjectName(QStringLiteral("routing_input"));
    connect(m_pInputs, &QComboBox::activated, this, [this](int index) { SelectInput(index + 1); });
    m_pTake = new QPushButton(QStringLiteral("TAKE"), this);
    m_pTake->setObjectName(QStringLiteral("routing_take"));
    connect(m_pTake, &QPushButton::clicked, this, &CRoutingPage::Take);
    m_pSelection = new QLabel(this);
    m_pSelection->setObjectName(QStringLiteral("routing_selection"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_pFilterEdit, 2);
    controls->addWidget(new QLabel(QStringLiteral("输入 Input"), this));
    controls->addWidget(m_pInputs, 1);
    controls->addWidget(m_pTake);
    auto* views = new QHBoxLayout;
    if (state.Size() >= 8 && state.Size() <= CCrosspointGrid::kMaxSize) {
        m_pGrid = new CCrosspointGrid(state, this);
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(m_pGrid);
        scroll->setWidgetResizable(false);
        m_pGrid->resize(m_pGrid->sizeHint());
        views->addWidget(scroll, 3);
        connect(m_pGrid, &CCrosspointGrid::crosspointClicked, this,
                [this](int out, int in, Qt::KeyboardModifiers modifiers) {
                    SelectInput(in);
                    if (modifiers & Qt::ControlModifier)
                        ToggleOutput(out);
                    else
                        SelectOutputs({out});
                });
        connect(m_pGrid, &CCrosspointGrid::outputClicked, this, [this](int out) { ToggleOutput(out); });
        connect(m_pGrid, &CCrosspointGrid::inputClicked, this, &CRoutingPage::SelectInput);
    }
    views->addWidget(m_pList, 4);
    auto* page = new QVBoxLayout(this);
    page->addLayout(controls);
    page->addLayout(views, 1);
    page->addWidget(m_pSelection);

    m_pSender = std::make_unique<CPacedSender>(this, [this](const QString& text) { m_link.SendCommand(text); });
    SetLabels(labelstore::Labels{});
}

CRoutingPage::~CRoutingPage() = default;

void CRoutingPage::SetLabels(const labelstore::Labels& labels) {
    m_pTable->SetLabels(labels);
    if (m_pGrid)
        m_pGrid->SetLabels(labels);
    m_pInputs->clear();
    for (int in = 1; in <= m_state.Size(); ++in) {
        const QString& label = labels.Of(labels::Side::Input, in);
        m_pInputs->addItem(label.isEmpty() ? QString::number(in) : QStringLiteral("%1 %2").arg(in).arg(label));
    }
    m_pInputs->setCurrentIndex(m_nInput - 1);
}

void CRoutingPage::SetProtected(const CProtectedOutputs* outputs) {
    m_pProtected = outputs;
    m_pTable->SetProtected(outputs);
    if (m_pGrid)
        m_pGrid->SetProtected(outputs);
}

std::set<int> CRoutingPage::SelectedOutputs() const {
    std::set<int> outputs;
    for (const QModelIndex& row : m_pList->selectionModel()->selectedRows())
        outputs.insert(CRoutingTableModel::OutputOfRow(m_pFilter->mapToSource(row).row()));
    return outputs;
}

void CRoutingPage::SelectInput(int input) {
    m_nInput = input >= 1 && input <= m_state.Size() ? input : 0;
    m_pInputs->setCurrentIndex(m_nInput - 1);
    ShowSelection();
}

void CRoutingPage::SelectOutputs(const std::set<int>& outputs, bool add) {
    QItemSelection selection;
    for (int out : outputs) {
        const QModelIndex row = m_pFilter->mapFromSource(m_pTable->index(out - 1, 0));
        if (row.isValid())
            selection.select(row, row);
    }
    const auto flags = (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                       QItemSelectionModel::Rows;
    m_pList->selectionModel()->select(selection, flags);
}

void CRoutingPage::ToggleOutput(int output) {
    const QModelIndex row = m_pFilter->mapFromSource(m_pTable->index(output - 1, 0));
    if (row.isValid())
        m_pList->selectionModel()->select(row, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void CRoutingPage::ShowSelection() {
    const std::set<int> outputs = SelectedOutputs();
    if (m_pGrid)
        m_pGrid->SetSelection(m_nInput, outputs);
    QStringList names;
    for (int out : outputs)
        names << QString::number(out);
    m_pSelection->setText(QStringLiteral("输出 Outputs: %1   输入 Input: %2")
                              .arg(names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(',')),
                                   m_nInput ? QString::number(m_nInput) : QStringLiteral("-")));
}

void CRoutingPage::Take() {
    const std::set<int> outputs = SelectedOutputs();
    if (outputs.empty()) {
        CUiServices::Instance().MessageBox(this, protocol::msg::kChooseOutput, QString());
        return;
    }
    if (m_nInput == 0) {
        CUiServices::Instance().MessageBox(this, keypad::msg::kNoInput, kLinkCaption);
        return;
    }
    const std::vector<int> chosen(outputs.begin(), outputs.end());
    if (m_pProtected) {
        if (const std::vector<int> held = m_pProtected->Among(chosen); !held.empty()) {
            CUiServices::Instance().MessageBox(this, keypad::msg::kOutputProtected.arg(CProtectedOutputs::List(held)),
                                               kLinkCaption);
            return;
        }
    }
    if (!m_link.IsLinkOpen()) {
        CUiServices::Instance().MessageBox(this, linkmsg::kNetSendFailed, kLinkCaption);
        return;
    }
    m_pSender->Send(keypad::BuildSwitchCommands(m_nInput, chosen));
}

bool CRoutingPage::IsSending() const { return !m_pSender->IsIdle(); }
