/*
 * Computes a key for a value so that values compare equal exactly when their keys match. A
 * one-letter prefix keeps kinds apart: "n" for whole numbers, "d" for other doubles, "t" for text.
 * Text keys are ICU sort keys from the JETTEXT collator opened once per instance.
 */
#include "EqualityKeys.h"

#include <cmath>
#include <cstring>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <vector>

namespace platform::db {

EqualityKeys::EqualityKeys() : m_collator(sql::openJetCollator()) {} // as JETTEXT compares

EqualityKeys::~EqualityKeys() = default;

EqualityKeys::Result EqualityKeys::key(const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        return {Outcome::NeverEqual, {}};
    case Variant::Type::Integer:
        return {Outcome::Key, "n" + std::to_string(value.asInteger())};
    case Variant::Type::Double: {
        const double d = value.asDouble();
        // A whole double below 9e18 in magnitude shares the integer's key, so 5.0 and 5 both give
        // "n5"; -0.0 gives "n0".
        if (std::floor(d) == d && std::fabs(d) < 9.0e18) {
            return {Outcome::Key, "n" + std::to_string(static_cast<std::int64_t>(d))};
        }
        // Any other double, NaN included, is keyed by its raw bytes.
        std::string bits(sizeof d, '\0');
        std::memcpy(bits.data(), &d, sizeof d);
        return {Outcome::Key, "d" + bits};
    }
    case Variant::Type::Text: {
        const std::string& text = value.asText();
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        // The first call only measures the UTF-16 length, which ICU reports as a buffer overflow;
        // any other failure marks the text as not valid UTF-8.
        u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
        if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
            return {Outcome::Unknown, {}};
        }
        std::vector<UChar> utf16(static_cast<std::size_t>(length) + 1);
        status = U_ZERO_ERROR;
        u_strFromUTF8(utf16.data(), static_cast<int32_t>(utf16.size()), &length, text.data(),
                      static_cast<int32_t>(text.size()), &status);
        if (U_FAILURE(status)) {
            return {Outcome::Unknown, {}};
        }
        // A 64-byte guess fits most keys; when ICU needs more, the buffer grows to the reported
        // size and the key is made again.
        std::string sortKey(64, '\0');
        auto* out = reinterpret_cast<uint8_t*>(sortKey.data());
        int32_t needed = ucol_getSortKey(m_collator.get(), utf16.data(), length, out,
                                         static_cast<int32_t>(sortKey.size()));
        if (needed > static_cast<int32_t>(sortKey.size())) {
            sortKey.resize(static_cast<std::size_t>(needed));
            out = reinterpret_cast<uint8_t*>(sortKey.data());
            needed = ucol_getSortKey(m_collator.get(), utf16.data(), length, out, needed);
        }
        sortKey.resize(static_cast<std::size_t>(needed));
        return {Outcome::Key, "t" + sortKey};
    }
    case Variant::Type::Boolean:
    case Variant::Type::Date:
        break;
    }
    return {Outcome::Unknown, {}};
}

} // namespace platform::db
