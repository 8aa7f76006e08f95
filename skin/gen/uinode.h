#pragma once

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// One element of a Qt Designer form: a widget, a layout or a spacer. Widgets
// hold either one layout or direct children (pages of a stack, scroll area
// content, free-placed children); layouts hold items placed in rows/columns.
// Unnamed elements get names that cannot collide with a control name.
class CUiNode {
public:
    enum class Kind { Widget, Layout, Spacer };
    struct Cell {
        int row = -1;
        int column = -1;
        int rowSpan = 1;
        int columnSpan = 1;
        std::string alignment; // e.g. "Qt::AlignCenter"
    };

    CUiNode(Kind kind, std::string cls, std::string name = {});

    Kind GetKind() const { return m_kind; }
    const std::string& Class() const { return m_strClass; }
    const std::string& Name() const { return m_strName; }

    // Properties; `xml` is the value element, e.g. "<number>3</number>".
    CUiNode& Prop(const std::string& name, const std::string& xml);
    CUiNode& Dyn(const std::string& name, const std::string& xml);
    CUiNode& Text(const std::string& text);
    // A string property, translated when the layout is loaded unless it is
    // made of figures and signs only (a channel number, "×").
    CUiNode& Str(const std::string& name, const std::string& value);
    // Keeps a string property as it is in every language: names, model plates.
    CUiNode& Untranslated(const std::string& name);
    CUiNode& Bool(const std::string& name, bool value);
    CUiNode& Int(const std::string& name, int value);
    CUiNode& Enum(const std::string& name, const std::string& value);
    CUiNode& Set(const std::string& name, const std::string& value);
    CUiNode& Role(const std::string& role);
    CUiNode& Geometry(int x, int y, int w, int h);
    CUiNode& MinSize(int w, int h);
    CUiNode& MaxSize(int w, int h);
    CUiNode& FixedSize(int w, int h);
    CUiNode& FixedHeight(int h);
    CUiNode& FixedWidth(int w);
    CUiNode& Policy(const std::string& horizontal, const std::string& vertical);
    // Element attribute such as "stretch" or "columnstretch" of a layout.
    CUiNode& XmlAttr(const std::string& name, const std::string& value);
    // <attribute> child, e.g. the button group a button belongs to.
    CUiNode& Attribute(const std::string& name, const std::string& value);
    // Verbatim child markup (tree widget columns).
    CUiNode& Raw(const std::string& xml);
    // Layout margins and spacing.
    CUiNode& Margins(int left, int top, int right, int bottom);
    CUiNode& Margins(int all) { return Margins(all, all, all, all); }
    CUiNode& Spacing(int spacing);

    // Adds a child and returns it. In a layout the cell places it; in a
    // widget the child is a direct child (or the widget's one layout).
    CUiNode& Add(std::unique_ptr<CUiNode> child);
    CUiNode& Add(std::unique_ptr<CUiNode> child, Cell cell);
    CUiNode& Add(std::unique_ptr<CUiNode> child, int row, int column, int rowSpan = 1, int columnSpan = 1);

    // Names of the button groups that buttons of this subtree join.
    void CollectButtonGroups(std::vector<std::string>& names) const;
    // Widget classes and "role" values of this subtree (what its style rules can select on).
    void CollectLooks(std::set<std::string>& classes, std::set<std::string>& roles) const;

    // Writes the node and its children.
    void Write(std::ostream& out, int indent, int& counter) const;

private:
    struct Property {
        std::string name;
        std::string xml;
        bool dynamic = false;
    };
    struct Child {
        std::unique_ptr<CUiNode> node;
        Cell cell;
    };

    CUiNode& SetProperty(const std::string& name, const std::string& xml, bool dynamic);
    void WriteItem(std::ostream& out, int indent, int& counter, const Child& child) const;

    Kind m_kind;
    std::string m_strClass;
    std::string m_strName;
    std::string m_strRole;
    std::vector<Property> m_vecProps;
    std::vector<std::pair<std::string, std::string>> m_vecXmlAttrs;
    std::vector<std::pair<std::string, std::string>> m_vecAttributes;
    std::vector<std::string> m_vecRaw;
    std::vector<Child> m_vecChildren;
};

std::string XmlEscape(const std::string& text);
// Whether a text has a word to translate: a Latin letter or a Chinese character.
bool HasWords(const std::string& text);
