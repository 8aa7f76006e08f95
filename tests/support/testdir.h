#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Runs a test inside its own temporary folder (the current directory), with
// the UI resource folder pointing at the generated layouts of the build.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Absolute path of a file in the temporary folder.
    QString Path(const QString& name) const;
    // Writes a file in the temporary folder (UTF-8).
    void WriteFile(const QString& name, const QByteArray& content) const;
    QByteArray ReadFile(const QString& name) const;

    QTemporaryDir m_dir;
    QString m_oldCwd;
};
