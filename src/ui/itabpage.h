#pragma once

#include <QLatin1String>

// A page of the main window's tab layout that is filled again each time its
// tab is chosen. It names the option that chooses it; the window's tab switch
// refreshes it behind the refresh gate, then shows its tab.
class ITabPage {
public:
    virtual ~ITabPage() = default;
    // The option of the tab layout "switch" that chooses the page.
    virtual QLatin1String TabOption() const = 0;
    // Fills the page from the tables as they are now.
    virtual void RefreshTab() = 0;
};
