#pragma once

#include <QString>

class QWidget;

// A page of a window that owns some of its controls. The window asks each of
// its pages in turn whether a notification is theirs; the first that claims
// it handles it, so a new page is added by registering it, not by teaching the
// window its control names.
class INotifyPage {
public:
    virtual ~INotifyPage() = default;
    // True when a notification of this type from this control is the page's,
    // whether or not it will act on it. No side effect.
    virtual bool Claims(const QString& type, const QString& name) const = 0;
    virtual void Handle(const QString& type, const QString& name, QWidget* sender) = 0;
};
