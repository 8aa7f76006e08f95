/*
 * Defines the link's logging category, with info messages and above on by default.
 */
#include "linklog.h"

Q_LOGGING_CATEGORY(lcLink, "xbar.link", QtInfoMsg)
