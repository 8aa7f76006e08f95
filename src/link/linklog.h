#pragma once

#include <QLoggingCategory>

// Trace of every received block; debug level, off unless QT_LOGGING_RULES enables "xbar.link.debug".
Q_DECLARE_LOGGING_CATEGORY(lcLink)
