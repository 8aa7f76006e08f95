#pragma once

#include <set>
#include <string>

namespace skin {

// The rules of a Qt style sheet that can apply to a window: a selector that
// asks for a "role" none of the window's widgets has, or names one of
// `absentClasses`, is left out, and a rule left without selectors goes. The
// rules that stay keep their order (the cascade depends on it); comments and
// line breaks inside rules are dropped.
std::string SheetPart(const std::string& sheet, const std::set<std::string>& roles,
                      const std::set<std::string>& absentClasses);

} // namespace skin
