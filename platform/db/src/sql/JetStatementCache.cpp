#include "JetStatementCache.h"

#include "JetSql.h"
#include "JetToken.h"
#include "JetTranslatorSupport.h"
#include "platform/CallError.h"
#include "platform/db/Dao.h"
#include "platform/db/JetErrors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace platform::db {
namespace {

using sql::JetToken;
using TokenKind = JetToken::Kind;

// Stand-ins for lifted literals in the text the translator sees; chosen so that no statement holds them.
std::string numberMarker(std::size_t k) {
    return std::to_string(7318046259000000000LL + static_cast<long long>(k));
}

std::string textMarker(std::size_t k) {
    return "\x1Fgk" + std::to_string(k) + "\x1F";
}

/// A column name on its own, or one in parentheses as Access writes it: `name` or `(t.name)` ending
/// just before tokens[end].
bool columnBefore(const std::vector<JetToken>& tokens, std::size_t end) {
    const auto isColumn = [&](std::size_t k) {
        return tokens[k].isName() && !sql::isReserved(tokens[k]);
    };
    if (end >= 1 && isColumn(end - 1)) {
        return true;
    }
    if (end < 3 || !tokens[end - 1].isSymbol(")") || !isColumn(end - 2)) {
        return false;
    }
    std::size_t first = end - 2; // the first token of the qualified name
    while (first >= 2 && tokens[first - 1].isSymbol(".") && tokens[first - 2].isName()) {
        first -= 2;
    }
    // An opening parenthesis that does not call a function: f(x) = 1 is no column.
    return first >= 1 && tokens[first - 1].isSymbol("(") && (first == 1 || !isColumn(first - 2));
}

/// A literal that is the whole right side of `name = literal`: nothing else binds it.
bool liftable(const std::vector<JetToken>& tokens, std::size_t i) {
    const JetToken& t = tokens[i];
    const bool number = t.kind == TokenKind::Number && !t.text.empty() && t.text.size() <= 15 &&
                        t.text.find_first_not_of("0123456789") == std::string::npos;
    if (!number && t.kind != TokenKind::Text) {
        return false;
    }
    if (i < 2 || !tokens[i - 1].isSymbol("=") || !columnBefore(tokens, i - 1)) {
        return false;
    }
    const JetToken& after = tokens[i + 1]; // the last token is always End
    return after.kind == TokenKind::End || after.isSymbol(")") || after.isSymbol(";") ||
           after.isWord("AND") || after.isWord("OR") || sql::isClauseWord(after);
}

bool partOfWord(const std::string& sql, std::size_t at) {
    if (at >= sql.size()) {
        return false;
    }
    const auto c = static_cast<unsigned char>(sql[at]);
    return std::isalnum(c) != 0 || c == '_' || c == '.' || c >= 0x80;
}

/// Replaces `marker` in `sql` by `parameter`, when it occurs exactly once and on its own.
bool substitute(std::string& sql, const std::string& marker, const std::string& parameter) {
    const std::size_t at = sql.find(marker);
    if (at == std::string::npos || sql.find(marker, at + 1) != std::string::npos ||
        (at > 0 && partOfWord(sql, at - 1)) || partOfWord(sql, at + marker.size())) {
        return false;
    }
    sql.replace(at, marker.size(), parameter);
    return true;
}

// Stand for a number and for a quoted text in a shape; a text that holds either has no shape.
constexpr char kShapeMarker = '\x1E';
constexpr char kShapeTextMarker = '\x1D';
// Longer numbers are not lifted (see liftable); they stay in the shape.
constexpr std::size_t kLongestLifted = 15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What may stand before and after a number that is a token of its own: the number's digits then
// never change how the text around them tokenizes.
bool separatesBefore(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '=' || c == '(' || c == ',';
}

// The characters that shape a text: digits, and the quotes, date marks and brackets around what is
// passed over whole.
constexpr std::array<bool, 256> kShaping = [] {
    std::array<bool, 256> shaping{};
    for (const char c : std::string_view("0123456789'\"#[")) {
        shaping[static_cast<unsigned char>(c)] = true;
    }
    return shaping;
}();

// Where the next digit, quote, date or bracketed name starts, from `from` on.
std::size_t nextShaping(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (kShaping[static_cast<unsigned char>(text[i])]) {
            return i;
        }
    }
    return std::string_view::npos;
}

bool separatesAfter(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ')' || c == ';' || c == ',';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// A quoted text from `begin` to `end` that is the whole right side of an `=` (not of `<=`, `>=`) and
/// ends a condition (the text's end, `)`, `;` or a word such as AND follows): only such a text is
/// lifted, so only it may differ among the texts of a shape. A text compared within a call, as
/// IIf(x = '-', ...), stays in the shape.
bool textAlone(std::string_view text, std::size_t begin, std::size_t end) {
    std::size_t before = begin;
    while (before > 0 && isBlank(text[before - 1])) {
        --before;
    }
    if (before == 0 || text[before - 1] != '=' ||
        (before >= 2 && (text[before - 2] == '<' || text[before - 2] == '>' || text[before - 2] == '!'))) {
        return false;
    }
    std::size_t after = end;
    while (after < text.size() && isBlank(text[after])) {
        ++after;
    }
    if (after == text.size()) {
        return true;
    }
    const auto next = static_cast<unsigned char>(text[after]);
    return next == ')' || next == ';' || (after > end && std::isalpha(next) != 0);
}

/// Where the quoted text opening at `begin` ends (past its closing quote; a doubled quote stands for
/// one), npos when it does not close.
std::size_t quotedEnd(std::string_view text, std::size_t begin) {
    const char quote = text[begin];
    std::size_t from = begin + 1;
    while (true) {
        const std::size_t closing = text.find(quote, from);
        if (closing == std::string_view::npos) {
            return closing;
        }
        if (closing + 1 < text.size() && text[closing + 1] == quote) {
            from = closing + 2;
            continue;
        }
        return closing + 1;
    }
}

/// The value of a quoted text slot, as the tokenizer reads it: without its quotes, a doubled quote
/// read as one.
std::string unquoted(std::string_view slot) {
    const char quote = slot.front();
    std::string value;
    value.reserve(slot.size() - 2);
    for (std::size_t i = 1; i + 1 < slot.size(); ++i) {
        value += slot[i];
        if (slot[i] == quote) {
            ++i; // the second of the pair
        }
    }
    return value;
}

bool isTextSlot(std::string_view slot) {
    return slot.front() == '\'' || slot.front() == '"';
}

/// Where the `?` marks of a statement stand; a `?` in a quoted text or a bracketed name is none.
std::vector<std::size_t> markPlaces(std::string_view text) {
    std::vector<std::size_t> marks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '?') {
            marks.push_back(i);
            continue;
        }
        if (c != '\'' && c != '"' && c != '[') {
            continue;
        }
        const std::size_t end = c == '[' ? text.find(']', i + 1) : quotedEnd(text, i);
        if (end == std::string_view::npos) {
            break; // the translator reports it
        }
        i = c == '[' ? end : end - 1;
    }
    return marks;
}

bool isBindable(const Variant& value) {
    return value.type() == Variant::Type::Integer || value.type() == Variant::Type::Text;
}

/// `text` with the literal of each value at its mark, as a caller would have written it.
std::string writtenIn(std::string_view text, const std::vector<std::size_t>& marks,
                      std::span<const Variant> values) {
    std::string written;
    written.reserve(text.size() + 16 * marks.size());
    std::size_t copied = 0;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        written.append(text.substr(copied, marks[k] - copied));
        written += values[k].type() == Variant::Type::Text ? quoteText(values[k].asText())
                                                           : std::to_string(values[k].asInteger());
        copied = marks[k] + 1;
    }
    written.append(text.substr(copied));
    return written;
}

} // namespace

std::size_t JetStatementCache::KeyHash::operator()(std::string_view key) const {
    // Each word is mixed in by a multiplication whose high bits are folded back, so that every
    // character of a word read moves every bit of the hash.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    constexpr std::size_t kWordsRead = 12;
    const auto mix = [](std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        return hash ^ (hash >> 29);
    };
    std::uint64_t hash = mix(key.size() * kMultiplier, 0);
    if (key.size() < sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < key.size(); ++i) {
            word = (word << 8) | static_cast<unsigned char>(key[i]);
        }
        return static_cast<std::size_t>(mix(hash, word));
    }
    const auto wordAt = [&](std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + at, sizeof word);
        return word;
    };
    const std::size_t words = key.size() / sizeof(std::uint64_t); // whole words; the end is read apart
    const std::size_t stride = std::max<std::size_t>(1, words / kWordsRead);
    for (std::size_t w = 0; w < words; w += stride) {
        hash = mix(hash, wordAt(w * sizeof(std::uint64_t)));
    }
    return static_cast<std::size_t>(mix(hash, wordAt(key.size() - sizeof(std::uint64_t))));
}

JetStatementCache::JetStatementCache(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

std::string JetStatementCache::statement(std::string_view jetSql) {
    return lookup(Kind::Statement, jetSql);
}

std::string JetStatementCache::criteria(std::string_view jetExpression) {
    return lookup(Kind::Criteria, jetExpression);
}

std::optional<JetStatementCache::Parameterized> JetStatementCache::parameterized(std::string_view jetSql) {
    std::optional<Lifted> lifted = lift(jetSql);
    if (!lifted) {
        return std::nullopt;
    }
    return std::move(lifted->parameterized);
}

std::optional<JetStatementCache::Lifted> JetStatementCache::lift(std::string_view jetSql) {
    const std::vector<JetToken> tokens = sql::tokenizeJet(jetSql);
    if (tokens.empty() || !tokens.front().isWord("SELECT")) {
        return std::nullopt;
    }
    std::string normalized;
    std::vector<Variant> values;
    std::vector<bool> isText;
    std::vector<std::size_t> offsets;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Invalid) {
            return std::nullopt; // the plain path reports the fault
        }
        if (tokens[i].kind == TokenKind::End || !liftable(tokens, i)) {
            continue;
        }
        const std::size_t k = values.size() + 1;
        normalized.append(jetSql.substr(copied, tokens[i].offset - copied));
        if (tokens[i].kind == TokenKind::Text) {
            normalized += '\'';
            normalized += textMarker(k);
            normalized += '\'';
            values.emplace_back(tokens[i].text);
            isText.push_back(true);
            offsets.push_back(tokens[i].offset);
        } else {
            normalized += numberMarker(k);
            std::int64_t value = 0;
            std::from_chars(tokens[i].text.data(), tokens[i].text.data() + tokens[i].text.size(), value);
            values.emplace_back(value);
            isText.push_back(false);
            offsets.push_back(tokens[i].offset);
        }
        copied = tokens[i].end;
    }
    if (values.empty()) {
        return std::nullopt;
    }
    normalized.append(jetSql.substr(copied));
    if (const Entry* found = find(Kind::Parameterized, normalized)) {
        if (found->value.sql.empty()) {
            return std::nullopt;
        }
        return Lifted{Parameterized{found->value.sql, std::move(values)}, std::move(offsets)};
    }
    std::string sql;
    try {
        sql = translateStatement(normalized);
    } catch (const CallError&) {
        // Its message would quote the stand-ins: the text as written fails again on the plain path.
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= values.size() && !sql.empty(); ++k) {
        const std::string marker = isText[k - 1] ? sql::sqliteTextLiteral(textMarker(k)) : numberMarker(k);
        if (!substitute(sql, marker, std::string(1, '?').append(std::to_string(k)))) {
            sql.clear(); // remembered as not liftable
        }
    }
    remember(Kind::Parameterized, std::move(normalized), Select{sql, {}});
    if (sql.empty()) {
        return std::nullopt;
    }
    return Lifted{Parameterized{std::move(sql), std::move(values)}, std::move(offsets)};
}

const JetStatementCache::Select& JetStatementCache::select(std::string_view jetSql) {
    // Another id in a statement seen before: its values come from the text, without tokenizing it,
    // and the text itself is not kept (the next id will be another one). The shape is looked up
    // first: most texts with ids are new, and their whole text would be hashed for nothing.
    const Shape* shape = shapeOf(jetSql, m_shape) ? &m_shape : nullptr;
    if (shape != nullptr) {
        if (const Entry* found = find(Kind::Shape, shape->key)) {
            m_fromShape = found->value;
            for (std::size_t k = 0; k < found->slotOfValue.size(); ++k) {
                const auto slot = found->slotOfValue[k];
                if (!slot) {
                    continue;
                }
                const std::string_view literal = shape->slots[*slot];
                if (isTextSlot(literal)) {
                    m_fromShape.values[k] = Variant(unquoted(literal));
                    continue;
                }
                std::int64_t value = 0;
                std::from_chars(literal.data(), literal.data() + literal.size(), value);
                m_fromShape.values[k] = Variant(value);
            }
            return m_fromShape;
        }
    }
    if (const Entry* found = find(Kind::Select, jetSql)) {
        return found->value;
    }
    std::optional<Lifted> lifted = lift(jetSql);
    if (lifted && shape != nullptr) {
        learn(jetSql, *shape, *lifted);
    }
    Select value = lifted ? std::move(lifted->parameterized) : Select{lookup(Kind::Statement, jetSql), {}};
    return remember(Kind::Select, std::string(jetSql), std::move(value)).value;
}

const JetStatementCache::Select& JetStatementCache::bound(std::string_view jetSql,
                                                          std::span<const Variant> values,
                                                          void (*checkNew)(std::string_view)) {
    if (!std::all_of(values.begin(), values.end(), isBindable)) {
        throw jet::makeError(jet::InvalidArgument, sql::JetTranslator::kErrorSource);
    }
    const Entry* entry = find(Kind::Bound, jetSql);
    std::vector<std::size_t> marks;
    if (entry == nullptr) {
        if (checkNew != nullptr) {
            checkNew(jetSql);
        }
        marks = markPlaces(jetSql);
        if (marks.size() != values.size()) {
            throw jet::makeError(jet::InvalidArgument, sql::JetTranslator::kErrorSource);
        }
        entry = &learnBound(jetSql, marks);
    } else if (entry->marks != values.size()) {
        throw jet::makeError(jet::InvalidArgument, sql::JetTranslator::kErrorSource);
    }
    if (entry->value.sql.empty()) {
        // Marks that are not all lifted: as written.
        if (marks.empty()) {
            marks = markPlaces(jetSql);
        }
        return select(writtenIn(jetSql, marks, values));
    }
    m_fromShape.sql = entry->value.sql;
    m_fromShape.sqlHash = entry->value.sqlHash;
    m_fromShape.values.resize(entry->value.values.size());
    for (std::size_t k = 0; k < entry->slotOfValue.size(); ++k) {
        const auto mark = entry->slotOfValue[k];
        m_fromShape.values[k] = mark ? values[*mark] : entry->value.values[k];
    }
    return m_fromShape;
}

JetStatementCache::Entry& JetStatementCache::learnBound(std::string_view jetSql,
                                                        const std::vector<std::size_t>& marks) {
    // A number at each mark, lifted as any such text is: each mark must come out as one lifted
    // value of its own. A text there is lifted where a number is, into the same statement.
    std::string sample;
    std::vector<std::size_t> sampleAt;
    std::size_t copied = 0;
    for (const std::size_t mark : marks) {
        sample.append(jetSql.substr(copied, mark - copied));
        sampleAt.push_back(sample.size());
        sample += '1';
        copied = mark + 1;
    }
    sample.append(jetSql.substr(copied));
    std::optional<Lifted> lifted = lift(sample);
    std::vector<std::optional<std::size_t>> slotOfValue;
    std::size_t bound = 0;
    for (std::size_t k = 0; lifted && k < lifted->offsets.size(); ++k) {
        const auto at = std::find(sampleAt.begin(), sampleAt.end(), lifted->offsets[k]);
        if (at == sampleAt.end()) {
            slotOfValue.emplace_back(); // a literal of the text itself, kept
            continue;
        }
        slotOfValue.emplace_back(static_cast<std::size_t>(at - sampleAt.begin()));
        ++bound;
    }
    Select value;
    if (lifted && bound == marks.size() && slotOfValue.size() == lifted->offsets.size()) {
        value = std::move(lifted->parameterized);
    } else {
        slotOfValue.clear();
    }
    Entry& entry = remember(Kind::Bound, std::string(jetSql), std::move(value));
    entry.slotOfValue = std::move(slotOfValue);
    entry.marks = marks.size();
    return entry;
}

bool JetStatementCache::shapeOf(std::string_view jetSql, Shape& shape) {
    shape.key.clear();
    shape.slots.clear();
    if (jetSql.find(kShapeMarker) != std::string_view::npos ||
        jetSql.find(kShapeTextMarker) != std::string_view::npos) {
        return false;
    }
    shape.key.reserve(jetSql.size());
    std::size_t copied = 0; // what is before is in the key
    std::size_t i = 0;
    while ((i = nextShaping(jetSql, i)) != std::string_view::npos) {
        const char c = jetSql[i];
        if (c == '\'' || c == '"') {
            // A quoted text: passed over whole, a slot when it is compared with by `=`.
            const std::size_t end = quotedEnd(jetSql, i);
            if (end == std::string_view::npos) {
                break;
            }
            if (textAlone(jetSql, i, end)) {
                shape.key.append(jetSql.substr(copied, i - copied));
                shape.key += kShapeTextMarker;
                shape.slots.push_back(jetSql.substr(i, end - i));
                copied = end;
            }
            i = end;
            continue;
        }
        if (!isDigit(c)) {
            // A bracketed name or date: passed over whole.
            const std::size_t closing = jetSql.find(c == '[' ? ']' : c, i + 1);
            if (closing == std::string_view::npos) {
                break;
            }
            i = closing + 1;
            continue;
        }
        std::size_t end = i;
        while (end < jetSql.size() && isDigit(jetSql[end])) {
            ++end;
        }
        const bool alone = i > 0 && separatesBefore(jetSql[i - 1]) &&
                           (end == jetSql.size() || separatesAfter(jetSql[end])) && end - i <= kLongestLifted;
        if (alone) {
            shape.key.append(jetSql.substr(copied, i - copied));
            shape.key += kShapeMarker;
            shape.slots.push_back(jetSql.substr(i, end - i));
            copied = end;
        }
        i = end;
    }
    shape.key.append(jetSql.substr(copied));
    return !shape.slots.empty();
}

void JetStatementCache::learn(std::string_view jetSql, const Shape& shape, const Lifted& lifted) {
    // Every slot of the shape must be a lifted value of its kind, in its place: one left in the
    // statement would be taken from this text for all the others. A lifted text that is no slot
    // stays in the shape, and its value with it.
    const std::vector<Variant>& values = lifted.parameterized.values;
    std::vector<std::optional<std::size_t>> slotOfValue;
    std::size_t slots = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const bool text = values[k].type() == Variant::Type::Text;
        const char* at = jetSql.data() + lifted.offsets[k];
        if (slots < shape.slots.size() && shape.slots[slots].data() == at) {
            if (isTextSlot(shape.slots[slots]) != text) {
                return;
            }
            slotOfValue.emplace_back(slots++);
            continue;
        }
        if (!text || (slots < shape.slots.size() && shape.slots[slots].data() < at)) {
            return;
        }
        slotOfValue.emplace_back();
    }
    if (slots != shape.slots.size() || m_index[static_cast<std::size_t>(Kind::Shape)].contains(shape.key)) {
        return;
    }
    remember(Kind::Shape, shape.key, Select{lifted.parameterized.sql, lifted.parameterized.values})
        .slotOfValue = std::move(slotOfValue);
}

void JetStatementCache::clear() {
    for (Index& index : m_index) {
        index.clear();
    }
    m_entries.clear();
}

JetStatementCache::Entry* JetStatementCache::find(Kind kind, std::string_view text) {
    Index& index = m_index[static_cast<std::size_t>(kind)];
    const auto found = index.find(text);
    if (found == index.end()) {
        return nullptr;
    }
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    ++m_hits;
    return &*found->second;
}

JetStatementCache::Entry& JetStatementCache::remember(Kind kind, std::string key, Select value) {
    value.sqlHash = std::hash<std::string_view>{}(value.sql);
    m_entries.push_front(Entry{kind, std::move(key), std::move(value), {}, 0});
    m_index[static_cast<std::size_t>(kind)].emplace(m_entries.front().key, m_entries.begin());
    if (m_entries.size() > m_capacity) {
        const Entry& last = m_entries.back();
        m_index[static_cast<std::size_t>(last.kind)].erase(last.key);
        m_entries.pop_back();
    }
    return m_entries.front();
}

std::string JetStatementCache::lookup(Kind kind, std::string_view text) {
    if (const Entry* found = find(kind, text)) {
        return found->value.sql;
    }
    std::string sql = kind == Kind::Statement ? translateStatement(text) : translateCriteria(text);
    remember(kind, std::string(text), Select{sql, {}});
    return sql;
}

} // namespace platform::db
