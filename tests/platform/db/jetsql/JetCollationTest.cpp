#include "platform/db/sqlite/Connection.h"
#include "platform/db/sqlite/Statement.h"
#include "sql/JetTextCollation.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::db::sqlite::Connection;
using platform::db::sqlite::Extensions;
using platform::db::sqlite::OpenMode;
using platform::db::sqlite::Statement;

std::vector<std::string> column(Connection& db, const char* sql) {
    std::vector<std::string> out;
    Statement stmt(db, sql);
    while (stmt.step()) {
        out.push_back(stmt.columnText(0));
    }
    return out;
}

} // namespace

TEST(JetCollation, IgnoresCaseKeepsAccentsAndSortsUmlautsWithTheirBase) {
    Connection db(":memory:", OpenMode::Create, Extensions::Jet);
    ASSERT_NO_THROW(db.exec("CREATE TABLE t(n TEXT COLLATE JETTEXT);"
                            "INSERT INTO t VALUES('zinc'),('Öl'),('oel'),('Ol'),('apfel'),('Äpfel');"));
    EXPECT_EQ(column(db, "SELECT n FROM t WHERE n = 'ZINC'"), std::vector<std::string>{"zinc"});
    EXPECT_EQ(column(db, "SELECT n FROM t WHERE n = 'ol'"), std::vector<std::string>{"Ol"});
    EXPECT_EQ(column(db, "SELECT n FROM t ORDER BY n"),
              (std::vector<std::string>{"apfel", "Äpfel", "oel", "Ol", "Öl", "zinc"}));
}

TEST(JetExtensions, GiveNativeLikeJetsWildcards) {
    Connection db(":memory:", OpenMode::Create, Extensions::Jet);
    // `value LIKE pattern` and jet_like(value, pattern) agree; % and _ are plain characters.
    EXPECT_EQ(column(db, "SELECT ('ABC' LIKE 'a*') || ('a%' LIKE 'A%') || ('ab' LIKE 'a%') || "
                         "('x1' LIKE '[w-y]#') || jet_like('ABC', 'a?c') || ('sqlite_x' LIKE 'sqlite%')"),
              std::vector<std::string>{"110110"});
}

namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

// Pieces of text: printable ASCII of every kind, and around it what the table must leave to ICU:
// characters ICU joins with a letter before them (L·), combining marks, accents, ß, controls that
// ICU ignores, the highest and lowest characters, broken UTF-8.
const std::vector<std::string>& pieces() {
    static const std::vector<std::string> all = {
        "a",      "A", "b", "L", "l", "s",  "S",    "x",    "X",      "z",      "0",      "1",      "9",
        " ",      "-", ".", ",", "/", "(",  "*",    "_",    "~",      "'",      "\u00B7", "\u0387", "\u0308",
        "\u0323", "ä", "Ä", "ß", "é", "\t", "\x01", "\x7F", "\uFFFF", "\uFFFE", "\xFF",   "\xC3",
    };
    return all;
}

} // namespace

TEST(JetCollation, OrdersAsciiTextFromItsTableAsIcuDoes) {
    const platform::db::sql::JetTextCollation collation;
    std::mt19937 random(20261213);
    const auto& all = pieces();
    std::uniform_int_distribution<std::size_t> piece(0, all.size() - 1);
    std::uniform_int_distribution<int> length(0, 6);
    const auto text = [&] {
        std::string s;
        for (int n = length(random); n > 0; --n) {
            s += all[piece(random)];
        }
        return s;
    };
    // Mostly pairs that share a beginning, where the table decides at some character after it.
    const auto variant = [&](std::string s) {
        const std::size_t cut = s.empty() ? 0 : random() % (s.size() + 1);
        return s.substr(0, cut) + text();
    };
    for (int i = 0; i < 200000; ++i) {
        const std::string a = text();
        const std::string b = i % 4 == 0 ? text() : variant(a);
        const int fast = sign(collation.compare(a, b));
        ASSERT_EQ(fast, sign(collation.compareByIcu(a, b))) << '"' << a << "\" and \"" << b << '"';
        ASSERT_EQ(sign(collation.compare(b, a)), -fast) << '"' << b << "\" and \"" << a << '"';
    }
    // Every pair of printable characters, and each beside the end of a text and before U+FFFF.
    for (char c = 0x20; c < 0x7F; ++c) {
        for (char d = 0x20; d < 0x7F; ++d) {
            for (const std::string& tail : {std::string(), std::string("\uFFFF"), std::string(1, d)}) {
                const std::string a = std::string("x") + c + tail;
                const std::string b = std::string("x") + d;
                ASSERT_EQ(sign(collation.compare(a, b)), sign(collation.compareByIcu(a, b)))
                    << a << " / " << b;
            }
        }
    }
}
