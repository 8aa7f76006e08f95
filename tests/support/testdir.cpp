/*
 * Moves each test into its own temporary folder and back, and gives it helpers for files there.
 */
#include "testdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "resourcepath.h"

void TempDirTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_oldCwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    ui::SetResourcePath(QStringLiteral(XBAR_SKIN_DIR));
}

// Leaves the folder before m_dir, destroyed later with the fixture, removes it.
void TempDirTest::TearDown() { QDir::setCurrent(m_oldCwd); }

QString TempDirTest::Path(const QString& name) const { return m_dir.filePath(name); }

void TempDirTest::WriteFile(const QString& name, const QByteArray& content) const {
    // Creates missing parent folders, so `name` may contain a subfolder.
    QDir().mkpath(QFileInfo(Path(name)).absolutePath());
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray TempDirTest::ReadFile(const QString& name) const {
    QFile f(Path(name));
    // A missing file reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
