#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <ostream>

#include "recorders.h"
#include "tcppeer.h"
#include "testdir.h"

class CMainControl;
class QWidget;

// The real main window, prepared, with its link open to a loopback TCP peer
// that stands in for the matrix and records what is sent.
class DeviceWindowTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds and prepares the main window for a matrix type; files written
    // before are what it reads.
    void Make(const QString& matrixType);
    // Writes a key of section "Device" of one of the files.
    void Store(const char* file, const char* key, const QString& value);
    // Deletes the window the way the program ends (no close click).
    void Destroy();

    // What `action` sent to the matrix, as text.
    QString SentBy(const std::function<void()>& action);

    QWidget* Control(const QString& name) const;
    void Click(const QString& name);
    // An operator's choice in a combo.
    void Pick(const QString& combo, int index);
    void TypeInto(const QString& edit, const QString& text);
    bool Enabled(const QString& name) const;
    bool Visible(const QString& name) const;
    bool Selected(const QString& name) const;
    int CurSel(const QString& combo) const;
    QString Text(const QString& name) const;
    // Message box texts shown since the last call.
    QStringList TakeBoxes();
    // A presence answer from the matrix, through the reply parser.
    void Receive(const std::string& line);

    ScopedRecorder rec;
    std::unique_ptr<CTcpPeer> peer;
    CMainControl* main = nullptr;
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
