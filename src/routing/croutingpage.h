#pragma once

#include <QWidget>
#include <set>

#include "labelstore.h"

class CAlarmBanner;
class CChannelLabels;
class CProtectedAlarm;
class CConsoleSession;
class CCrosspointGrid;
class CProtectedOutputs;
class CRoutingFilter;
class CRoutingState;
class CRoutingTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The routing page: which input each output carries, as a crosspoint grid for
// 8 to 32 channels and a filtered list for every size. The administrator picks
// one or more outputs, then an input, then TAKE, which is the session's.
class CRoutingPage : public QWidget {
    Q_OBJECT
public:
    // Shows the session's routing, labels and protected outputs; the session
    // must know its matrix type.
    explicit CRoutingPage(CConsoleSession& session, QWidget* parent = nullptr);
    ~CRoutingPage() override;

    void SetLabels(const labelstore::Labels& labels);
    // A banner over the page for the alarm of protected outputs switched elsewhere.
    void ShowAlarm(CProtectedAlarm& alarm);
    CAlarmBanner* AlarmBanner() const { return m_pAlarmBanner; }

    // The selection TAKE acts on.
    int SelectedInput() const { return m_nInput; }
    std::set<int> SelectedOutputs() const;
    void SelectInput(int input);
    // Replaces the output selection, or adds to it with `add`.
    void SelectOutputs(const std::set<int>& outputs, bool add = false);
    void Take();
    // Label CSV: the import shows what would change and writes all or nothing.
    void ImportLabels();
    void ExportLabels();

    CRoutingTableModel& TableModel() { return *m_pTable; }
    CCrosspointGrid* Grid() { return m_pGrid; }

private:
    void ShowSelection();
    void ToggleOutput(int output);
    void SetLabelStore(CChannelLabels* labels);

    CConsoleSession& m_session;
    CRoutingState& m_state;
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
    CChannelLabels* m_pLabels = nullptr;
    CAlarmBanner* m_pAlarmBanner = nullptr;
    int m_nInput = 0;
};
