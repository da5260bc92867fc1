/*
 * Builds the message shown when the database is not open. It names the main and filter database
 * folders and the local INI file from the given settings. A folder that is not set is replaced by
 * a note in the same language.
 */
#include "MissingDatabase.h"

#include "common/ProgrammSettings.h"

namespace shell {
namespace {

using orvik::common::ProgrammSettings;

// Returns `none` for an empty folder string, else the folder as given.
QString folderOr(const std::string& folder, const QString& none) {
    return folder.empty() ? none : QString::fromStdString(folder);
}

} // namespace

QString MissingDatabaseText(std::int32_t language, const ProgrammSettings& settings) {
    const std::string main = settings.Datenbankpfad();
    const std::string filter = settings.FilterDbPath();
    const QString ini = QString::fromStdString(settings.LocalIniFile().string());
    // Only 0 and 1 have their own text; 2, 3 and any other number get English.
    switch (language) {
    case 0:
        // One arg call fills %1, %2 and %3 in order: the main folder, the filter folder and the
        // INI path.
        return QStringLiteral("Die Werkstoffdatenbank ist nicht geöffnet.\n\nGesucht: Graukant.MDB in %1 und "
                              "Filter.mdb in %2 (Einstellungen DBPath und FilterDbPath in %3).\n\n"
                              "Möchten Sie den Datenbankpfad jetzt in den Einstellungen festlegen?")
            .arg(folderOr(main, QStringLiteral("(kein Ordner eingestellt)")),
                 folderOr(filter, QStringLiteral("(kein Ordner eingestellt)")), ini);
    case 1:
        return QStringLiteral(
                   "La base de données des aciers n'est pas ouverte.\n\nRecherché : Graukant.MDB dans %1 "
                   "et Filter.mdb dans %2 (paramètres DBPath et FilterDbPath dans %3).\n\n"
                   "Voulez-vous définir le chemin de la base de données dans les paramètres ?")
            .arg(folderOr(main, QStringLiteral("(aucun dossier défini)")),
                 folderOr(filter, QStringLiteral("(aucun dossier défini)")), ini);
    default:
        return QStringLiteral("The materials database is not open.\n\nLooked for: Graukant.MDB in %1 and "
                              "Filter.mdb in %2 (settings DBPath and FilterDbPath in %3).\n\n"
                              "Do you want to set the database folder in the settings now?")
            .arg(folderOr(main, QStringLiteral("(no folder set)")),
                 folderOr(filter, QStringLiteral("(no folder set)")), ini);
    }
}

} // namespace shell
