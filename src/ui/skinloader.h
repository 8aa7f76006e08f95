#pragma once

#include <QUiLoader>

// Builds layouts with small subclasses of the standard buttons so that an
// option reports its "click" before it changes its own selection, and a
// multi-line rich edit can honour a text limit.
class CSkinLoader : public QUiLoader {
public:
    using QUiLoader::QUiLoader;
    QWidget* createWidget(const QString& className, QWidget* parent = nullptr,
                          const QString& name = QString()) override;
};
