#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "timerservices.h"

class QDialog;
class QMessageBox;
class QWidget;

// The platform services the windows use that tests replace: message boxes,
// pausing the UI thread, the window timer and the file chooser. Production
// code goes through CUiServices::Instance(); a test installs a recorder with
// CUiServices::Install() so that no test waits on a dialog or sleeps.
class CUiServices : public CTimerServices {
public:
    virtual ~CUiServices() = default;

    // A message box with one OK button, owned by `owner` (may be null).
    virtual void MessageBox(QWidget* owner, const QString& text, const QString& caption) = 0;
    // A question with OK and Cancel, owned by `owner`; true when OK was chosen.
    // Services that cannot ask answer Cancel, so nothing runs unconfirmed.
    virtual bool Confirm(QWidget* owner, const QString& text, const QString& caption);
    // Blocks the UI thread for `ms` milliseconds.
    virtual void Pause(int ms) = 0;
    // The window timers are CTimerServices' (StartTimer, KillTimer): installing
    // these services installs them as the program's timers too.
    // Open-file dialog; returns the chosen path, or an empty text when cancelled.
    // Never changes the current directory.
    virtual QString ChooseFile(QWidget* owner, const QString& startDir, const QString& filter) = 0;
    // Save-file dialog, starting at `suggested` (a folder or a file name);
    // the chosen path, or an empty text when cancelled. Services that cannot
    // ask answer cancel, so nothing is written unasked.
    virtual QString ChooseSaveFile(QWidget* owner, const QString& suggested, const QString& filter);
    // Runs a modal dialog of the program's own until it closes; its result
    // (QDialog::Accepted or Rejected). Services that cannot show it reject.
    virtual int ExecDialog(QDialog* dialog);
    // Asks the event loop to end with `code` once the current handler returns.
    virtual void PostQuit(int code) = 0;

    static CUiServices& Instance();
    // Replaces the services; returns the previous ones so a test can restore them.
    static std::unique_ptr<CUiServices> Install(std::unique_ptr<CUiServices> services);
};

// Production services: QMessageBox, a blocking sleep, QTimer, QFileDialog.
std::unique_ptr<CUiServices> MakeQtUiServices();

// Name filters of the file chooser for a picture: the image types Qt can read,
// then every file ("*", so that names without a dot are offered too).
QString PictureFileFilter();

// Gives a message box's text the width it needs in the skin's font (wrapping
// past a readable limit), so that no line is cut off at the right.
void FitMessageText(QMessageBox& box);
