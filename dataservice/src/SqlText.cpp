/*
 * Turns values into statement text or parameters. Ids handed in as text go through idValue, which
 * rejects anything but an optionally signed run of digits with TypeMismatch. Numbers and decimals
 * are formatted independent of the locale, and text literals are left to the database layer's
 * quoting. id() is idValue() followed by number(), so the id is written back in a normalised form,
 * for example " +007 " becomes "7".
 */
#include "SqlText.h"

#include "platform/CallError.h"
#include "platform/TextCase.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"

#include <cmath>
#include <limits>

namespace orvik::dataservice::SqlText {

namespace {

[[noreturn]] void rejectId(std::string_view text) {
    throw platform::CallError(platform::err::TypeMismatch, "OrvikServiceVers5",
                              "Type mismatch: the id '" + std::string(text) + "' is not a whole number");
}

} // namespace

std::string id(std::string_view text) {
    return number(idValue(text));
}

std::int64_t idValue(std::string_view text) {
    auto digits = platform::trimBlanks(text);
    bool negative = false;
    // At most one sign is taken, so "+-5" fails on the second sign. After trimming, "- 5" fails on
    // the blank.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Rejects an empty text and a lone sign.
    if (digits.empty()) {
        rejectId(text);
    }
    // A plain loop: every statement a material runs takes ids, and this is most of reading one.
    std::int64_t value = 0;
    for (const char c : digits) {
        const int digit = c - '0';
        // Any non-digit character gives a digit outside 0 to 9. The bound is checked before
        // multiplying so value never overflows. With value 922337203685477580, digit 7 passes and
        // gives the int64 maximum, while digit 8 is rejected. The most negative int64 is therefore
        // rejected too.
        if (digit < 0 || digit > 9 || value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            rejectId(text);
        }
        value = value * 10 + digit;
    }
    // value never exceeds the int64 maximum, so negating it cannot overflow.
    return negative ? -value : value;
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

std::string decimal(double value) {
    // NaN and infinities have no text a statement could take, so they throw Overflow instead.
    if (!std::isfinite(value)) {
        throw platform::err::error(platform::err::Overflow, "OrvikServiceVers5");
    }
    return platform::CStr(value, ".");
}

std::string text(std::string_view value) {
    return platform::db::quoteText(value);
}

} // namespace orvik::dataservice::SqlText
