#pragma once

#include <QLoggingCategory>

// The link's diagnostics: each received block once (debug level, off unless
// QT_LOGGING_RULES enables "xbar.link.debug"), and failures to open, read or write.
Q_DECLARE_LOGGING_CATEGORY(lcLink)
