/*
 * Keeps an INI file as its list of lines, each with the break it ended with, so that text() gives
 * back the bytes parse() read, byte order mark included, apart from the lines that were edited.
 * parse() splits the content at each LF, records whether the line ended in CRLF, a lone CR or
 * nothing, and builds a case-folded index of sections and keys. value() looks keys up in that
 * index while it exists; every other lookup scans the lines through findSection() and findKey().
 * setValue(), removeKey() and removeSection() call changed() before they touch the lines, and they
 * leave every other line as it was.
 */
#include "platform/IniDocument.h"

#include "platform/TextCase.h"

namespace platform {
namespace {

std::string_view trimSpace(std::string_view text) noexcept {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // first is not npos here, so find_last_not_of finds a character too: "  a b \t" gives first 2
    // and last 4, which is substr(2, 3), "a b".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string_view> sectionName(std::string_view line) {
    const auto trimmed = trimSpace(line);
    if (!trimmed.starts_with('[')) {
        return std::nullopt;
    }
    const auto close = trimmed.find(']');
    // The name is what lies between '[' and the first ']', trimmed; without a ']' it is the rest
    // of the line. Text after ']' is ignored, so "[ Main ] x" gives "Main".
    return trimSpace(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
    const auto trimmed = trimSpace(line);
    // Comment lines and section headers are never key lines; a line without '=' is skipped too.
    if (trimmed.empty() || trimmed.starts_with(';') || trimmed.starts_with('[')) {
        return std::nullopt;
    }
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    // The split is at the first '=', so a value may hold more: "a = b=c" gives the key "a" and the
    // value "b=c".
    return KeyLine{trimSpace(trimmed.substr(0, equals)), trimSpace(trimmed.substr(equals + 1))};
}

std::string unquoted(std::string_view value) {
    // Only a matching pair of quotes is taken off: a lone `"` or `'x"` stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return std::string(value.substr(1, value.size() - 2));
    }
    return std::string(value);
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool hasLineBreak(std::string_view text) noexcept {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

bool IniDocument::isSectionName(std::string_view name) noexcept {
    // A ']' would end the header early when read back, and a line break would split it in two.
    return !trimSpace(name).empty() && !hasLineBreak(name) && name.find(']') == std::string_view::npos;
}

bool IniDocument::isKeyName(std::string_view name) noexcept {
    const auto trimmed = trimSpace(name);
    // An '=' would move the split, and a leading ';' or '[' would read back as a comment or a
    // header.
    return !trimmed.empty() && !hasLineBreak(name) && name.find('=') == std::string_view::npos &&
           !trimmed.starts_with(';') && !trimmed.starts_with('[');
}

bool IniDocument::isValue(std::string_view value) noexcept {
    return !hasLineBreak(value);
}

IniDocument IniDocument::parse(std::string_view content) {
    IniDocument document;
    if (content.starts_with(ByteOrderMark)) {
        content.remove_prefix(ByteOrderMark.size());
        document.m_byteOrderMark = true;
    }
    while (!content.empty()) {
        const auto end = content.find('\n');
        auto line = content.substr(0, end);
        auto ending = end == std::string_view::npos ? Ending::None : Ending::Lf;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
            // A CR before the LF makes the ending CRLF; a last line that ends in CR with no LF
            // after it keeps Cr.
            ending = ending == Ending::Lf ? Ending::CrLf : Ending::Cr;
        }
        document.m_lines.push_back(Line{std::string(line), ending});
        // Content that ends in '\n' leaves nothing after it, so "a\n" gives a single line ending
        // in Lf, not an extra empty one.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    document.m_index = document.makeIndex();
    return document;
}

IniDocument::Index IniDocument::makeIndex() const {
    Index index;
    KeyLines* keys = nullptr; // those of the current section, unless a section of its name came before
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto& text = m_lines[i].text;
        if (const auto name = sectionName(text)) {
            const auto [section, first] = index.try_emplace(foldCase(*name));
            // Only the first section of a folded name gets indexed, and try_emplace keeps the
            // first line of a repeated key, which matches findSection() and findKey(), both of
            // which return the first match.
            keys = first ? &section->second : nullptr;
            continue;
        }
        // Keys before any header, or in a repeated section, are left out of the index.
        if (keys == nullptr) {
            continue;
        }
        if (const auto entry = keyLine(text)) {
            keys->try_emplace(foldCase(entry->key), i);
        }
    }
    return index;
}

std::string IniDocument::text() const {
    std::string result(m_byteOrderMark ? ByteOrderMark : std::string_view{});
    const auto added = newLineEnding();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto& line = m_lines[i];
        result += line.text;
        // A last line without a line break keeps it so, unless lines were added after it.
        auto ending = line.ending;
        if (i + 1 < m_lines.size()) {
            // A line that ended without a break but is no longer last takes the usual ending. A
            // lone CR becomes CRLF, because parse() splits only at '\n' and would otherwise join
            // the line to the next one.
            ending = ending == Ending::None ? added : ending == Ending::Cr ? Ending::CrLf : ending;
        }
        switch (ending) {
        case Ending::None:
            break;
        case Ending::Lf:
            result += '\n';
            break;
        case Ending::CrLf:
            result += "\r\n";
            break;
        case Ending::Cr:
            result += '\r';
            break;
        }
    }
    return result;
}

IniDocument::Ending IniDocument::newLineEnding() const noexcept {
    // Added lines follow the ending most of the file's lines have.
    std::size_t crlf = 0;
    std::size_t lf = 0;
    for (const auto& line : m_lines) {
        crlf += line.ending == Ending::CrLf ? 1 : 0;
        lf += line.ending == Ending::Lf ? 1 : 0;
    }
    // A tie goes to LF, and so does an empty document; 3 CRLF lines against 2 LF lines give CRLF.
    return crlf > lf ? Ending::CrLf : Ending::Lf;
}

void IniDocument::insertLine(std::size_t at, std::string text) {
    // The ending is counted before the new line goes in, so the new line does not vote.
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), newLineEnding()});
}

std::optional<IniDocument::Range> IniDocument::findSection(std::string_view section) const {
    const auto wanted = trimSpace(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i].text);
        if (!name || !equalsIgnoreCase(*name, wanted)) {
            continue;
        }
        std::size_t end = i + 1;
        // A section runs up to the next header or the end of the file.
        while (end < m_lines.size() && !sectionName(m_lines[end].text)) {
            ++end;
        }
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Range& range, std::string_view key) const {
    const auto wanted = trimSpace(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto entry = keyLine(m_lines[i].text);
        if (entry && equalsIgnoreCase(entry->key, wanted)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    if (m_index) {
        const auto found = m_index->find(foldCase(trimSpace(section)));
        if (found == m_index->end()) {
            return std::nullopt;
        }
        const auto line = found->second.find(foldCase(trimSpace(key)));
        if (line == found->second.end()) {
            return std::nullopt;
        }
        // The index maps a folded key to the line of its first occurrence in the first section of
        // that name.
        return unquoted(keyLine(m_lines[line->second].text)->value);
    }
    const auto range = findSection(section);
    if (!range) {
        return std::nullopt;
    }
    const auto line = findKey(*range, key);
    if (!line) {
        return std::nullopt;
    }
    return unquoted(keyLine(m_lines[*line].text)->value);
}

IniDocument::Entries IniDocument::entries(std::string_view section) const {
    Entries result;
    const auto range = findSection(section);
    if (!range) {
        return result;
    }
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (const auto entry = keyLine(m_lines[i].text)) {
            result.emplace_back(std::string(entry->key), unquoted(entry->value));
        }
    }
    return result;
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    changed();
    const auto range = findSection(section);
    auto entry = std::string(trimSpace(key)) + "=" + std::string(value);
    if (!range) {
        // A blank line is added only when the last line holds text.
        if (!m_lines.empty() && !trimSpace(m_lines.back().text).empty()) {
            insertLine(m_lines.size(), {});
        }
        std::string header(1, '[');
        header += trimSpace(section);
        header += ']';
        insertLine(m_lines.size(), std::move(header));
        insertLine(m_lines.size(), std::move(entry));
        return;
    }
    if (const auto line = findKey(*range, key)) {
        // Keep the key as the file spells it.
        auto& text = m_lines[*line].text;
        // The key keeps its spelling but loses the spaces around '='; the value is written as
        // given, without quotes.
        text = std::string(keyLine(text)->key) + "=" + std::string(value);
        return;
    }
    // After the section's last non-blank line, so that a blank line before the next section stays.
    std::size_t at = range->end;
    while (at > range->header + 1 && trimSpace(m_lines[at - 1].text).empty()) {
        --at;
    }
    insertLine(at, std::move(entry));
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    changed();
    const auto range = findSection(section);
    if (!range) {
        return false;
    }
    const auto line = findKey(*range, key);
    if (!line) {
        return false;
    }
    // Only the first line of the key goes; any later line with the same key stays.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool IniDocument::removeSection(std::string_view section) {
    changed();
    const auto range = findSection(section);
    if (!range) {
        return false;
    }
    // This erases the header and every line up to the next header, comments and blank lines
    // included.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

} // namespace platform
