#include "JetTextCollation.h"

#include "platform/CallError.h"
#include "platform/db/JetErrors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <unicode/ucol.h>

namespace platform::db::sql {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;

bool printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= kFirstPrintable && u <= kLastPrintable;
}

// Each printable ASCII character has one collation element of its own, with a primary weight and the
// common secondary one, unless a contraction joins it with the next character. ICU has such
// contractions only of a letter with a following non-ASCII mark, so a character followed by another
// printable one, or by the end of the text, stands for itself.
bool standsAlone(std::string_view s, std::size_t i) {
    return i + 1 >= s.size() || printable(s[i + 1]);
}

// U+FFFF, with which the layer ends the range of a prefix search, has the highest primary weight.
bool isHighest(std::string_view s, std::size_t i) {
    return s.substr(i, 3) == "\xEF\xBF\xBF";
}

using AsciiOrder = std::array<std::uint8_t, 128>;

// The primary order of the printable characters, as ICU gives it: a character's place among them,
// equal for the two cases of a letter. Made once per process from ICU itself, so that it follows
// the ICU the program runs with.
const AsciiOrder& asciiOrder() {
    static const AsciiOrder order = [] {
        const JetTextCollation icu;
        std::array<char, kLastPrintable - kFirstPrintable + 1> chars{};
        std::iota(chars.begin(), chars.end(), static_cast<char>(kFirstPrintable));
        const auto byIcu = [&icu](char a, char b) {
            return icu.compareByIcu(std::string_view(&a, 1), std::string_view(&b, 1));
        };
        std::sort(chars.begin(), chars.end(), [&byIcu](char a, char b) { return byIcu(a, b) < 0; });
        AsciiOrder out{};
        std::uint8_t place = 0;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (i > 0 && byIcu(chars[i - 1], chars[i]) != 0) {
                ++place;
            }
            out[static_cast<unsigned char>(chars[i])] = place;
        }
        return out;
    }();
    return order;
}

} // namespace

void CollatorCloser::operator()(UCollator* c) const noexcept {
    ucol_close(c);
}

CollatorPtr openJetCollator() {
    UErrorCode status = U_ZERO_ERROR;
    CollatorPtr collator(ucol_open("", &status));
    if (U_FAILURE(status)) {
        throw CallError(jet::ReservedError, "platform.db",
                        std::string("ICU collator unavailable: ") + u_errorName(status));
    }
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

JetTextCollation::JetTextCollation() : m_collator(openJetCollator()) {}

int JetTextCollation::compare(std::string_view a, std::string_view b) const {
    const AsciiOrder& order = asciiOrder();
    // The positions before i hold printable characters of equal order in both texts: each added the
    // same primary weight and the common secondary one to both, so the rest decides.
    for (std::size_t i = 0;; ++i) {
        const bool endA = i == a.size();
        const bool endB = i == b.size();
        if (endA && endB) {
            return 0;
        }
        if (endA || endB) { // the longer text has a weight more, if its next character is printable
            const std::string_view longer = endA ? b : a;
            if (printable(longer[i]) && standsAlone(longer, i)) {
                return endA ? -1 : 1;
            }
            break;
        }
        const char ca = a[i];
        const char cb = b[i];
        if (!printable(ca) || !printable(cb)) {
            if (printable(ca) && standsAlone(a, i) && isHighest(b, i)) {
                return -1;
            }
            if (printable(cb) && standsAlone(b, i) && isHighest(a, i)) {
                return 1;
            }
            break;
        }
        const auto oa = order[static_cast<unsigned char>(ca)];
        const auto ob = order[static_cast<unsigned char>(cb)];
        if (oa == ob) {
            continue;
        }
        if (standsAlone(a, i) && standsAlone(b, i)) {
            return oa < ob ? -1 : 1;
        }
        break;
    }
    return compareByIcu(a, b);
}

int JetTextCollation::compareByIcu(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(m_collator.get(), a.data(), static_cast<int32_t>(a.size()),
                                                b.data(), static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) {
        // Broken UTF-8 must still order consistently: fall back to bytes.
        const std::size_t common = std::min(a.size(), b.size());
        const int c = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
        if (c != 0) {
            return c;
        }
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

} // namespace platform::db::sql
