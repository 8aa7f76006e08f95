/*
 * Holds a tree of widgets, layouts and spacers and writes it as the XML of a Qt Designer form.
 * Setters turn their values into XML text at once and store it by property name, returning the
 * node itself for chaining, while Add returns the child. Write then walks the tree depth first,
 * passing one counter through all nodes to number the unnamed ones. The Collect methods walk the
 * same tree to report which button groups, widget classes and roles it uses.
 */
#include "uinode.h"

#include <algorithm>
#include <utility>

namespace {

std::string Pad(int indent) {
    return std::string(static_cast<size_t>(indent), ' ');
}

std::string Number(int n) {
    return "<number>" + std::to_string(n) + "</number>";
}

std::string SizeXml(int w, int h) {
    return "<size><width>" + std::to_string(w) + "</width><height>" + std::to_string(h) + "</height></size>";
}

const char* TagOf(CUiNode::Kind kind) {
    switch (kind) {
    case CUiNode::Kind::Widget:
        return "widget";
    case CUiNode::Kind::Layout:
        return "layout";
    case CUiNode::Kind::Spacer:
        return "spacer";
    }
    return "widget";
}

// The prefix depends on the kind but the number does not: an unnamed widget holding an unnamed
// layout gives __box_1 and __lay_2 when the counter starts at 0.
const char* AutoPrefix(CUiNode::Kind kind) {
    switch (kind) {
    case CUiNode::Kind::Widget:
        return "__box_";
    case CUiNode::Kind::Layout:
        return "__lay_";
    case CUiNode::Kind::Spacer:
        return "__gap_";
    }
    return "__box_";
}

} // namespace

std::string XmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is replaced once, so the ampersand of an inserted entity is not escaped
    // again. Text that is already escaped must not be passed in, or its entities would show up
    // literally.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool HasWords(const std::string& text) {
    // The bytes are taken as unsigned because a plain char may be signed, and then no byte would
    // compare as 0xE3 or more. UTF-8 continuation bytes end at 0xBF and so cannot be mistaken for
    // these lead bytes.
    for (unsigned char c : text) {
        // ASCII letters, and the lead bytes of the UTF-8 forms of the CJK
        // blocks (U+3000 and above); dashes, arrows and "×" lie below them.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xE3 && c <= 0xEF))
            return true;
    }
    return false;
}

CUiNode::CUiNode(Kind kind, std::string cls, std::string name)
    : m_kind(kind), m_strClass(std::move(cls)), m_strName(std::move(name)) {}

// Keeps at most one entry per name. A second call replaces value and dynamic flag but leaves the
// entry in its place: HBox stores leftMargin 0, a later Margins(16, 0, 8, 0) turns it into 16, and
// the output has a single leftMargin. The XML is stored as given, so escaping is up to the caller.
CUiNode& CUiNode::SetProperty(const std::string& name, const std::string& xml, bool dynamic) {
    for (auto& p : m_vecProps) {
        if (p.name == name) {
            p.xml = xml;
            p.dynamic = dynamic;
            return *this;
        }
    }
    m_vecProps.push_back({name, xml, dynamic});
    return *this;
}

CUiNode& CUiNode::Prop(const std::string& name, const std::string& xml) {
    return SetProperty(name, xml, false);
}
CUiNode& CUiNode::Dyn(const std::string& name, const std::string& xml) {
    return SetProperty(name, xml, true);
}

CUiNode& CUiNode::Text(const std::string& text) {
    return Str("text", text);
}

CUiNode& CUiNode::Str(const std::string& name, const std::string& value) {
    // Strings without words, such as "1" or an empty text, are marked notr so that Qt's
    // translation tools pass them over.
    const char* open = HasWords(value) ? "<string>" : "<string notr=\"true\">";
    return Prop(name, open + XmlEscape(value) + "</string>");
}

CUiNode& CUiNode::Untranslated(const std::string& name) {
    for (auto& p : m_vecProps) {
        // Only a string still open to translation matches; 8 is the length of its opening tag. If
        // the property has not been set yet nothing happens, so call this after Str or Text.
        if (p.name == name && p.xml.rfind("<string>", 0) == 0)
            p.xml.replace(0, 8, "<string notr=\"true\">");
    }
    return *this;
}

CUiNode& CUiNode::Bool(const std::string& name, bool value) {
    return Prop(name, value ? "<bool>true</bool>" : "<bool>false</bool>");
}

CUiNode& CUiNode::Int(const std::string& name, int value) {
    return Prop(name, Number(value));
}

CUiNode& CUiNode::Enum(const std::string& name, const std::string& value) {
    return Prop(name, "<enum>" + value + "</enum>");
}

// For flag properties, whose values Qt joins with a vertical bar, as in
// Qt::AlignLeft|Qt::AlignTop. The value is not escaped.
CUiNode& CUiNode::Set(const std::string& name, const std::string& value) {
    return Prop(name, "<set>" + value + "</set>");
}

// The style sheet keys its looks on this dynamic property.
CUiNode& CUiNode::Role(const std::string& role) {
    // The plain role is kept beside the escaped property because CollectLooks reports it, to be
    // compared with the roles named in a style sheet.
    m_strRole = role;
    return Dyn("role", "<string notr=\"true\">" + XmlEscape(role) + "</string>");
}

CUiNode& CUiNode::Geometry(int x, int y, int w, int h) {
    return Prop("geometry", "<rect><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y><width>" +
                                std::to_string(w) + "</width><height>" + std::to_string(h) +
                                "</height></rect>");
}

CUiNode& CUiNode::MinSize(int w, int h) {
    return Prop("minimumSize", SizeXml(w, h));
}
CUiNode& CUiNode::MaxSize(int w, int h) {
    return Prop("maximumSize", SizeXml(w, h));
}
CUiNode& CUiNode::FixedSize(int w, int h) {
    return MinSize(w, h).MaxSize(w, h);
}
CUiNode& CUiNode::FixedHeight(int h) {
    // 16777215 is Qt's own upper limit for a widget's size and leaves the width free. Both size
    // properties are replaced whole, so FixedWidth after FixedHeight would undo the height; use
    // FixedSize to fix both.
    return MinSize(0, h).MaxSize(16777215, h);
}
CUiNode& CUiNode::FixedWidth(int w) {
    return MinSize(w, 0).MaxSize(w, 16777215);
}

CUiNode& CUiNode::Policy(const std::string& horizontal, const std::string& vertical) {
    return Prop("sizePolicy", "<sizepolicy hsizetype=\"" + horizontal + "\" vsizetype=\"" + vertical +
                                  "\"><horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>");
}

CUiNode& CUiNode::XmlAttr(const std::string& name, const std::string& value) {
    // Unlike properties, these are appended without a look at earlier ones. XML forbids repeating
    // an attribute, so each name may be given once, and neither "name" nor, except on spacers,
    // "class", which Write puts out itself.
    m_vecXmlAttrs.emplace_back(name, value);
    return *this;
}

CUiNode& CUiNode::Attribute(const std::string& name, const std::string& value) {
    // Becomes a child element of its own in the output, not an attribute inside the opening tag as
    // with XmlAttr. "buttonGroup" is the key that CollectButtonGroups looks for.
    m_vecAttributes.emplace_back(name, value);
    return *this;
}

CUiNode& CUiNode::Raw(const std::string& xml) {
    // Written out unescaped, with the indent before its first line only, so it must be well-formed
    // XML by itself.
    m_vecRaw.push_back(xml);
    return *this;
}

CUiNode& CUiNode::Margins(int left, int top, int right, int bottom) {
    Int("leftMargin", left);
    Int("topMargin", top);
    Int("rightMargin", right);
    return Int("bottomMargin", bottom);
}

CUiNode& CUiNode::Spacing(int spacing) {
    return Int("spacing", spacing);
}

CUiNode& CUiNode::Add(std::unique_ptr<CUiNode> child) {
    return Add(std::move(child), Cell{});
}

CUiNode& CUiNode::Add(std::unique_ptr<CUiNode> child, Cell cell) {
    m_vecChildren.push_back({std::move(child), std::move(cell)});
    // The reference is to the node itself, not to its slot in the vector, so it stays valid when
    // more children are added. `child` must not be null.
    return *m_vecChildren.back().node;
}

CUiNode& CUiNode::Add(std::unique_ptr<CUiNode> child, int row, int column, int rowSpan, int columnSpan) {
    Cell cell;
    cell.row = row;
    cell.column = column;
    cell.rowSpan = rowSpan;
    cell.columnSpan = columnSpan;
    return Add(std::move(child), std::move(cell));
}

void CUiNode::CollectButtonGroups(std::vector<std::string>& names) const {
    for (const auto& [key, value] : m_vecAttributes) {
        // Buttons of one group each carry its name, so repeats are skipped. The names come out in
        // the order first met, a parent before its children, and are added to whatever the
        // caller's list already holds.
        if (key == "buttonGroup" && std::find(names.begin(), names.end(), value) == names.end())
            names.push_back(value);
    }
    for (const auto& child : m_vecChildren)
        child.node->CollectButtonGroups(names);
}

void CUiNode::CollectLooks(std::set<std::string>& classes, std::set<std::string>& roles) const {
    // Only widgets count, as layout classes are not what a style sheet selects. SheetPart takes
    // the classes that are absent, so a caller must pass it the opposite of this set.
    if (m_kind == Kind::Widget)
        classes.insert(m_strClass);
    if (!m_strRole.empty())
        roles.insert(m_strRole);
    for (const auto& child : m_vecChildren)
        child.node->CollectLooks(classes, roles);
}

void CUiNode::Write(std::ostream& out, int indent, int& counter) const {
    // The counter rises only for unnamed nodes and before their children are written, so the
    // numbers follow document order. Every node of a form must share the one counter, or generated
    // names could repeat.
    const std::string name = m_strName.empty() ? AutoPrefix(m_kind) + std::to_string(++counter) : m_strName;
    out << Pad(indent) << '<' << TagOf(m_kind);
    if (m_kind != Kind::Spacer)
        out << " class=\"" << m_strClass << '"';
    out << " name=\"" << XmlEscape(name) << '"';
    for (const auto& [key, value] : m_vecXmlAttrs)
        out << ' ' << key << "=\"" << XmlEscape(value) << '"';
    out << ">\n";
    for (const auto& p : m_vecProps) {
        // The mark stdset="0" tells Qt's form compiler to use setProperty instead of a setter,
        // which a property unknown to the class needs.
        out << Pad(indent + 1) << "<property name=\"" << p.name << '"' << (p.dynamic ? " stdset=\"0\"" : "")
            << '>' << p.xml << "</property>\n";
    }
    for (const auto& [key, value] : m_vecAttributes)
        out << Pad(indent + 1) << "<attribute name=\"" << key << "\"><string notr=\"true\">" << XmlEscape(value)
            << "</string></attribute>\n";
    for (const auto& raw : m_vecRaw)
        out << Pad(indent + 1) << raw << '\n';
    for (const auto& child : m_vecChildren) {
        // In a form a layout's children must each sit in an item element; children of a widget are
        // written directly.
        if (m_kind == Kind::Layout)
            WriteItem(out, indent + 1, counter, child);
        else
            child.node->Write(out, indent + 1, counter);
    }
    out << Pad(indent) << "</" << TagOf(m_kind) << ">\n";
}

void CUiNode::WriteItem(std::ostream& out, int indent, int& counter, const Child& child) const {
    const Cell& c = child.cell;
    out << Pad(indent) << "<item";
    // A negative row means no grid position, as in a box layout, where order alone places the
    // items. Spans of 1 are Qt's default and are left out: row 2, column 0, spans 1 and 3 give
    // row="2" column="0" colspan="3".
    if (c.row >= 0)
        out << " row=\"" << c.row << "\" column=\"" << c.column << '"';
    if (c.rowSpan != 1)
        out << " rowspan=\"" << c.rowSpan << '"';
    if (c.columnSpan != 1)
        out << " colspan=\"" << c.columnSpan << '"';
    if (!c.alignment.empty())
        out << " alignment=\"" << c.alignment << '"';
    out << ">\n";
    child.node->Write(out, indent + 1, counter);
    out << Pad(indent) << "</item>\n";
}
