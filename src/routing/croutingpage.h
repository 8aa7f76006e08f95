#pragma once

#include <QWidget>
#include <memory>
#include <set>

#include "labelstore.h"

class CAlarmBanner;
class CChannelLabels;
class CProtectedAlarm;
class CCrosspointGrid;
class CPacedSender;
class CProtectedOutputs;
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
    // Shows the store's labels and follows them; the import writes through
    // it. Without one the page keeps a store of its own for the import.
    void SetLabelStore(CChannelLabels* labels);
    // A banner over the page for the alarm of protected outputs switched elsewhere.
    void ShowAlarm(CProtectedAlarm& alarm);
    CAlarmBanner* AlarmBanner() const { return m_pAlarmBanner; }
    // The outputs TAKE refuses, marked in the list and the grid.
    void SetProtected(const CProtectedOutputs* outputs);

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
    const CProtectedOutputs* m_pProtected = nullptr;
    CChannelLabels* m_pLabels = nullptr;
    CAlarmBanner* m_pAlarmBanner = nullptr;
    std::unique_ptr<CChannelLabels> m_pOwnLabels;
    int m_nInput = 0;
};
