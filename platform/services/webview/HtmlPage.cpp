/*
 * Turns HTML text into a title and a flat list of text, heading and link items. parseHtmlPage lets
 * libxml2 build a tree, looks up the title and base elements in it, then has a Walker go through
 * the body. The Walker gathers inline text in m_current, and flush() turns that text into an item
 * at block edges and before links, so reading order is kept. The items hold copies of their
 * strings, so the tree is freed when parsing ends.
 */
#include "platform/services/webview/HtmlPage.h"

#include <cctype>
#include <libxml/HTMLparser.h>
#include <libxml/uri.h>
#include <memory>

namespace orvane::services {

namespace {

// libxml2 speaks unsigned char strings.
const char* text(const xmlChar* s) {
    return reinterpret_cast<const char*>(s);
}
const xmlChar* xml(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// The comparison ignores case, so the lists passed in can stay lower case whatever the node's
// spelling.
bool nameIs(const xmlNode* node, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (xmlStrcasecmp(node->name, xml(name)) == 0)
            return true;
    }
    return false;
}

// A skipped element takes its whole subtree with it. "head" is listed so that the title does not
// also show up as body text; findElement does not use this list and still reaches it.
bool isSkipped(const xmlNode* node) {
    return nameIs(node, {"script", "style", "noscript", "template", "head", "iframe", "object", "embed",
                         "svg", "canvas", "select", "textarea"});
}

// Elements whose edges end the current text item. br and hr count too: the flush before them
// splits the text, and the one after them finds nothing to store.
bool isBlock(const xmlNode* node) {
    return nameIs(node,
                  {"p",    "div", "section", "article", "header", "footer", "main",   "nav",        "aside",
                   "ul",   "ol",  "li",      "table",   "tr",     "td",     "th",     "blockquote", "pre",
                   "form", "br",  "hr",      "dl",      "dt",     "dd",     "figure", "figcaption", "center",
                   "h1",   "h2",  "h3",      "h4",      "h5",     "h6"});
}

bool isHeading(const xmlNode* node) {
    return nameIs(node, {"h1", "h2", "h3", "h4", "h5", "h6"});
}

// A missing attribute and an empty one both give an empty string. xmlGetProp returns a copy that
// the caller owns, hence the xmlFree after it is copied.
std::string attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, xml(name));
    if (!value)
        return {};
    std::string result = text(value);
    xmlFree(value);
    return result;
}

std::string trim(std::string_view s) {
    // The cast matters: std::isspace is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// Appends text with every run of white space made one blank, as a browser shows it, up to
// kMaxItemTextBytes in all; a character that would not fit whole ends the text.
void appendCollapsed(std::string& out, std::string_view in) {
    // Blanks collapse across calls too, because the test looks at the end of out: "a " followed by
    // "\n b" gives "a b". Leading white space is dropped, but one trailing blank may stay, so
    // callers trim the result.
    for (std::size_t i = 0; i < in.size();) {
        const auto lead = static_cast<unsigned char>(in[i]);
        if (std::isspace(lead)) {
            if (!out.empty() && out.back() != ' ' && out.size() < kMaxItemTextBytes)
                out.push_back(' ');
            ++i;
            continue;
        }
        // The lead byte of a UTF-8 character tells its length: 0xe2 means 3 bytes. With 1999 bytes
        // already in out, a 2-byte character would make 2001 and is not begun.
        const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        if (out.size() + length > kMaxItemTextBytes)
            return;
        out.append(in.substr(i, length));
        i += length;
    }
}

// Relative targets are joined by the URI rules: "b.html" against a base path /docs/a.html gives
// /docs/b.html. When libxml2 cannot build an address, the trimmed href is returned as written.
std::string resolve(const std::string& href, const std::string& base) {
    std::string trimmed = trim(href);
    xmlChar* built = xmlBuildURI(xml(trimmed.c_str()), xml(base.c_str()));
    if (!built)
        return trimmed;
    std::string result = text(built);
    xmlFree(built);
    return result;
}

// Deeper nesting than this is left out; real pages never come near it.
constexpr int kMaxDepth = 256;

// Collects items into a page that it only refers to, so the page must outlive it. Text still in
// m_current after walk() is lost unless flush() is called.
class Walker {
public:
    Walker(HtmlPage& page, std::string base) : m_page(page), m_base(std::move(base)) {}

    void walk(const xmlNode* node, int depth, bool heading) {
        // Siblings are handled by the loop and children by recursion, so depth grows with nesting
        // only and a long flat page does not deepen the stack.
        for (; node && !full(); node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                if (node->content)
                    appendCollapsed(m_current, text(node->content));
                continue;
            }
            if (node->type != XML_ELEMENT_NODE || isSkipped(node) || depth >= kMaxDepth)
                continue;
            // An anchor without an href is treated as ordinary inline text. For a real link, the
            // text before it is flushed first so that it comes earlier in the list.
            if (nameIs(node, {"a"}) && !attribute(node, "href").empty()) {
                flush(heading);
                addLink(node, depth);
                continue;
            }
            // Inline elements such as b or span do not flush, so "a<b>b</b>c" stays one item.
            const bool block = isBlock(node);
            if (block)
                flush(heading);
            walk(node->children, depth + 1, heading || isHeading(node));
            // The text gathered since the opening flush lies inside this element, so its own
            // heading state applies here. The opening flush used the outer state because its text
            // came before the element.
            if (block)
                flush(heading || isHeading(node));
        }
    }

    // White space alone makes no item, and m_current is emptied in either case so that nothing
    // leaks into the next one.
    void flush(bool heading) {
        std::string content = trim(m_current);
        m_current.clear();
        if (!content.empty() && !full())
            m_page.items.push_back({heading ? PageItem::Kind::Heading : PageItem::Kind::Text, content, {}});
    }

private:
    bool full() const { return m_page.items.size() >= kMaxPageItems; }

    // A link becomes one item even when it holds blocks. The href is resolved before the label is
    // settled, since a link with no text or alt shows its resolved address instead.
    void addLink(const xmlNode* anchor, int depth) {
        std::string label;
        collectLabel(anchor->children, depth + 1, label);
        std::string href = resolve(attribute(anchor, "href"), m_base);
        label = trim(label);
        if (label.empty())
            appendCollapsed(label, href);
        m_page.items.push_back({PageItem::Kind::Link, std::move(label), std::move(href)});
    }

    // A link's label: its text, or the alt text of its pictures.
    void collectLabel(const xmlNode* node, int depth, std::string& label) {
        for (; node && depth < kMaxDepth; node = node->next) {
            if (node->type == XML_TEXT_NODE && node->content)
                appendCollapsed(label, text(node->content));
            else if (node->type == XML_ELEMENT_NODE && !isSkipped(node)) {
                // The blanks keep the alt text apart from neighbouring words; doubled ones
                // collapse, and those at the ends are trimmed in addLink.
                if (nameIs(node, {"img"}))
                    appendCollapsed(label, std::string(" ").append(attribute(node, "alt")).append(" "));
                collectLabel(node->children, depth + 1, label);
            }
        }
    }

    HtmlPage& m_page;
    std::string m_base;
    std::string m_current;
};

// Depth-first search in document order, so the first match wins; null when there is none.
const xmlNode* findElement(const xmlNode* node, const char* name, int depth = 0) {
    for (; node && depth < kMaxDepth; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && nameIs(node, {name}))
            return node;
        if (node->type == XML_ELEMENT_NODE)
            if (auto found = findElement(node->children, name, depth + 1))
                return found;
    }
    return nullptr;
}

} // namespace

HtmlPage parseHtmlPage(std::string_view html, const std::string& url) {
    HtmlPage page;
    if (html.empty())
        return page;
    // The cut comes before the parse and also keeps the size well within the int that
    // htmlReadMemory takes. It may fall inside a tag.
    html = html.substr(0, kMaxPageBytes);
    // The nodes used below belong to this document, so it must stay alive until the walk is over;
    // the unique_ptr frees it on each return path.
    std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), url.c_str(), "UTF-8",
                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
    if (!doc)
        return page;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root)
        return page;

    if (const xmlNode* title = findElement(root, "title")) {
        xmlChar* content = xmlNodeGetContent(title);
        if (content) {
            appendCollapsed(page.title, text(content));
            page.title = trim(page.title);
            xmlFree(content);
        }
    }
    // A base href may itself be relative, so it is resolved against the page's address before
    // links are resolved against it.
    std::string base = url;
    if (const xmlNode* baseElement = findElement(root, "base")) {
        std::string href = attribute(baseElement, "href");
        if (!href.empty())
            base = resolve(href, url);
    }

    // Without a body the root's children are walked instead, and isSkipped keeps the head out.
    const xmlNode* body = findElement(root, "body");
    Walker walker(page, base);
    walker.walk(body ? body->children : root->children, 0, false);
    // Stores text that follows the last block, as "tail" in "<p>a</p>tail".
    walker.flush(false);
    return page;
}

} // namespace orvane::services
