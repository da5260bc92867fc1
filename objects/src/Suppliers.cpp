#include "objects/Suppliers.h"

#include "Rows.h"

#include <exception>
#include <string_view>

namespace orvik::objects {
namespace {

template <class Step> void tryStep(const Step& step) noexcept {
    try {
        step();
    } catch (const std::exception&) {
    }
}

/// The supplier queries differ in their columns: what a row lacks stays at its initial value.
/// Asked first rather than trapped, since a material reads suppliers from several of them.
template <class Read>
void readPresent(const platform::db::Recordset& rs, std::string_view column, const Read& read) noexcept {
    tryStep([&] {
        if (rs.hasField(column)) {
            read(column);
        }
    });
}

} // namespace

std::shared_ptr<objects::Supplier> Suppliers::Add(const platform::db::Recordset& rs,
                                                  platform::db::Recordset* tradenames) noexcept {
    std::shared_ptr<objects::Supplier> entry;
    tryStep([&] { entry = std::make_shared<objects::Supplier>(); });
    if (!entry) {
        return nullptr;
    }
    readPresent(rs, "ID_Firma", [&](std::string_view c) { entry->Supplier_ID = rows::number(rs, c); });
    readPresent(rs, "Adresse", [&](std::string_view c) { entry->Address = rows::text(rs, c); });
    readPresent(rs, "Name1", [&](std::string_view c) { entry->Name = rows::text(rs, c); });
    readPresent(rs, "LfdNr", [&](std::string_view c) { entry->Number = rows::number(rs, c); });
    readPresent(rs, "Landeskuerzel", [&](std::string_view c) { entry->CountrySymbol = rows::text(rs, c); });
    if (rows::hasRows(tradenames)) {
        // A row that cannot be read ends the walk: moving on could fail the same way for ever.
        tryStep([&] {
            for (; !tradenames->eof(); tradenames->moveNext()) {
                entry->Tradenames->Add(*tradenames, false);
            }
        });
    }
    tryStep([&] { append(entry); });
    return entry;
}

} // namespace orvik::objects
