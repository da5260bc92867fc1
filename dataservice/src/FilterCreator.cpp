#include "FilterCreator.h"

#include <array>
#include <string_view>

namespace orvik::dataservice {

namespace {

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

int FilterCreator::GetKindMask(bool includeMaterialNumber, bool includeSymbols, bool includeTradenames) {
    return (includeMaterialNumber ? 1 : 0) + (includeSymbols ? 2 : 0) + (includeTradenames ? 4 : 0);
}

std::string FilterCreator::CreateFilter(bool includeMaterialNumber, bool includeSymbols,
                                        bool includeTradenames, std::int32_t idCountry,
                                        std::int32_t idStandard, std::string_view pattern,
                                        bool suppressNationalEnDesignations) {
    // A list of one kind shows every designation of it; mixed lists drop the rows the database marks
    // as suppressed for the kinds involved.
    static const std::array<const char*, 8> kindTexts = {
        "",
        "(Kennung='W')",
        "(Kennung='K')",
        "(Kennung='W' OR Kennung='K')",
        "(Kennung='F')",
        "((Kennung='W' OR Kennung='F') AND SupW=false)",
        "((Kennung='K' OR Kennung='F')  AND SupK=false)",
        "(SupK=false AND SupW=false)",
    };
    const std::string_view kind = kindTexts[static_cast<std::size_t>(
        GetKindMask(includeMaterialNumber, includeSymbols, includeTradenames))];

    // Built at every search of the list: appended to one string, without a temporary per part.
    std::string text;
    text.reserve(kind.size() + pattern.size() + 32);
    text += ' ';
    if (isBlank(pattern)) {
        text += kind;
    } else {
        // The pattern before the kinds: a pattern without a literal beginning is tested on every row
        // of the search index, and most rows fail it before their suppression flags need be read.
        text += '(';
        text += pattern;
        text += ')';
        if (!isBlank(kind)) {
            text += " AND ";
            text += kind;
        }
        text += ' ';
    }
    if (suppressNationalEnDesignations && SuppressionApplies(idCountry, idStandard)) {
        text += " AND (SupEur=false) ";
    }
    text += ' ';
    return text;
}

} // namespace orvik::dataservice
