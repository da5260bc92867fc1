#include "PropertyBagHeader.h"

#include "Rows.h"
#include "common/Helper.h"
#include "objects/PropertyBag.h"
#include "platform/TextCase.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"

namespace orvik::objects {

using common::Helper;

namespace {

// NichtAnzeigen is a yes/no column; Null hides the standard's name as True does.
bool hidden(const platform::Variant& notShown) {
    if (notShown.isNull() || notShown.isEmpty()) {
        return true;
    }
    if (notShown.type() == platform::Variant::Type::Boolean) {
        return notShown.asBoolean();
    }
    return platform::CDbl(notShown) != 0.0;
}

// A column of the current row by name, read in place as Helper::CVarStr and CLng give it: a header
// is filled for every property table of every steel read, from a dozen columns.
std::string textOf(const platform::db::Recordset& rs, std::string_view column) {
    return rows::trimmedAt(rs, rs.fieldPosition(column));
}

std::int32_t longOf(const platform::db::Recordset& rs, std::string_view column) {
    return rows::clngAt(rs, rs.fieldPosition(column));
}

} // namespace

void fillPropertyBagHeader(PropertyBag& bag, const platform::db::Recordset& kindRow,
                           const platform::db::Recordset& standardRow, bool withShortName) {
    bag.Standard_ID = longOf(standardRow, "ID_Norm");
    bag.Matrix = textOf(standardRow, "Matrix");
    bag.VariantId = textOf(standardRow, "ID_NormVariante");
    if (!hidden(standardRow.field("NichtAnzeigen"))) {
        bag.StandardName = textOf(standardRow, "Name");
        if (withShortName) {
            bag.StandardShortName = textOf(standardRow, "NameKurz");
        }
        bag.StandardTitle = textOf(standardRow, "Title");
        bag.StandardDate = textOf(standardRow, "Stand");
        // A pseudo-standard shows its title only.
        if (platform::lowerCase(textOf(standardRow, "Normtyp")) == "pseudo") {
            bag.StandardShortName.clear();
            bag.StandardName.clear();
            bag.StandardDate.clear();
        }
    } else {
        bag.StandardTitle = textOf(standardRow, "Title");
    }
    bag.PropertyType = longOf(kindRow, "id");
    bag.PropertyTypeName = std::string(platform::trimBlanks(platform::CStr(kindRow.field("Kennung"))));
}

} // namespace orvik::objects
