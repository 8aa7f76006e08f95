#pragma once

#include <QUiLoader>
#include <functional>
#include <memory>

// Builds layouts with small subclasses of the standard buttons so that an
// option reports its "click" before it changes its own selection (and draws
// its indicator from the sheet's colours), and a multi-line rich edit can
// honour a text limit, and a combo changes only by the operator's choice in
// its opened list.
//
// The layouts use Qt's standard widgets and our cell grid (a custom widget
// that this loader makes), so the loader loads no Designer plugins (one
// installed with Qt pulls in Qt Quick and doubles the memory of the process).
// Pages of stacked widgets and scroll areas are built inside their final
// parent: built apart and moved in afterwards, every widget of the page would
// have its style sheet, font and palette worked out again.
class CSkinLoader : public QUiLoader {
public:
    static std::unique_ptr<CSkinLoader> Make();
    // Builds the layout `xml` under `parent`; null if it does not parse.
    QWidget* LoadLayout(const QByteArray& xml, QWidget* parent);
    QWidget* createWidget(const QString& className, QWidget* parent = nullptr,
                          const QString& name = QString()) override;
    // Called with each control as it is made and named, before the layout's
    // properties are applied and before it is first styled.
    void SetCreatedHook(std::function<void(QWidget*)> hook) { m_created = std::move(hook); }

private:
    CSkinLoader() = default;

    std::function<void(QWidget*)> m_created;
};
