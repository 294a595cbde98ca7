// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// SVG files read back with libxml2, for the chart tests: the element tree
// with attributes and text, and a search by element name and class.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson_test {

struct XmlElement {
    std::string name;
    std::string name_space;  // the namespace's URI
    std::map<std::string, std::string> attributes;  // "xml:lang" for attributes in the xml namespace
    std::string text;                               // the element's own text, children's left out
    std::vector<XmlElement> children;

    std::string attribute(const std::string& key) const {
        const auto found = attributes.find(key);
        return found == attributes.end() ? std::string() : found->second;
    }
    bool has_class(std::string_view wanted) const {
        std::istringstream classes(attribute("class"));
        for (std::string one; classes >> one;) {
            if (one == wanted) return true;
        }
        return false;
    }
    // The element itself and every descendant named `element` with the class
    // (any class when empty), in document order.
    std::vector<const XmlElement*> find_all(std::string_view element, std::string_view css_class = {}) const {
        std::vector<const XmlElement*> found;
        collect(element, css_class, found);
        return found;
    }
    const XmlElement* find_id(std::string_view id) const {
        if (attribute("id") == id) return this;
        for (const XmlElement& child : children) {
            if (const XmlElement* found = child.find_id(id)) return found;
        }
        return nullptr;
    }
    // The text of the first child element with the name, "" without one.
    std::string child_text(std::string_view element) const {
        for (const XmlElement& child : children) {
            if (child.name == element) return child.text;
        }
        return {};
    }

private:
    void collect(std::string_view element, std::string_view css_class, std::vector<const XmlElement*>& found) const {
        if (name == element && (css_class.empty() || has_class(css_class))) found.push_back(this);
        for (const XmlElement& child : children) child.collect(element, css_class, found);
    }
};

namespace detail {

inline std::string xml_string(const xmlChar* text) {
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

inline XmlElement convert(xmlNodePtr node) {
    XmlElement element;
    element.name = xml_string(node->name);
    if (node->ns != nullptr) element.name_space = xml_string(node->ns->href);
    for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
        std::string key = xml_string(attribute->name);
        if (attribute->ns != nullptr && attribute->ns->prefix != nullptr) key = xml_string(attribute->ns->prefix) + ":" + key;
        xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
        element.attributes[key] = xml_string(value);
        xmlFree(value);
    }
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            element.children.push_back(convert(child));
        } else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            element.text += xml_string(child->content);
        }
    }
    return element;
}

}  // namespace detail

// The document's root element; nothing when the text is not well-formed XML.
inline std::optional<XmlElement> parse_xml(const std::string& text) {
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "chart.svg", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    if (document == nullptr) return std::nullopt;
    std::optional<XmlElement> root;
    if (xmlNodePtr node = xmlDocGetRootElement(document)) root = detail::convert(node);
    xmlFreeDoc(document);
    return root;
}

}  // namespace hodgson_test
