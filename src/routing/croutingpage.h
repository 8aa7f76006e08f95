#pragma once

#include <QWidget>
#include <memory>
#include <set>

#include "labelstore.h"

class CCrosspointGrid;
class CPacedSender;
class CRoutingFilter;
class CRoutingState;
class CRoutingTableModel;
class ILinkOps;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The routing page: which input each output carries, as a crosspoint grid for
// 8 to 32 channels and a filtered list for every size. The administrator picks
// one or more outputs, then an input, then TAKE; the commands and their pacing
// are the keyboard window's.
class CRoutingPage : public QWidget {
    Q_OBJECT
public:
    CRoutingPage(CRoutingState& state, ILinkOps& link, QWidget* parent = nullptr);
    ~CRoutingPage() override;

    void SetLabels(const labelstore::Labels& labels);

    // The selection TAKE acts on.
    int SelectedInput() const { return m_nInput; }
    std::set<int> SelectedOutputs() const;
    void SelectInput(int input);
    // Replaces the output selection, or adds to it with `add`.
    void SelectOutputs(const std::set<int>& outputs, bool add = false);
    void Take();
    bool IsSending() const;
    // Label CSV: the import shows what would change and writes all or nothing.
    void ImportLabels();
    void ExportLabels();

    CRoutingTableModel& TableModel() { return *m_pTable; }
    CCrosspointGrid* Grid() { return m_pGrid; }

signals:
    // The labels file was rewritten by an import.
    void labelsChanged();

private:
    void ShowSelection();
    void ToggleOutput(int output);

    CRoutingState& m_state;
    ILinkOps& m_link;
    CRoutingTableModel* m_pTable;
    CRoutingFilter* m_pFilter;
    QLineEdit* m_pFilterEdit;
    QTableView* m_pList;
    CCrosspointGrid* m_pGrid = nullptr;
    QComboBox* m_pInputs;
    QPushButton* m_pTake;
    QLabel* m_pSelection;
    QPushButton* m_pImport;
    QPushButton* m_pExport;
    std::unique_ptr<CPacedSender> m_pSender;
    int m_nInput = 0;
};
