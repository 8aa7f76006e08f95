#pragma once

#include <QProcess>
#include <QStringList>

#include "testdir.h"

// A test in its own folder with the bundled simulator program listening on a
// free loopback port, and app_data.ini pointing the console's link at it.
class SimulatorTest : public TempDirTest {
protected:
    // Starts matrix-sim with `--port 0` and `arguments`; fails the test when
    // the simulator does not announce its port.
    void StartSimulator(const QStringList& arguments);
    void TearDown() override;

    QProcess m_sim;
};
