#pragma once

#include <QDir>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "framestyle.h"
#include "uitext.h"

class CSkinFrame;
class QButtonGroup;
class QStackedWidget;

// A top-level window built from a layout file of the resource folder. Every
// user action on a named control reaches Notify() synchronously on the UI
// thread as a type ("click", "selectchanged", "itemselect", "doubleclick") and
// the sending control; "windowinit" arrives once, before the window is first
// shown (or from SendWindowInit()).
class CSkinWindow : public QWidget {
    Q_OBJECT
public:
    explicit CSkinWindow(QWidget* parent = nullptr);
    ~CSkinWindow() override;

    // Loads the layout (a name relative to the resource folder). A missing or
    // unreadable layout is logged as an internal error and reported to the
    // operator (kLayoutFaultText); the window then finds no controls and is
    // never shown: an empty window would leave no way on but the window manager.
    bool Create(const QString& layoutName, const QString& title = QStringLiteral("XBAR_DESK"));
    bool HasLayout() const { return m_pRoot != nullptr; }
    // Whether the layout can be opened, reported as Create() reports it when
    // not; for a window that is never shown and so never builds it.
    static bool LayoutIsThere(const QString& layoutName);
    static constexpr UiText kLayoutFaultText{
        "CSkinWindow", QT_TRANSLATE_NOOP("CSkinWindow", "界面文件无法载入，窗口不能打开：%1")};

    // With this set before Create(), the pages of the layout's stacked widgets
    // that are not shown at first are built when one of their controls is
    // looked up, when they are shown, or one after another once the window has
    // painted its first frame. The window is then on screen in a fraction of
    // the time; to its users every control is there as before.
    void SetBuildPagesOnDemand(bool on) { m_bPagesOnDemand = on; }
    // With this set before Create(), the layout's texts follow a change of
    // language while the window lives. Only a window on which the language
    // can be chosen needs it: a change would put back the layout's text over
    // every text the window has set since.
    void SetFollowLanguage(bool on) { m_bFollowLanguage = on; }
    // Builds the pages still waiting, for whoever walks the widget tree itself.
    void BuildAllPages();
    int WaitingPageCount() const;

    // The control named `name`; a control of a page still waiting has its
    // page built first.
    QWidget* FindControl(const QString& name) const;
    // The control named `name` if it is built; null for one of a page still
    // waiting (which is in its first state when it comes).
    QWidget* FindBuiltControl(const QString& name) const;
    template <class T> T* FindControlAs(const QString& name) const {
        return qobject_cast<T*>(FindControl(name));
    }

    // Shows (and activates) or hides the window; a window without a layout stays hidden.
    void ShowWindow(bool show = true);
    void setVisible(bool visible) override;
    void CenterWindow();
    // Delivers "windowinit" now if it has not been delivered yet.
    void SendWindowInit();

    // The frame rules of this window (main window's by default); set them in
    // the constructor, before the window is shown.
    void SetFrameStyle(const frame::FrameStyle& style);
    CSkinFrame* Frame() const { return m_pFrame; }

    // Frame values taken from the layout root's dynamic properties.
    int CaptionHeight() const { return m_nCaptionHeight; }
    int SizeBox() const { return m_nSizeBox; }
    int RoundCorner() const { return m_nRoundCorner; }

    // Called by the option and control hooks; public so that the hooks can reach it.
    void Dispatch(const QString& type, QWidget* sender);

signals:
    // A page that waited has been built, its controls found by name from now
    // on; it is styled and shown right after this.
    void pageBuilt(QWidget* page);

protected:
    virtual void Notify(const QString& type, QWidget* sender) = 0;
    // A control the layout has just made and named, not yet given its
    // properties nor styled: what a window gives every control of a kind is
    // cheapest here, since styling an already styled control styles it again.
    virtual void PrepareControl(QWidget* /*control*/) {}

    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    static void ReportLayoutFault(const QString& path);

    struct WaitingPage {
        QPointer<QWidget> placeholder; // null once built
        QByteArray document;
        QStringList names;
    };

    void HookControls(QWidget* top);
    void JoinButtonGroups(QWidget* top);
    bool BuildPage(size_t index);
    void BuildShownPage(QStackedWidget* stack);
    void BuildNextPageLater();

    QWidget* m_pRoot = nullptr;
    bool m_bPagesOnDemand = false;
    bool m_bFollowLanguage = false;
    bool m_bBuildingInBackground = false;
    QDir m_layoutDir;
    std::vector<WaitingPage> m_waitingPages;
    QHash<QString, size_t> m_waitingNames;
    QHash<QString, QPointer<QWidget>> m_controls;
    QHash<QString, QPointer<QButtonGroup>> m_buttonGroups; // by name, the window's one of each
    bool m_bWindowInitSent = false;
    int m_nCaptionHeight = 0;
    int m_nSizeBox = 0;
    int m_nRoundCorner = 0;
    CSkinFrame* m_pFrame = nullptr;
};
