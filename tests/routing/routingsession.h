#pragma once

#include <QString>
#include <memory>

#include "consolesession.h"
#include "croutingstate.h"
#include "ilinkops.h"
#include "matrixtypes.h"

// The administrator's session of `size` channels per side, in the current
// folder, whose commands go over a test's own link.
inline std::unique_ptr<CConsoleSession> TestSession(int size, ILinkOps& link) {
    auto session = std::make_unique<CConsoleSession>();
    session->UseLink(link);
    session->SignIn(QStringLiteral("admin"));
    session->SetMatrixType(matrix::TypeForSize(size));
    return session;
}
