/*
 * Splits a Jet SQL text into tokens, each recording the byte offsets where it starts and ends.
 * `run` skips blanks, then `readToken` picks a reader from the first character, and that reader
 * advances the shared position `m_pos`. A reader that fails marks its token Invalid and moves the
 * position to the end of the source, and `run` then appends an End token and stops. So every token
 * list ends with exactly one End token.
 */
#include "JetToken.h"
#include "platform/db/JetErrors.h"

namespace platform::db::sql {
namespace {

using jet::ExpressionFault;

// Any byte from 0x80 up counts as a name character, so UTF-8 names are read as words without being
// decoded.
bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool isNamePart(unsigned char c) {
    return isNameStart(c) || isDigit(c);
}
bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

class Lexer {
public:
    explicit Lexer(std::string_view source) : m_src(source) {}

    std::vector<JetToken> run() {
        std::vector<JetToken> out;
        out.reserve(m_src.size() / 4 + 2); // about one token in four characters: no growing on the way
        while (true) {
            skipBlanks();
            JetToken t;
            // The offset is taken after the blanks are skipped. At the end of the input the End
            // token's offset and end both equal the source size.
            t.offset = m_pos;
            if (m_pos >= m_src.size()) {
                t.end = m_pos;
                out.push_back(std::move(t));
                return out;
            }
            readToken(t, out);
            t.end = m_pos;
            const bool invalid = t.kind == JetToken::Kind::Invalid;
            out.push_back(std::move(t));
            if (invalid) {
                // This End token is what keeps the End-terminated guarantee after an Invalid
                // token. Callers that read the token after the last one they examine rely on it.
                out.push_back(JetToken{JetToken::Kind::End, {}, m_src.size(), m_src.size(), 0});
                return out;
            }
        }
    }

private:
    void skipBlanks() {
        while (m_pos < m_src.size() && isBlank(static_cast<unsigned char>(m_src[m_pos]))) {
            ++m_pos;
        }
    }

    // Returns '\0' past the end, so lookahead such as at(m_pos + 2) needs no bounds check; '\0'
    // passes none of the character tests.
    [[nodiscard]] unsigned char at(std::size_t i) const {
        return i < m_src.size() ? static_cast<unsigned char>(m_src[i]) : '\0';
    }

    void invalid(JetToken& t, ExpressionFault fault) {
        t.kind = JetToken::Kind::Invalid;
        t.fault = static_cast<int>(fault);
        // Moving to the end makes the Invalid token run from its offset to the end of the source.
        m_pos = m_src.size();
    }

    void readToken(JetToken& t, const std::vector<JetToken>& before) {
        const unsigned char c = at(m_pos);
        if (isNameStart(c)) {
            readWord(t);
        } else if (c == '[') {
            readBracketName(t);
        } else if (isDigit(c) || (c == '.' && isDigit(at(m_pos + 1)) && !followsName(before))) {
            readNumber(t);
        } else if (c == '\'' || c == '"') {
            readText(t, static_cast<char>(c));
        } else if (c == '#') {
            readDate(t);
        } else {
            readSymbol(t);
        }
    }

    static bool followsName(const std::vector<JetToken>& before) {
        if (before.empty()) {
            return false;
        }
        const JetToken& p = before.back();
        return p.isName() || p.isSymbol(")");
    }

    void readWord(JetToken& t) {
        t.kind = JetToken::Kind::Word;
        const std::size_t start = m_pos;
        while (isNamePart(at(m_pos))) {
            ++m_pos;
        }
        if (at(m_pos) == '$') { // Mid$, Left$, Format$: the text-returning spellings of the functions
            ++m_pos;
        }
        t.text = std::string(m_src.substr(start, m_pos - start));
    }

    void readBracketName(JetToken& t) {
        t.kind = JetToken::Kind::BracketName;
        // The name ends at the first ']' and has no escape for it. The text excludes the brackets.
        const std::size_t close = m_src.find(']', m_pos + 1);
        if (close == std::string_view::npos) {
            invalid(t, ExpressionFault::MissingParenthesis);
            return;
        }
        t.text = std::string(m_src.substr(m_pos + 1, close - m_pos - 1));
        m_pos = close + 1;
    }

    void readNumber(JetToken& t) {
        t.kind = JetToken::Kind::Number;
        const std::size_t start = m_pos;
        while (isDigit(at(m_pos))) {
            ++m_pos;
        }
        // A dot with no digits after it stays part of the number, so "12." is one token.
        if (at(m_pos) == '.') {
            ++m_pos;
            while (isDigit(at(m_pos))) {
                ++m_pos;
            }
        }
        // An exponent is taken only when a digit follows the e or its sign. For "2e-3" the
        // position skips "e-", then the loop reads "3". For "1ex" the reader stops after "1", and
        // "ex" becomes a Word.
        if ((at(m_pos) == 'e' || at(m_pos) == 'E') &&
            (isDigit(at(m_pos + 1)) ||
             ((at(m_pos + 1) == '+' || at(m_pos + 1) == '-') && isDigit(at(m_pos + 2))))) {
            m_pos += 2;
            while (isDigit(at(m_pos))) {
                ++m_pos;
            }
        }
        t.text = std::string(m_src.substr(start, m_pos - start));
    }

    void readText(JetToken& t, char quote) {
        t.kind = JetToken::Kind::Text;
        // Only the quote that opened the text closes it. A doubled quote inside adds one quote, so
        // 'it''s' gives it's. Without a closing quote the token is Invalid with StringSyntax.
        ++m_pos;
        while (true) {
            if (m_pos >= m_src.size()) {
                invalid(t, ExpressionFault::StringSyntax);
                return;
            }
            const char c = m_src[m_pos++];
            if (c == quote) {
                if (m_pos < m_src.size() && m_src[m_pos] == quote) {
                    t.text += quote;
                    ++m_pos;
                    continue;
                }
                return;
            }
            t.text += c;
        }
    }

    void readDate(JetToken& t) {
        t.kind = JetToken::Kind::Date;
        const std::size_t close = m_src.find('#', m_pos + 1);
        if (close == std::string_view::npos) {
            invalid(t, ExpressionFault::DateSyntax);
            return;
        }
        // The date text between the marks is kept as written, not parsed.
        t.text = std::string(m_src.substr(m_pos + 1, close - m_pos - 1));
        m_pos = close + 1;
    }

    void readSymbol(JetToken& t) {
        t.kind = JetToken::Kind::Symbol;
        const char c = m_src[m_pos];
        const char n = m_pos + 1 < m_src.size() ? m_src[m_pos + 1] : '\0';
        // The two-character operators are tried first, so "<>" is one token while "=<" becomes
        // two.
        if ((c == '<' && (n == '>' || n == '=')) || (c == '>' && n == '=')) {
            t.text = std::string{c, n};
            m_pos += 2;
            return;
        }
        static constexpr std::string_view kSingle = "=<>(),.;*+-/\\^&!?";
        // Any character outside this set, such as '%', ends tokenizing with MissingOperator.
        if (kSingle.find(c) == std::string_view::npos) {
            invalid(t, ExpressionFault::MissingOperator);
            return;
        }
        t.text = std::string(1, c);
        ++m_pos;
    }

    std::string_view m_src;
    std::size_t m_pos = 0;
};

} // namespace

bool JetToken::isWord(std::string_view w) const {
    // Only Word tokens match, ignoring case, so a bracketed [Select] is never a keyword.
    return kind == Kind::Word && equalsIgnoringCase(text, w);
}

std::vector<JetToken> tokenizeJet(std::string_view source) {
    return Lexer(source).run();
}

} // namespace platform::db::sql
