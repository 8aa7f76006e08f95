/*
 * Cuts a Qt style sheet down to the rules that still matter for given roles and missing classes.
 * Comments are stripped first, so that braces and commas inside them cannot split a rule; the text
 * is then walked one brace pair at a time. Each rule's selector group is split, the parts are
 * tidied and tested one by one, and the survivors are written back with the rule's body.
 */
#include "sheetpart.h"

#include <cctype>
#include <vector>

namespace skin {
namespace {

std::string WithoutComments(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "/*") == 0) {
            // The search starts past the opening mark so that its star cannot also serve as the
            // closing one. A comment that is never closed takes the rest of the text with it.
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Runs of white space become one blank; none at either end.
std::string Compact(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // The blank is only noted here and written before the next visible character. A
            // leading run finds `out` empty and a trailing one is never written.
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Selectors of a group, split at the commas outside quotes and brackets.
std::vector<std::string> Selectors(const std::string& group) {
    std::vector<std::string> out(1);
    char quote = 0;
    int depth = 0;
    for (char c : group) {
        // Inside quotes only the matching quote character counts: QLabel[a="x,y"], QFrame gives
        // two selectors, the second still with its leading blank.
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[' || c == '(') {
            ++depth;
        } else if (c == ']' || c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

bool Applies(const std::string& selector, const std::set<std::string>& roles,
             const std::set<std::string>& absentClasses) {
    static const std::string kRole = "[role=\"";
    // Every role test in the selector must pass, so one unknown role on an ancestor is enough to
    // reject it.
    for (size_t at = selector.find(kRole); at != std::string::npos; at = selector.find(kRole, at + 1)) {
        const size_t begin = at + kRole.size();
        const size_t end = selector.find('"', begin);
        if (end == std::string::npos || !roles.count(selector.substr(begin, end - begin)))
            return false;
    }
    // Type names: words that start a compound selector (after a blank, '>' or the start).
    for (size_t i = 0; i < selector.size(); ++i) {
        if (!std::isalpha(static_cast<unsigned char>(selector[i])))
            continue;
        size_t j = i;
        while (j < selector.size() &&
               (std::isalnum(static_cast<unsigned char>(selector[j])) || selector[j] == '_'))
            ++j;
        // In "QFrame#side QLabel" the words QFrame and QLabel are type names, while "side" follows
        // a # and is not looked up.
        const bool typeName = i == 0 || selector[i - 1] == ' ' || selector[i - 1] == '>';
        if (typeName && absentClasses.count(selector.substr(i, j - i)))
            return false;
        i = j;
    }
    return true;
}

} // namespace

std::string SheetPart(const std::string& sheet, const std::set<std::string>& roles,
                      const std::set<std::string>& absentClasses) {
    const std::string text = WithoutComments(sheet);
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t open = text.find('{', pos);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        std::string kept;
        for (const std::string& selector : Selectors(text.substr(pos, open - pos))) {
            const std::string s = Compact(selector);
            // A doubled or trailing comma yields an empty selector, which is dropped here.
            if (!s.empty() && Applies(s, roles, absentClasses))
                kept += (kept.empty() ? "" : ", ") + s;
        }
        if (!kept.empty())
            out += kept + " { " + Compact(text.substr(open + 1, close - open - 1)) + " }\n";
        pos = close + 1;
    }
    return out;
}

} // namespace skin
