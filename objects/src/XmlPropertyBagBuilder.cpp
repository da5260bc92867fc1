#include "objects/XmlPropertyBagBuilder.h"

#include "PropertyBagHeader.h"
#include "common/Helper.h"
#include "objects/PropertyBag.h"
#include "platform/CallError.h"
#include "platform/TextCase.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace orvik::objects {

using common::Helper;
using platform::Variant;

namespace {

// Raised for a matrix that cannot be read; the number of MSXML's parse error is of no use here.
constexpr std::int32_t MatrixUnreadable = platform::err::InvalidProcedureCall;

// An attribute's text without blanks at both ends: Null when blank; a missing attribute reads as
// a blank one.
Variant attributeValue(const char* text) {
    return Helper::CStrVar(text);
}

Variant attributeValue(const pugi::xml_node& value, const char* name) {
    return attributeValue(value.attribute(name).value());
}

// The attribute's text as attributeValue gives it, read in place.
void readText(const char* attribute, std::string& member) {
    const std::string_view text = platform::trimBlanks(attribute);
    if (!text.empty()) {
        member.assign(text);
    }
}

/// A decimal as the matrix mostly writes it (digits, a point and digits, a leading minus), read
/// straight: Str2Dbl hands the same digits to the same conversion. Nothing for any other text.
std::optional<double> plainDecimal(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        return at > from;
    };
    if (!digits()) {
        return std::nullopt;
    }
    if (at < text.size()) {
        if (text[at] != '.') {
            return std::nullopt;
        }
        ++at;
        if (!digits() || at != text.size()) {
            return std::nullopt;
        }
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value + 0.0; // as Str2Dbl, no negative zero
}

// The matrix writes decimals with a point, whatever the user's separator `separator` is.
void readDecimal(const char* attribute, Variant& member, const std::string& separator) {
    const std::string_view trimmed = platform::trimBlanks(attribute);
    if (trimmed.empty()) {
        member = Variant::null();
        return;
    }
    if (separator == "." || separator == ",") {
        if (const auto value = plainDecimal(trimmed)) {
            member = Variant(*value);
            return;
        }
    }
    const auto text = attributeValue(attribute);
    std::string local;
    for (const char c : text.asText()) {
        if (c == '.') {
            local += separator;
        } else {
            local += c;
        }
    }
    try {
        member = Variant(Helper::Str2Dbl(local, separator));
    } catch (const platform::CallError&) {
        // An unconvertible value leaves the member without a value; the property is still added.
    }
}

void readWhole(const char* attribute, std::int32_t& member) {
    const auto text = attributeValue(attribute);
    if (text.isNull()) {
        return;
    }
    // Plain digits, as the matrix writes its ids, read alike in every locale; CLng, which looks the
    // user's locale up, reads the rest.
    const std::string& digits = text.asText();
    if (digits.find_first_not_of("0123456789") == std::string::npos &&
        std::from_chars(digits.data(), digits.data() + digits.size(), member).ec == std::errc()) {
        return;
    }
    try {
        member = platform::CLng(text);
    } catch (const platform::CallError&) {
    }
}

// The attributes of a value that a property reads.
namespace attr {
enum Index : std::size_t { E, NE, Z, ZTn, ZTx, F, An, Ax, n, x, U, P, Tn, Tx, Dn, Dx, D, A, K, FZ, Count };
} // namespace attr

/// A name of at most three characters as one number (its length and its characters), so that a name
/// is matched by comparing numbers; 0 for a longer name, which no Index has.
constexpr std::uint32_t packedName(std::string_view name) {
    if (name.size() > 3) {
        return 0;
    }
    auto packed = static_cast<std::uint32_t>(name.size());
    for (std::size_t k = 0; k < name.size(); ++k) {
        packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(name[k])) << (8 * (k + 1));
    }
    return packed;
}

/// packedName of a name ended by a null character, read no further than its fourth character.
std::uint32_t packedAttributeName(const char* name) {
    std::size_t length = 0;
    while (length < 4 && name[length] != '\0') {
        ++length;
    }
    return length > 3 ? 0 : packedName(std::string_view(name, length));
}

/// The Index of a packed name; attr::Count for a name that no property reads.
constexpr std::size_t indexOf(std::uint32_t name) {
    switch (name) {
    case packedName("E"):
        return attr::E;
    case packedName("NE"):
        return attr::NE;
    case packedName("Z"):
        return attr::Z;
    case packedName("ZTn"):
        return attr::ZTn;
    case packedName("ZTx"):
        return attr::ZTx;
    case packedName("F"):
        return attr::F;
    case packedName("An"):
        return attr::An;
    case packedName("Ax"):
        return attr::Ax;
    case packedName("n"):
        return attr::n;
    case packedName("x"):
        return attr::x;
    case packedName("U"):
        return attr::U;
    case packedName("P"):
        return attr::P;
    case packedName("Tn"):
        return attr::Tn;
    case packedName("Tx"):
        return attr::Tx;
    case packedName("Dn"):
        return attr::Dn;
    case packedName("Dx"):
        return attr::Dx;
    case packedName("D"):
        return attr::D;
    case packedName("A"):
        return attr::A;
    case packedName("K"):
        return attr::K;
    case packedName("FZ"):
        return attr::FZ;
    default:
        return attr::Count;
    }
}

/// The text of each attribute of `value` by attr::Index, found in one pass over its attributes
/// instead of a search per name: "" for a missing one, and the first of a name, as
/// xml_node::attribute reads them.
std::array<const char*, attr::Count> attributeTexts(const pugi::xml_node& value) {
    std::array<const char*, attr::Count> texts{};
    texts.fill(nullptr);
    for (pugi::xml_attribute attribute = value.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const std::size_t k = indexOf(packedAttributeName(attribute.name()));
        if (k < attr::Count && texts[k] == nullptr) {
            texts[k] = attribute.value();
        }
    }
    for (const char*& text : texts) {
        if (text == nullptr) {
            text = "";
        }
    }
    return texts;
}

// Marks separated by line feeds are shown one per line, without a line break after the last.
std::string footnoteSymbols(const std::string& marks) {
    std::string result;
    for (const char c : marks) {
        if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    if (result.size() >= 2 && result.ends_with("\r\n")) {
        result.resize(result.size() - 2);
    }
    return result;
}

// `separator`: the user's decimal separator, read once for the whole matrix.
std::shared_ptr<Property> readProperty(const pugi::xml_node& value, const std::string& separator) {
    const auto texts = attributeTexts(value);
    const auto readNumber = [&](attr::Index attribute, Variant& member) {
        readDecimal(texts[attribute], member, separator);
    };
    auto property = std::make_shared<Property>();
    readWhole(texts[attr::E], property->propertyId);
    readText(texts[attr::NE], property->Name);
    readText(texts[attr::Z], property->Status);
    readNumber(attr::ZTn, property->StatusTemp_min);
    readNumber(attr::ZTx, property->StatusTemp_max);
    readText(texts[attr::F], property->FORM);
    readNumber(attr::An, property->Metrics_min);
    readNumber(attr::Ax, property->Metrics_max);
    readNumber(attr::n, property->Value_min);
    readNumber(attr::x, property->Value_max);
    readText(texts[attr::U], property->unit);
    readText(texts[attr::P], property->Specimen);
    readNumber(attr::Tn, property->Temp_min);
    readNumber(attr::Tx, property->Temp_max);
    readNumber(attr::Dn, property->Duration_min);
    readNumber(attr::Dx, property->Duration_max);
    readText(texts[attr::D], property->DurationUnit);
    readText(texts[attr::A], property->Cooling);
    property->Formula_Sign = Variant(std::string());
    readText(texts[attr::K], property->Classification);
    std::string marks;
    readText(texts[attr::FZ], marks);
    property->Footnote_Symbol = footnoteSymbols(marks);
    return property;
}

[[noreturn]] void fail(std::string_view matrix, const std::string& what) {
    throw platform::CallError(MatrixUnreadable, "XmlPropertyBagBuilder",
                              "The property matrix " + std::string(matrix) + " cannot be read: " + what);
}

// The values of a matrix: the fixed path is compiled once; a filter, written by the caller, each time.
pugi::xpath_node_set selectValues(const pugi::xml_document& document, std::string_view filter,
                                  std::string_view matrix) {
    static const pugi::xpath_query allValues("//Eigenschaften/Wert");
    if (filter.empty()) {
        return allValues.evaluate_node_set(document);
    }
    const std::string path = "//Eigenschaften/Wert[" + std::string(filter) + "]";
    try {
        return document.select_nodes(path.c_str());
    } catch (const pugi::xpath_exception& e) {
        fail(matrix, std::string("the filter is not valid (") + e.what() + ")");
    }
}

pugi::xpath_node_set footnotes(const pugi::xml_document& document) {
    static const pugi::xpath_query all("//Eigenschaften/Fussnoten/Fussnote");
    return all.evaluate_node_set(document);
}

} // namespace

std::shared_ptr<PropertyBag> XmlPropertyBagBuilder::CreatePropertyBag(
    common::Language /*language*/, const platform::db::Recordset& kindRow,
    const platform::db::Recordset& standardRow, std::string_view matrixText, std::string_view filter) const {
    // A standard without values of this kind has no matrix text at all; that is no fault.
    if (platform::trimBlanks(matrixText).empty()) {
        return nullptr;
    }
    const auto matrix = Helper::CVarStr(standardRow.field("Matrix"));
    pugi::xml_document document;
    const auto parsed = document.load_buffer(matrixText.data(), matrixText.size());
    if (!parsed) {
        fail(matrix, std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
    }
    const auto values = selectValues(document, filter, matrix);
    if (values.empty()) {
        return nullptr;
    }
    auto bag = std::make_shared<PropertyBag>();
    fillPropertyBagHeader(*bag, kindRow, standardRow, true);
    const auto separator = Helper::GetDecimalString();
    for (const auto& value : values) {
        bag->Properties->Add(readProperty(value.node(), separator));
    }
    for (const auto& note : footnotes(document)) {
        const auto symbol = Helper::CVarStr(attributeValue(note.node(), "FZ"));
        const auto text = Helper::CVarStr(attributeValue(note.node(), "B"));
        // A mark without its text still belongs to the values that carry it.
        if (symbol.empty() && text.empty()) {
            continue;
        }
        auto footnote = std::make_shared<Footnote>();
        footnote->Symbol = symbol;
        footnote->Footnote = text;
        bag->Footnotes->Add(std::move(footnote));
    }
    return bag;
}

} // namespace orvik::objects
