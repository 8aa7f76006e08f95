/*
 * Starts the simulator, learns its port from its first output line and writes the address to the
 * ini file the console reads.
 */
#include "simulatortest.h"

#include "cinifile.h"

void SimulatorTest::StartSimulator(const QStringList& arguments) {
    m_sim.setProgram(QStringLiteral(XBAR_RUNTIME_DIR "/matrix-sim"));
    // Port 0 lets the system choose a free port.
    m_sim.setArguments(QStringList{"--port", "0"} + arguments);
    m_sim.start();
    ASSERT_TRUE(m_sim.waitForStarted(5000));
    QByteArray banner;
    while (!banner.contains('\n') && m_sim.waitForReadyRead(5000))
        banner += m_sim.readAllStandardOutput();
    ASSERT_TRUE(banner.startsWith("TCP 127.0.0.1:")) << banner.constData();
    const QByteArray port = banner.mid(14, banner.indexOf('\n') - 14).trimmed();
    CIniFile ini("./app_data.ini");
    ASSERT_TRUE(ini.WriteString("Link", "LinkStyle", "NET"));
    ASSERT_TRUE(ini.WriteString("Link", "IP", "127.0.0.1"));
    ASSERT_TRUE(ini.WriteString("Link", "PORT", QString::fromLatin1(port)));
}

void SimulatorTest::TearDown() {
    // Stopped before the base class leaves the temporary folder.
    m_sim.terminate();
    m_sim.waitForFinished(5000);
    TempDirTest::TearDown();
}
