#include "dataservice/LanguageColumns.h"

#include "platform/CallError.h"

namespace orvik::dataservice {

namespace {

/// `stem` with `suffix`, made in place: a manager is made for every few queries, and its names were
/// built as temporaries and copied.
std::string named(std::string_view stem, std::string_view suffix) {
    std::string name;
    name.reserve(stem.size() + suffix.size());
    name.append(stem).append(suffix);
    return name;
}

} // namespace

LanguageColumns::LanguageColumns(std::string_view stem)
    : m_columns{named(stem, "_D"), named(stem, "_F"), named(stem, "_E"), named(stem, "_E"), std::string()} {}

const std::string& LanguageColumns::column(std::int32_t lang) const {
    if (lang < 0 || lang >= static_cast<std::int32_t>(m_columns.size())) {
        throw platform::CallError(platform::err::SubscriptOutOfRange, "OrvikServiceVers5",
                                  "Subscript out of range: language " + std::to_string(lang));
    }
    const auto& name = m_columns[static_cast<std::size_t>(lang)];
    if (name.empty()) {
        throw platform::CallError(platform::err::InvalidProcedureCall, "OrvikServiceVers5",
                                  "No text column for language " + std::to_string(lang));
    }
    return name;
}

} // namespace orvik::dataservice
