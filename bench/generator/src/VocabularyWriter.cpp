/*
 * Fills the lookup tables that the generated steel rows refer to, in the fixed order that write()
 * sets. Each write method prepares one insert per table and numbers its rows from 1, and many ids
 * are picked so that they match the ids SteelWriter uses. writeCountriesAndGroups collects the
 * group ids in m_groups, and writeStandards collects the variant ids in m_variants. Draws from
 * m_random depend on the call order, so reordering the calls changes the data.
 */
#include "VocabularyWriter.h"

#include "PreparedInsert.h"

namespace generator {

void VocabularyWriter::write() {
    writeCountriesAndGroups();
    writeStandards();
    // writeSuppliers takes m_groups modulo its size, so it needs writeCountriesAndGroups to have
    // run; with no groups the modulo would divide by zero.
    writeSuppliers();
    writeTextTables();
    writeCompositionVocabulary();
    writePropertyVocabulary();
    writeSearchMask();
}

void VocabularyWriter::writeCountriesAndGroups() {
    PreparedInsert land(m_db, "tabLand", "ID_Land, Landeskuerzel, Land_D, Land_F, Land_E, EuLand, Filter");
    for (const Country& c : countries) {
        const Texts name = texts("Land", "Pays", "Country", c.id);
        // The country code is "L" followed by the padded id, and the two flags use -1 for true and
        // 0 for false.
        land.row(c.id, std::string("L").append(padded(c.id, 2)), name.d, name.f, name.e, c.european ? -1 : 0,
                 c.offered ? -1 : 0);
    }
    PreparedInsert group(
        m_db, "tabStahlgruppe",
        "ID_Stahlgruppe, IntGruppe, ID_Gruppe, Sichtbar, Gruppe_D, Gruppe_F, Gruppe_E, Detail_D, "
        "Detail_F, Detail_E");
    for (int g = 1; g <= mainGroups; ++g) {
        for (int d = 0; d < groupsPerMain; ++d) {
            const Id id = groupId(g, d);
            const Texts name = texts("Stahlgruppe", "Groupe d'aciers", "Steel group", id);
            const Texts detail =
                texts("Beschreibung der Gruppe", "Description du groupe", "Group description", id);
            // IntGruppe and ID_Gruppe both hold the main group, and every group whose id is a
            // multiple of 7 is written with Sichtbar 0.
            group.row(id, g, g, id % 7 == 0 ? 0 : -1, name.d, name.f, name.e, detail.d, detail.f, detail.e);
            m_groups.push_back(id);
        }
    }
    PreparedInsert status(m_db, "tabBezeichnungStatus", "Id_BezeichnungStatus, vor, nach, Status");
    // Status 1 has no decoration, status 2 wraps the designation in parentheses, and status 3
    // appends "*"; SteelWriter::designation picks among these ids.
    status.row(1, OptionalText{}, OptionalText{}, OptionalText{});
    status.row(2, "(", ")", "zurückgezogen");
    status.row(3, OptionalText{}, "*", "vorläufig");
}

void VocabularyWriter::writeStandards() {
    PreparedInsert type(m_db, "tabNormtyp", "ID_Normtyp, ID_Land, Normtyp_D, Normtyp_F, Normtyp_E");
    Id typeId = 0;
    for (const Country& c : countries) {
        // Each country gets two types, the second with "-" texts, so typeId ends at twice the
        // country count, the range normtyp is drawn from.
        for (int t = 0; t < 2; ++t) {
            ++typeId;
            const Texts name = t == 0 ? texts("Norm", "Norme", "Standard", c.id) : Texts{"-", "-", "-"};
            type.row(typeId, c.id, name.d, name.f, name.e);
        }
    }
    PreparedInsert status(m_db, "tabNormStatus",
                          "Id_NormStatus, Sortierung, SufSuffix_D, SufSuffix_F, SufSuffix_E");
    status.row(1, 1, "", "", "");
    status.row(2, 2, "zurückgezogen", "annulée", "withdrawn");
    status.row(3, 3, "Entwurf", "projet", "draft");
    PreparedInsert basis(m_db, "tabNormBasis", "Id_NormBasis, Name, Titel_D, Titel_F, Titel_E");
    PreparedInsert variant(
        m_db, "tabNormVariante",
        "Id_NormVariante, Id_Norm, Id_NormBasis, Id_NormStatus, Id_Normtyp, Prefix, Stand, "
        "Sortierung, Uebereinstimmung, Nachfolgedokument, Vorgaengerdokument, NichtAnzeigen");
    Id variantId = 0;
    for (Id norm = 1; norm <= standardCount; ++norm) {
        const Texts title = texts("Stähle für allgemeine Verwendung, Teil", "Aciers d'usage général, partie",
                                  "Steels for general use, part", norm);
        // Every 50th basis is named "-"; all the others are named "GK " followed by the padded
        // number.
        basis.row(norm, norm % 50 == 0 ? std::string("-") : "GK " + padded(norm, 4), title.d, title.f,
                  title.e);
        const Id normtyp = 1 + m_random.below(typeId);
        // Every fifth standard gets two editions, dated 1995 and 2005; only the earlier one names
        // a successor document.
        const int editions = norm % 5 == 0 ? 2 : 1;
        for (int edition = 0; edition < editions; ++edition) {
            ++variantId;
            const OptionalText successor =
                edition + 1 < editions ? OptionalText("GK " + padded(norm, 4) + ":2010") : OptionalText{};
            // Id_NormBasis equals the standard and Sortierung equals the variant id; the prefix is
            // null for every third standard, every fourth gets an ISO match, and every eleventh is
            // hidden.
            variant.row(variantId, norm, norm, 1 + m_random.below(statusCount), normtyp,
                        norm % 3 == 0 ? OptionalText{} : OptionalText("EN"),
                        std::to_string(1995 + edition * 10), variantId,
                        norm % 4 == 0 ? OptionalText("ISO " + std::to_string(norm)) : OptionalText{},
                        successor, OptionalText{}, norm % 11 == 0 ? -1 : 0);
            // Variant ids follow the editions: standards 1 to 5 give ids 1 to 6, with standard 5
            // owning ids 5 and 6.
            m_variants.push_back(variantId);
        }
    }
}

void VocabularyWriter::writeSuppliers() {
    PreparedInsert firm(m_db, "tabFirma", "ID_Firma, ID_Land, Adresse, Old_FirmaID");
    PreparedInsert address(
        m_db, "tabFirmadresse",
        "ID_Firma, LfdNr, Name1, Name2, Strasse, PLZStrasse, OrtStrasse, Postfach, PLZPostfach, "
        "OrtPostfach, Tel, Fax, EMail, ID_Land");
    PreparedInsert shape(m_db, "tabLieferform", "ID_Lieferform, Lieferform_D, Lieferform_F, Lieferform_E");
    PreparedInsert delivers(m_db, "zuoStahlgruppe_Firma_Lieferform",
                            "ID_Stahlgruppe, ID_Firma, ID_Lieferform");
    // The product shapes are written before the supplier loop, whose delivery rows refer to them.
    for (Id s = 1; s <= productShapeCount; ++s) {
        const Texts name = texts("Lieferform", "Forme de livraison", "Product shape", s);
        shape.row(s, name.d, name.f, name.e);
    }
    for (Id f = 1; f <= supplierCount; ++f) {
        const Id country = countries[static_cast<std::size_t>(m_random.below(countries.size()))].id;
        const std::string name = "Musterfirma " + std::to_string(f) + " (Beispiel)";
        // Adresse joins the name, street and postcode line with CRLF, and Old_FirmaID is derived
        // from the supplier id.
        firm.row(f, country,
                 name + "\r\nHauptstraße " + std::to_string(f) + "\r\n" + padded(f, 5) + " Musterstadt",
                 "F" + padded((f * 37) % 1000, 4));
        // Every fourth supplier gets a second address row, LfdNr 2, with "Werk 2" as Name2.
        for (int branch = 1; branch <= (f % 4 == 0 ? 2 : 1); ++branch) {
            address.row(f, branch, name,
                        branch == 1 ? OptionalText{} : OptionalText("Werk " + std::to_string(branch)),
                        "Hauptstraße " + std::to_string(f), padded(f, 5), "Musterstadt", OptionalText{},
                        OptionalText{}, OptionalText{}, "+00 " + std::to_string(1000 + f), OptionalText{},
                        "info@firma" + std::to_string(f) + ".example", country);
        }
        for (Id k = 0; k < 3; ++k) {
            // Each supplier delivers to three groups picked by (f * 7 + k * 11) modulo the group
            // count, with two shapes each: with 10 shapes, supplier 1 gets shapes 2 and 5.
            const Id group =
                m_groups[static_cast<std::size_t>((f * 7 + k * 11) % static_cast<Id>(m_groups.size()))];
            for (Id s = 0; s < 2; ++s) {
                delivers.row(group, f, 1 + (f + s * 3) % productShapeCount);
            }
        }
    }
}

void VocabularyWriter::writeTextTables() {
    PreparedInsert footnote(m_db, "tabFussnote", "ID_Fussnote, Text_D, Text_F, Text_E");
    // Ids 1..footnoteCount are the range SteelWriter::designation draws its footnotes from.
    for (Id i = 1; i <= footnoteCount; ++i) {
        const Texts t =
            texts("Fußnote zur Bezeichnung", "Note sur la désignation", "Note on the designation", i);
        footnote.row(i, t.d, t.f, t.e);
    }
    PreparedInsert title(m_db, "tabInfotitel", "ID_Infotitel, Titel_D, Titel_F, Titel_E");
    for (Id i = 1; i <= infoTitleCount; ++i) {
        const Texts t = texts("Information", "Information", "Information", i);
        title.row(i, t.d, t.f, t.e);
    }
}

void VocabularyWriter::writeCompositionVocabulary() {
    PreparedInsert element(m_db, "tabElemente", "ID_Element, Anzahl_NK, Sortierung");
    int order = 0;
    for (const ElementSpec& e : elements) {
        // Elements are keyed by their symbol, and their Sortierung follows the order of the
        // elements list, starting at 1.
        element.row(e.symbol, e.decimals, ++order);
    }
    PreparedInsert footnote(m_db, "tabAnalyseFussnote", "Id_Fussnote, Text_D, Text_F, Text_E");
    for (Id i = 1; i <= compositionFootnoteCount; ++i) {
        // The ids are 3, 6, 9 and so on, the same set SteelWriter::composition reaches with 3 * (1
        // + below(n)).
        const Texts t = texts("Fußnote zum Element", "Note sur l'élément", "Note on the element", i * 3);
        footnote.row(i * 3, t.d, t.f, t.e); // ids with gaps, as in real data
    }
}

void VocabularyWriter::writePropertyVocabulary() {
    PreparedInsert kind(
        m_db, "tabEigenschaftskennung",
        "ID_Eigenschaftskennung, Eigenschaftskennung_D, Eigenschaftskennung_F, Eigenschaftskennung_E, "
        "Sortierung_D, Sortierung_F, Sortierung_E");
    const std::array<Texts, 5> kinds{
        {{"Mechanische Eigenschaften", "Propriétés mécaniques", "Mechanical properties"},
         {"Physikalische Eigenschaften", "Propriétés physiques", "Physical properties"},
         {"Wärmebehandlung", "Traitement thermique", "Heat treatment"},
         {"Hinweise", "Remarques", "Notes"},
         {"Schweißen", "Soudage", "Welding"}}};
    for (Id k = 1; k <= 5; ++k) {
        const Texts& t = kinds[static_cast<std::size_t>(k - 1)];
        // Sortierung_D and Sortierung_E follow the id, while Sortierung_F runs from 5 down to 1.
        kind.row(k, t.d, t.f, t.e, k, 6 - k, k);
    }
    PreparedInsert property(
        m_db, "tabEigenschaft",
        "ID_Eigenschaft, ID_Eigenschaftskennung, SID_Eigenschaft, Suchbar, Eigenschaft_D, "
        "Eigenschaft_F, Eigenschaft_E, Einheit, Formelzeichen, Temp_Tendenz, DRM_Tendenz");
    for (Id p = 1; p <= propertyCount; ++p) {
        const Texts t = texts("Eigenschaft", "Propriété", "Property", p);
        // The kind cycles through 1 to 5 and SID_Eigenschaft is 100 + p, the value SteelWriter
        // writes. Every sixth property is not searchable and every fourth has no unit.
        // Temp_Tendenz is null for every third property, otherwise 1 for even ids and -1 for odd
        // ones.
        property.row(p, 1 + (p - 1) % 5, 100 + p, p % 6 == 0 ? 0 : -1, t.d, t.f, t.e,
                     p % 4 == 0 ? OptionalText{} : OptionalText("MPa"),
                     std::string("R").append(std::to_string(p)),
                     p % 3 == 0 ? OptionalId{} : OptionalId(p % 2 == 0 ? 1 : -1), OptionalId{});
    }
    // Describes the five vocabulary tables that share one shape, so a single loop can write them
    // all.
    struct Vocabulary {
        const char* table;
        const char* columns;
        Texts name;
    };
    const std::array<Vocabulary, 5> vocabularies{
        {{"tabZustand",
          "ID_Zustand, SID_Zustand, Zustand_D, Zustand_F, Zustand_E",
          {"Zustand", "État", "Condition"}},
         {"tabAbkuehlung",
          "ID_Abkuehlung, SID_Abkuehlung, Abkuelung_D, Abkuelung_F, Abkuelung_E",
          {"Abkühlung", "Refroidissement", "Cooling"}},
         {"tabForm", "ID_Form, SID_Form, Form_D, Form_F, Form_E", {"Form", "Forme", "Form"}},
         {"tabProbenlage",
          "ID_Probenlage, SID_Probenlage, Probenlage_D, Probenlage_F, Probenlage_E",
          {"Probenlage", "Position", "Specimen position"}},
         {"tabKlassifizierung",
          "ID_Klassifizierung, SID_Klassifizierung, Klassifizierung_D, Klassifizierung_F, Klassifizierung_E",
          {"Klasse", "Classe", "Class"}}}};
    for (const Vocabulary& v : vocabularies) {
        // Every vocabulary adds the same searchable and sorting columns after its own four.
        PreparedInsert insert(m_db, v.table,
                              std::string(v.columns) + ", Suchbar, Sortierung_D, Sortierung_F, Sortierung_E");
        for (Id i = 1; i <= vocabularySize; ++i) {
            const Texts t = texts(v.name.d, v.name.f, v.name.e, i);
            // The SID of 200 + i matches SteelWriter's sid(id, 200), and the last entry is not
            // searchable. Sortierung_F runs in reverse: with vocabularySize 4, entry 1 gets 4.
            insert.row(i, 200 + i, t.d, t.f, t.e, i == vocabularySize ? 0 : -1, i, vocabularySize + 1 - i, i);
        }
    }
    PreparedInsert duration(
        m_db, "tabDauer",
        "ID_Dauer, SID_Dauer, SID_Faktor, Dauer_D, Dauer_F, Dauer_E, Suchbar, Sortierung_D, "
        "Sortierung_F, Sortierung_E");
    for (Id i = 1; i <= vocabularySize; ++i) {
        const Texts t = texts("Dauer", "Durée", "Duration", i);
        // The duration SID of 300 + i matches SteelWriter, and every entry is searchable. Unlike
        // the tables above, here Sortierung_E runs in reverse and Sortierung_F follows i.
        duration.row(i, 300 + i, 10 * i, t.d, t.f, t.e, -1, i, i, vocabularySize + 1 - i);
    }
    PreparedInsert remark(m_db, "tabBemerkung", "ID_Bemerkung, Bemerkung_D, Bemerkung_F, Bemerkung_E");
    for (Id i = 1; i <= remarkCount; ++i) {
        const Texts t = texts("Bemerkung", "Remarque", "Remark", i);
        remark.row(i, t.d, t.f, t.e);
    }
}

void VocabularyWriter::writeSearchMask() {
    // The layout the program's criteria grid expects: its fixed column per field, the editor of
    // each kind numbered on its own, and the attributes of a matrix value that hold the same search
    // ids and bounds as the value row, so that a hit's tables show the values that made it a hit.
    struct Column {
        int column;
        const char* field;
        int width;
        bool combo;
        const char* content;
        // Editors are numbered separately within each kind: the seven combos go from 0 to 6 and
        // the ten text fields from 0 to 9.
        int editor;
        const char* symbol;
        const char* comparison;
    };
    // The grid uses columns 1 to 18 without 4. Most ranges compare min with ">=" and max with
    // "<=", but Such_Temp and ZuTemp reverse this, so their min uses "<=" and their max ">=".
    const std::array<Column, 17> columns{{
        {1, "tabEigenschaftswerte.SId_Eigenschaft", 16, true, "Eigenschaft", 0, "@SE", "="},
        {2, "tabEigenschaftswerte.Eigenschaft_min", 6, false, nullptr, 0, "@n", ">="},
        {3, "tabEigenschaftswerte.Eigenschaft_max", 6, false, nullptr, 1, "@x", "<="},
        {5, "tabEigenschaftswerte.Dauer_min", 0, false, nullptr, 8, "@Dn", ">="},
        {6, "tabEigenschaftswerte.Dauer_max", 0, false, nullptr, 9, "@Dx", "<="},
        {7, "tabEigenschaftswerte.SID_Dauer", 0, true, "Dauer", 1, "@SD", "="},
        {8, "tabEigenschaftswerte.SID_Klassifizierung", 6, true, "Klassifizierung", 2, "@SK", "="},
        {9, "tabEigenschaftswerte.Abmasse_min", 5, false, nullptr, 6, "@An", ">="},
        {10, "tabEigenschaftswerte.Abmasse_max", 5, false, nullptr, 7, "@Ax", "<="},
        {11, "tabEigenschaftswerte.SID_Form", 9, true, "Form", 3, "@SF", "="},
        {12, "tabEigenschaftswerte.SID_Probenlage", 6, true, "Probenlage", 4, "@SP", "="},
        {13, "tabEigenschaftswerte.Such_Temp_min", 5, false, nullptr, 2, "@STn", "<="},
        {14, "tabEigenschaftswerte.Such_Temp_max", 5, false, nullptr, 3, "@STx", ">="},
        {15, "tabEigenschaftswerte.SID_Abkuehlung", 6, true, "Abkuehlung", 5, "@SA", "="},
        {16, "tabEigenschaftswerte.ZuTemp_Min", 5, false, nullptr, 4, "@ZTn", "<="},
        {17, "tabEigenschaftswerte.ZuTemp_Max", 5, false, nullptr, 5, "@ZTx", ">="},
        {18, "tabEigenschaftswerte.SID_Zustand", 9, true, "Zustand", 6, "@SZ", "="},
    }};
    PreparedInsert mask(
        m_db, "tabEigenschaftssuche",
        "Spalte, Feldname, Breite, Ausrichtung, Combo, Comboinhalt, ControlIndex, Negierbar, Symbol, "
        "Vergleich");
    for (const Column& c : columns) {
        // Only combos get Combo -1 and Negierbar -1, and they take alignment 1 where text fields
        // take 7.
        mask.row(c.column, c.field, c.width, c.combo ? 1 : 7, c.combo ? -1 : 0,
                 c.content != nullptr ? OptionalText(c.content) : OptionalText{}, c.editor, c.combo ? -1 : 0,
                 c.symbol, c.comparison);
    }
}

// One steel's rows. Ids are handed out in order, so they follow from the steel count alone.

} // namespace generator
