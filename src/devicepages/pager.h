#pragma once

#include <QString>
#include <functional>

struct DevicePageContext;

// Paging of one device view: eight card slots per step, a typed page number,
// next and previous, with the same bounds and messages on every view. The
// pager owns its four controls and their clicks; each move runs behind the
// refresh gate.
class CPager {
public:
    // The controls of one view's pager, as the layout names them.
    struct Names {
        const char* gotoButton;
        const char* gotoEdit;
        const char* nextButton;
        const char* prevButton;
    };

    CPager(DevicePageContext& ctx, const Names& names, std::function<void()> refresh);

    // Card slots before the first slot of the page: 0, 8, 16, 24 or 32.
    int First() const { return m_nPageFirst; }
    // The page number shown for the current offset (1 to 5).
    int PageNumber() const;

    // True for a click on one of the pager's buttons.
    bool Claims(const QString& name) const;
    // Acts on a click on one of its buttons; false for any other control.
    bool OnClick(const QString& name);

    // Shows the typed page; out of range: message, nothing changes.
    bool GoTo(const QString& pageText);
    void Next();
    void Prev();
    // Draws the page in view again (new data, same page).
    void Redraw();
    // Shows the page number in the field and disables the key that would
    // leave the pages.
    void ShowBounds();

private:
    // Draws the page, then its bounds.
    void Show();

    DevicePageContext& m_ctx;
    Names m_names;
    std::function<void()> m_refresh;
    int m_nPageFirst = 0;
};
