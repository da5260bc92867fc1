/*
 * Builds a throwaway program installation for the property tests and saves widget pictures for
 * inspection. Program lays out its folders under a temporary directory, points the user folders
 * there and copies in the workgroup and language files. It then writes the settings and only after
 * that creates the application, opens its connection and binds the language object. The destructor
 * closes the connection and forgets the user folders.
 */
#include "PropertyTestSupport.h"

#include "common/ProgrammSettings.h"
#include "objects/Application.h"
#include "test_support/FixtureDatabases.h"
#include "test_support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace propertytest {

Program::Program(const std::string& materialsScript) {
    const QDir root(m_dir.path());
    root.mkpath(QStringLiteral("program/Daten"));
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("data"));
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    QFile::copy(QStringLiteral(GK_WORKGROUP_FILE), root.filePath(QStringLiteral("program/GK2007.LG")));
    QFile::copy(QStringLiteral(GK_LANGUAGE_MDB), root.filePath(QStringLiteral("program/Daten/Language.mdb")));

    // The sample databases are opened where the build wrote them, read-only and shared, unless the
    // test changes a copy.
    QString materialsFolder = QFileInfo(QStringLiteral(GK_GRAUKANT_MDB)).absolutePath();
    // With a script, the database is copied into data and the script runs on the copy, so the
    // build's shared sample stays unchanged; the settings then point at data instead.
    if (!materialsScript.empty()) {
        materialsFolder = root.filePath(QStringLiteral("data"));
        const QString copy = root.filePath(QStringLiteral("data/Graukant.MDB"));
        QFile::copy(QStringLiteral(GK_GRAUKANT_MDB), copy);
        test_support::runScript(copy.toStdString(), materialsScript);
    }
    const orvik::common::SettingsLocation location(root.filePath(QStringLiteral("program")).toStdString());
    orvik::common::ProgrammSettings settings(location);
    settings.ApplicationPath(root.filePath(QStringLiteral("program")).toStdString());
    settings.Datenbankpfad(materialsFolder.toStdString());
    settings.FilterDbPath(QFileInfo(QStringLiteral(GK_FILTER_MDB)).absolutePath().toStdString());
    settings.InstallTyp(orvik::common::InstallType::ClientMin);
    settings.CurrentLanguage(orvik::common::Language::German);

    // The application is created from the same location the settings were just written to; the
    // language object is first given its class, then follows the current language.
    m_app = orvik::objects::Application::create(location);
    m_app->OpenConnection();
    m_language.setLanguageClass(m_app->LanguageObject());
    m_language.follow(m_app->Language());
}

// The connection is closed only when an application exists; the user folders are forgotten in
// every case.
Program::~Program() {
    if (m_app) {
        m_app->CloseConnection();
    }
    test_support::forgetUserFolders();
}

void savePicture(QWidget& widget, const QString& name) {
    // Merged cells and layouts settle in the event loop.
    QCoreApplication::processEvents();
    widget.grab().save(QDir(QStringLiteral(GK_TEST_OUTPUT_DIR)).filePath(name));
}

} // namespace propertytest
