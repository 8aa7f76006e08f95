#pragma once

#include <QString>

#include "skinwindow.h"

// The permission window: for one ordinary user, which inputs and outputs the
// keyboard window lets that user switch. A selected option withholds its
// channel. The values reach the permission files only through "sure_switch".
class CPermitSet : public CSkinWindow {
    Q_OBJECT
public:
    // The permissions of `userName` on a matrix of `matrixSize` channels per side.
    CPermitSet(QString userName, int matrixSize, QWidget* owner = nullptr);

    // Loads the layout for the matrix size.
    bool CreateWindow();

    const QString& UserName() const { return m_strUserName; }
    int MatrixSize() const { return m_nMatrixSize; }
    // The inputs' value as the window holds it ("0" withholds a channel).
    const QString& InputPermit() const { return m_strInPermit; }
    // The page each side shows (0 the first).
    int InputPage() const { return m_nInPage; }
    int OutputPage() const { return m_nOutPage; }

signals:
    // The permission files were written for m_strUserName (or could not be).
    void permissionsSaved(bool ok);

protected:
    void Notify(const QString& type, QWidget* sender) override;

private:
    struct Side;
    void Load();
    void Save();
    void ClearOptions();
    void SetMany(const Side& side, bool wholeSide, bool withhold);
    static const Side kSides[2];
    void ShowMessage(const QString& text, const QString& caption = QString());

    QString m_strUserName;
    int m_nMatrixSize = 0;
    QString m_strInPermit;
    QString m_strOutPermit;
    int m_nInPage = 0;
    int m_nOutPage = 0;
};
