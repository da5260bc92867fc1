/*
 * Writes all the rows of one generated steel through inserts that are prepared once in the
 * constructor. write(steel) draws a country and a group. It then has designation write the
 * material number, three symbols and a trade name, and adds suppliers, info texts, a comparison
 * group, two compositions and three property matrices. Each id comes from a member counter that is
 * pre-incremented before its row, and every draw comes from the shared Random, so the call order
 * fixes both the ids and the data.
 */
#include "SteelWriter.h"

#include <algorithm>
#include <array>

namespace generator {

// Each member insert is bound to one table and its column list, so every later row() call must
// pass its values in exactly that column order.
SteelWriter::SteelWriter(platform::db::sqlite::Connection& db, Random& random,
                         const std::vector<Id>& variants, const std::vector<Id>& groups)
    : m_random(random), m_variants(variants), m_groups(groups),
      m_steel(db, "tabStahl", "ID_Stahl, ID_Land, ID_Stahlgruppe"),
      m_designation(db, "tabStahlbez",
                    "Id_Stahlbez, ID_Stahl, Bezeichnung, SuchBezeichnung, Kennung, Prioritaet, "
                    "ID_BezeichnungStatus"),
      m_occurrence(db, "tabStahlbezVorkommen",
                   "Id_StahlbezVorkommen, Id_Stahlbez, Id_Land, IndexSort, SupW, SupK, SupEur"),
      m_listedIn(db, "zuoStahlbezVorkommen_NormVariante", "Id_StahlbezVorkommen, Id_NormVariante"),
      m_supplier(db, "zuoStahlbez_Firma", "ID_Stahlbez, ID_Firma"),
      m_footnote(db, "zuoStahlbez_Fussnote", "ID_Stahlbez, ID_Fussnote"),
      m_info(db, "tabInfotext", "ID_Stahl, ID_Infotitel, Info_D, Info_F, Info_E"),
      m_comparison(db, "tabNormvergleich", "ID_Stahl, Id_WsNr, WSNr_Anzeige"),
      m_composition(db, "tabAnalyse", "Id_Analyse, Abmass"),
      m_hasComposition(db, "zuoStahlbez_Analyse", "Id_Stahlbez, Id_Analyse"),
      m_value(db, "tabAnalyseWert",
              "Id_AnalyseWert, Id_Analyse, ID_Element, MinWert, MaxWert, Sonstiges, NurSuchen, KannWert, "
              "Rest"),
      m_valueFootnote(db, "zuoAnalyseWert_AnalyseFussnote", "Id_AnalyseWert, Id_Fussnote"),
      m_matrixLink(db, "zuoStahl_Eigenschaftsmatrix",
                   "ID_Stahl, Id_Land, ID_NormVariante, ID_Eigenschaftswertmatrix, Id_StahlbezVorkommen, "
                   "Bezeichnung, Werkstoffnummer"),
      m_matrix(db, "tabEigenschaftsMatrix",
               "Id_Eigenschaftsmatrix, Id_Eigenschaftskennung, Eigenschaft_D, Eigenschaft_F, Eigenschaft_E"),
      m_propertyValue(
          db, "tabEigenschaftswerte",
          "ID_Eigenschaftswert, ID_Eigenschaftswertmatrix, ID_Eigenschaft, SID_Eigenschaft, ID_Zustand, "
          "SID_Zustand, ID_Form, SID_Form, ID_Probenlage, SID_Probenlage, ID_Klassifizierung, "
          "SID_Klassifizierung, ID_Dauer, SID_Dauer, ID_Abkuehlung, SID_Abkuehlung, Eigenschaft_min, "
          "Eigenschaft_max, Abmasse_min, Abmasse_max, Temp_min, Temp_max, ZuTemp_Min, ZuTemp_Max, "
          "Dauer_min, Dauer_max, Such_Temp_min, Such_Temp_max"),
      m_remark(db, "zuoEigenschaftswert_Bemerkung", "ID_Eigenschaftswert, ID_Bemerkung") {}

SteelWriter::Designation SteelWriter::designation(Id steel, const std::string& text, const char* kind,
                                                  int priority, int countryCount, Id ownCountry) {
    // Pre-increment makes the first designation id 1 when the counter starts at 0; the occurrence
    // list starts empty and is filled by the loop below.
    Designation d{++m_nextDesignation, text, {}};
    const Id status = m_random.percent(90) ? 1 : 2 + m_random.below(2);
    // SuchBezeichnung is left to the build, which removes the blanks.
    m_designation.row(d.id, steel, text, OptionalText{}, kind, priority, status);
    std::vector<Id> used;
    // The first occurrence is always the steel's own country, and the later ones are redrawn until
    // unused. The loop can only finish if countryCount is no larger than the number of countries
    // randomCountry can return.
    for (int c = 0; c < countryCount; ++c) {
        Id country = c == 0 ? ownCountry : randomCountry();
        while (std::find(used.begin(), used.end(), country) != used.end()) {
            country = randomCountry();
        }
        used.push_back(country);
        const Id occurrence = ++m_nextOccurrence;
        // IndexSort takes the occurrence id itself, so occurrences sort in the order they were
        // created; the three flags use -1 for set and 0 for not set, as the other flag columns do.
        m_occurrence.row(occurrence, d.id, country, occurrence, m_random.percent(10) ? -1 : 0,
                         m_random.percent(10) ? -1 : 0, m_random.percent(5) ? -1 : 0);
        d.occurrences.push_back(occurrence);
        // Only the trade name (kind "F") gets no standard-variant link; W and K occurrences each
        // get one random variant.
        if (kind[0] != 'F') {
            m_listedIn.row(occurrence, randomVariant());
        }
    }
    if (m_random.percent(10)) {
        // Footnote ids fall in 1..footnoteCount, the ids VocabularyWriter::writeTextTables writes
        // to tabFussnote, assuming below(n) yields 0..n-1 as its use as an index implies.
        m_footnote.row(d.id, 1 + m_random.below(footnoteCount));
    }
    return d;
}

void SteelWriter::write(Id steel) {
    const Id country = randomCountry();
    m_steel.row(steel, country,
                m_groups[static_cast<std::size_t>(m_random.below(static_cast<Id>(m_groups.size())))]);

    // The material number splits steel - 1 into blocks of 10000: steel 12345 gives 12344, so block
    // 1 + 1 = 2 and remainder 2344, which makes "2.2344"; steel 1 gives "1." followed by 0 padded
    // to four places.
    const std::string number = std::to_string(1 + (steel - 1) / 10000) + "." + padded((steel - 1) % 10000, 4);
    const Designation w = designation(steel, number, "W", 1, 3, country);
    static constexpr std::array<const char*, 4> prefixes{"X", "", "G", "GX"};
    std::vector<Designation> symbols;
    for (int k = 0; k < 3; ++k) {
        const AlloySpec& a = alloys[static_cast<std::size_t>(m_random.below(alloys.size()))];
        // The trailing "-" plus the steel number keeps each symbol unique across steels even when
        // prefix, numbers and alloy repeat.
        std::string symbol =
            std::string(prefixes[static_cast<std::size_t>(m_random.below(prefixes.size()))]) +
            std::to_string(2 + m_random.below(100)) + a.symbol + std::to_string(1 + m_random.below(30)) +
            "-" + std::to_string(steel);
        if (k == 2) {
            symbol += " +QT"; // a blank inside: the search form drops it
        }
        // The symbols get priorities 2, 3 and 4 after the material number's 1, and each occurs in
        // two countries.
        symbols.push_back(designation(steel, symbol, "K", 2 + k, 2, country));
    }
    // The trade name has priority 5, one occurrence in the steel's own country and, as kind "F",
    // no variant link.
    const Designation f = designation(steel, "Sample Nova " + std::to_string(steel), "F", 5, 1, country);
    // steel % supplierCount runs from 0 to supplierCount - 1, so the supplier id always falls
    // within 1..supplierCount.
    m_supplier.row(f.id, 1 + (steel % supplierCount));
    if (m_random.percent(30)) {
        m_supplier.row(f.id, 1 + ((steel * 7 + 3) % supplierCount));
    }
    if (m_random.percent(10)) {
        m_supplier.row(symbols[0].id, 1 + ((steel * 13) % supplierCount));
    }

    const Texts info = texts("Verwendung: Bauteile", "Utilisation : pièces", "Use: components", steel);
    // Info title 5 is always written and title 6 only sometimes, so every steel has at least one
    // info row.
    m_info.row(steel, 5, info.d, info.f, info.e);
    if (m_random.percent(50)) {
        const Texts more =
            texts("Hinweis zur Verarbeitung", "Remarque sur la mise en œuvre", "Note on processing", steel);
        m_info.row(steel, 6, more.d, more.f, more.e);
    }

    // Steels form blocks of steelsPerComparisonGroup, and the display number is the material
    // number of the block's first steel: with blocks of 10, steel 25 is in group 3, whose first
    // steel is 21, shown as "1.0020".
    const Id group = 1 + (steel - 1) / steelsPerComparisonGroup;
    const Id first = (group - 1) * steelsPerComparisonGroup + 1;
    m_comparison.row(steel, "WS" + padded(group, 6),
                     std::to_string(1 + (first - 1) / 10000) + "." + padded((first - 1) % 10000, 4));

    // The material number and the first symbol share one composition, and the other two symbols
    // share a second one; the trade name has none.
    composition({w.id, symbols[0].id});
    composition({symbols[1].id, symbols[2].id});
    for (Id kind = 1; kind <= 3; ++kind) {
        // One matrix is written for each of the property kinds 1 to 3, each linked through the
        // material number.
        propertyMatrix(steel, kind, w, country);
    }
}

void SteelWriter::composition(const std::vector<Id>& designations) {
    const Id id = ++m_nextComposition;
    // Abmass is null half the time; otherwise it is a multiple of 10 mm from 10 up to 250.
    m_composition.row(id, m_random.percent(50)
                              ? OptionalText{}
                              : OptionalText("<= " + std::to_string(10 * (1 + m_random.below(25))) + " mm"));
    for (const Id d : designations) {
        m_hasComposition.row(d, id);
    }
    const auto value = [&](const char* element, OptionalReal low, OptionalReal high) {
        const Id valueId = ++m_nextValue;
        // Each value row leaves Sonstiges null and NurSuchen 0, sets KannWert on a small share of
        // rows, and leaves Rest 0; the Fe row below is the only one with Rest set.
        m_value.row(valueId, id, element, low, high, OptionalText{}, 0, m_random.percent(3) ? -1 : 0, 0);
        if (m_random.percent(5)) {
            // 3 * (1 + below(n)) yields 3, 6, 9 and so on, the gapped ids
            // writeCompositionVocabulary gives tabAnalyseFussnote.
            m_valueFootnote.row(valueId, 3 * (1 + m_random.below(compositionFootnoteCount)));
        }
    };
    const double carbon = m_random.between(0.02, 1.2);
    // C, Si, Mn, P and S are always present; Si, P and S get only an upper bound.
    value("C", carbon, carbon + 0.08);
    value("Si", OptionalReal{}, m_random.between(0.3, 1.0));
    value("Mn", m_random.between(0.3, 1.0), m_random.between(1.0, 2.0));
    value("P", OptionalReal{}, 0.025 + 0.01 * static_cast<double>(m_random.below(3)));
    value("S", OptionalReal{}, 0.015 + 0.01 * static_cast<double>(m_random.below(3)));
    std::vector<std::size_t> chosen;
    // Between two and four distinct alloys are picked; the loop ends only if alloys holds at least
    // that many entries.
    const auto count = static_cast<std::size_t>(2 + m_random.below(3));
    while (chosen.size() < count) {
        const auto pick = static_cast<std::size_t>(m_random.below(alloys.size()));
        if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end()) {
            chosen.push_back(pick);
        }
    }
    for (const std::size_t pick : chosen) {
        const AlloySpec& a = alloys[pick];
        const double low = m_random.between(a.low, a.high);
        value(a.symbol, low, low + m_random.between(0.1, 2.0));
    }
    const Id rest = ++m_nextValue;
    // The closing Fe row has no bounds and marks the remainder with Rest -1.
    m_value.row(rest, id, "Fe", OptionalReal{}, OptionalReal{}, OptionalText{}, 0, 0, -1);
}

void SteelWriter::propertyMatrix(Id steel, Id kind, const Designation& materialNumber, Id country) {
    const Id matrix = ++m_nextMatrix;
    // The link uses the first occurrence of the material number, which is in the steel's own
    // country, and puts its text in both the Bezeichnung and Werkstoffnummer columns.
    m_matrixLink.row(steel, country, randomVariant(), matrix, materialNumber.occurrences.front(),
                     materialNumber.text, materialNumber.text);
    // One XML document each for German, French and English, built side by side and stored together
    // in the matrix row.
    std::array<std::string, 3> xml{"<Eigenschaften>", "<Eigenschaften>", "<Eigenschaften>"};
    const std::array<const char*, 3> propertyWord{"Eigenschaft", "Propriété", "Property"};
    for (int v = 0; v < 4; ++v) {
        const Id value = ++m_nextPropertyValue;
        // kind + 5 * k picks properties with (p - 1) % 5 == kind - 1, the ids
        // writePropertyVocabulary files under that kind: for kind 2 and k = 3 this gives 17, and
        // (17 - 1) % 5 = 1.
        const Id property = kind + 5 * m_random.below(propertyCount / 5);
        const auto condition = [&]() {
            // Each condition is null a fifth of the time, otherwise a vocabulary id from 1 to
            // vocabularySize.
            return m_random.percent(20) ? OptionalId{} : OptionalId(1 + m_random.below(vocabularySize));
        };
        // A search id is the vocabulary id plus base, matching the SID of 200 + i that
        // writePropertyVocabulary stores; duration uses 300 below to match tabDauer's SID_Dauer.
        const auto sid = [](const OptionalId& id, Id base) {
            return id ? OptionalId(base + *id) : OptionalId{};
        };
        const OptionalId state = condition();
        const OptionalId form = condition();
        const OptionalId specimen = condition();
        const OptionalId classification = condition();
        // Only kind 3 gets duration and cooling conditions.
        const OptionalId duration = kind == 3 ? condition() : OptionalId{};
        const OptionalId cooling = kind == 3 ? condition() : OptionalId{};
        const double low = static_cast<double>(200 + 10 * m_random.below(80));
        const OptionalReal high = m_random.percent(60) ? OptionalReal(low + 150.0) : OptionalReal{};
        // The four values cover thicknesses 16, 32, 48 and 64; the first has an open lower bound,
        // and each later one starts at half its upper bound.
        const double thickness = static_cast<double>(16 * (1 + v));
        const OptionalReal lowThickness = v == 0 ? OptionalReal{} : OptionalReal(thickness / 2);
        const double temperature =
            m_random.percent(70) ? 20.0 : static_cast<double>(100 * (1 + m_random.below(6)));
        // The last twelve values fill Eigenschaft_min/max, Abmasse_min/max, Temp_min, five nulls
        // for Temp_max through Dauer_max, then Such_Temp_min set to the temperature and
        // Such_Temp_max left null.
        m_propertyValue.row(value, matrix, property, 100 + property, state, sid(state, 200), form,
                            sid(form, 200), specimen, sid(specimen, 200), classification,
                            sid(classification, 200), duration,
                            duration ? OptionalId(300 + *duration) : OptionalId{}, cooling, sid(cooling, 200),
                            low, high, lowThickness, thickness, temperature, OptionalReal{}, OptionalReal{},
                            OptionalReal{}, OptionalReal{}, OptionalReal{}, temperature, OptionalReal{});
        if (m_random.percent(2)) {
            m_remark.row(value, 1 + m_random.below(remarkCount));
        }
        // The values as the search compares them: the search ids and bounds of the value row, each
        // attribute written also when empty, so that a condition on an open bound reads it as open.
        const auto text = [](const OptionalId& id) {
            return id ? std::to_string(*id) : std::string();
        };
        const auto number = [](const OptionalReal& bound) {
            return bound ? decimal(*bound) : std::string();
        };
        // These attribute names are the symbols writeSearchMask enters without "@" (SE, SZ, SF,
        // SP, SK, SA, SD, STn, STx), and STx stays empty because Such_Temp_max is null.
        const std::string search = " SE=\"" + std::to_string(100 + property) + "\" SZ=\"" +
                                   text(sid(state, 200)) + "\" SF=\"" + text(sid(form, 200)) + "\" SP=\"" +
                                   text(sid(specimen, 200)) + "\" SK=\"" + text(sid(classification, 200)) +
                                   "\" SA=\"" + text(sid(cooling, 200)) + "\" SD=\"" +
                                   text(duration ? OptionalId(300 + *duration) : OptionalId{}) + "\" STn=\"" +
                                   decimal(temperature) + "\" STx=\"\"";
        for (std::size_t language = 0; language < xml.size(); ++language) {
            // The first value carries FZ="1)", the mark the footnote block appended after the loop
            // defines.
            xml[language] += "<Wert E=\"" + std::to_string(property) + "\" NE=\"" + propertyWord[language] +
                             " " + std::to_string(property) + "\" ZTn=\"\" ZTx=\"\" An=\"" +
                             number(lowThickness) + "\" Ax=\"" + decimal(thickness) + "\" n=\"" +
                             decimal(low) + "\" x=\"" + number(high) + "\" U=\"MPa\" Tn=\"" +
                             decimal(temperature) + "\" Tx=\"\" Dn=\"\" Dx=\"\"" +
                             (v == 0 ? " FZ=\"1)\"" : "") + search + "/>";
        }
    }
    const std::array<const char*, 3> footnoteText{"Längsproben", "Éprouvettes longitudinales",
                                                  "Longitudinal specimens"};
    for (std::size_t language = 0; language < xml.size(); ++language) {
        xml[language] += std::string("<Fussnoten><Fussnote FZ=\"1)\" B=\"") + footnoteText[language] +
                         "\"/></Fussnoten></Eigenschaften>";
    }
    // The matrix row stores the kind as its Id_Eigenschaftskennung, next to the three documents.
    m_matrix.row(matrix, kind, xml[0], xml[1], xml[2]);
}

} // namespace generator
