#pragma once

// Reading the columns of a record set's current row as the object model's records take them.
// Every reader throws the database layer's CallError for a column the row does not have.

#include "common/Helper.h"
#include "platform/TextCase.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace orvik::objects::rows {

/// Not nothing and not at both its beginning and its end.
[[nodiscard]] inline bool hasRows(const platform::db::Recordset* rs) {
    return rs != nullptr && !(rs->bof() && rs->eof());
}
[[nodiscard]] inline bool hasRows(const std::shared_ptr<platform::db::Recordset>& rs) {
    return hasRows(rs.get());
}

/// A column by position as CStr gives it (an id), read in place when it is a text or a whole number:
/// hundreds of thousands of rows would otherwise copy each value into a Variant first. `view` is the
/// column's value, read once.
[[nodiscard]] inline std::string cstrOf(const platform::db::FieldView& view,
                                        const platform::db::Recordset& rs, std::int32_t column) {
    switch (view.type()) {
    case platform::db::FieldView::Type::Text:
        return std::string(view.asText());
    case platform::db::FieldView::Type::Integer:
        return std::to_string(view.asInteger());
    default:
        return platform::CStr(rs.field(column));
    }
}
[[nodiscard]] inline std::string cstrAt(const platform::db::Recordset& rs, std::int32_t column) {
    return cstrOf(rs.fieldView(column), rs, column);
}

/// A column by position as Helper::CVarStr gives it (trimmed, Null empty), read in place when it is
/// Null or a text.
[[nodiscard]] inline std::string trimmedAt(const platform::db::Recordset& rs, std::int32_t column) {
    const auto view = rs.fieldView(column);
    switch (view.type()) {
    case platform::db::FieldView::Type::Null:
        return {};
    case platform::db::FieldView::Type::Text:
        return std::string(platform::trimBlanks(view.asText()));
    default:
        return orvik::common::Helper::CVarStr(rs.field(column));
    }
}

/// A column by position as CLng gives it, read in place when it is a whole number of its range.
[[nodiscard]] inline std::int32_t clngAt(const platform::db::Recordset& rs, std::int32_t column) {
    const auto view = rs.fieldView(column);
    if (view.type() == platform::db::FieldView::Type::Integer &&
        view.asInteger() >= std::numeric_limits<std::int32_t>::min() &&
        view.asInteger() <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(view.asInteger());
    }
    return platform::CLng(rs.field(column));
}

/// A column by position as idText gives it (CStr, `nullText` for Null), read in place when it is Null,
/// a text or a whole number.
[[nodiscard]] inline std::string idTextAt(const platform::db::Recordset& rs, std::int32_t column,
                                          std::string_view nullText) {
    const auto view = rs.fieldView(column);
    return view.isNull() ? std::string(nullText) : cstrOf(view, rs, column);
}

/// A column by position as number gives it (CLng, `nullValue` for Null).
[[nodiscard]] inline std::int32_t numberAt(const platform::db::Recordset& rs, std::int32_t column,
                                           std::int32_t nullValue = 0) {
    if (rs.fieldView(column).type() == platform::db::FieldView::Type::Null) {
        return nullValue;
    }
    return clngAt(rs, column);
}

// The columns by name, read in place as the columns by position are: every loader of a material
// reads some of its fields so, row by row.

/// The column's text trimmed; Null reads as the empty text.
[[nodiscard]] inline std::string text(const platform::db::Recordset& rs, std::string_view column) {
    return trimmedAt(rs, rs.fieldPosition(column));
}

/// The column's value as text (an id), or `nullText` for Null.
[[nodiscard]] inline std::string idText(const platform::db::Recordset& rs, std::string_view column,
                                        std::string_view nullText) {
    return idTextAt(rs, rs.fieldPosition(column), nullText);
}

/// The column as a whole number, or `nullValue` for Null.
[[nodiscard]] inline std::int32_t number(const platform::db::Recordset& rs, std::string_view column,
                                         std::int32_t nullValue = 0) {
    return numberAt(rs, rs.fieldPosition(column), nullValue);
}

/// A value as a truth value; Null (which a yes/no field of the old engine never held) is false.
[[nodiscard]] inline bool flagOf(const platform::Variant& value) {
    if (value.isNull()) {
        return false;
    }
    return value.type() == platform::Variant::Type::Boolean ? value.asBoolean()
                                                            : platform::CDbl(value) != 0.0;
}

/// The column as a truth value (see flagOf).
[[nodiscard]] inline bool flag(const platform::db::Recordset& rs, std::string_view column) {
    return flagOf(rs.field(column));
}

/// A column by position as a truth value (see flagOf).
[[nodiscard]] inline bool flagAt(const platform::db::Recordset& rs, std::int32_t column) {
    return flagOf(rs.field(column));
}

/// Gives each row from the current one to its end to `entry`; a row whose entry fails is left out,
/// a failure to move on ends the walk (moving again could fail the same way for ever).
inline void eachRowSkippingFailures(platform::db::Recordset& rs,
                                    const std::function<void(const platform::db::Recordset&)>& entry) {
    try {
        for (; !rs.eof(); rs.moveNext()) {
            try {
                entry(rs);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
}

} // namespace orvik::objects::rows
