// The steel open in the main window and what the settings keep of it for the next login.
#include "RememberedSteel.h"

#include "common/ProgrammSettings.h"
#include "platform/UserNotifier.h"
#include "test_support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>

namespace {

using orvik::common::ProgrammSettings;
using orvik::common::SettingsLocation;
using shell::contract::ActivatedMaterial;

// Builds a record from the given id and designation, with "9", "DE" and "W" fixed in the other
// fields, so two records differ only in those two values; the field order matches the five
// settings read back in kept().
ActivatedMaterial steel(const char* id, const char* designation) {
    return {QString::fromLatin1(id), QStringLiteral("9"), QStringLiteral("DE"),
            QString::fromLatin1(designation), QStringLiteral("W")};
}

/// What the settings keep, read back as a record.
ActivatedMaterial kept(const SettingsLocation& location) {
    // Opens a fresh ProgrammSettings on the location, so the record comes from what was written,
    // not from anything RememberedSteel holds in memory.
    const ProgrammSettings settings(location);
    return {QString::fromStdString(settings.ID_Stahl()), QString::fromStdString(settings.ID_Bez()),
            QString::fromStdString(settings.IdDesignationCountry()),
            QString::fromStdString(settings.Designation()),
            QString::fromStdString(settings.DesignationType())};
}

// Swallows every message, so the failed write in the last test opens no box that would wait for an
// answer.
class Quiet final : public platform::UserNotifier {
public:
    void show(const platform::UserMessage&) override {}
};

} // namespace

class RememberedSteelTest : public QObject {
    Q_OBJECT

private slots:
    void anOpenedSteelIsKeptForTheNextStartAndANewSearchForgetsIt() {
        QTemporaryDir dir;
        // Points the per-user store into the temporary folder, so the test neither reads nor
        // writes the real user's settings.
        const test_support::ScopedEnv ownStore("XDG_CONFIG_HOME", dir.path().toStdString() + "/config");
        const SettingsLocation location(dir.path().toStdString());
        shell::RememberedSteel remembered(location);
        QVERIFY(!remembered.open().isSteel());
        remembered.opened(steel("815", "1.4301"));
        QCOMPARE(remembered.open(), steel("815", "1.4301"));
        QCOMPARE(kept(location), steel("815", "1.4301"));
        // Forgetting clears both the open steel and the kept settings; both must then equal an
        // empty record.
        remembered.forget();
        QCOMPARE(remembered.open(), ActivatedMaterial{});
        QCOMPARE(kept(location), ActivatedMaterial{});
    }

    void aLoginBringsBackTheKeptSteelOnlyWhenTheUserAskedForIt_data() {
        // activate is the value written with StahlAktivieren; idsAfter is the steel id the
        // settings hold once atLogin has run.
        QTest::addColumn<int>("activate");
        QTest::addColumn<bool>("brought");
        QTest::addColumn<QString>("idsAfter");
        QTest::addRow("asked for") << 1 << true << "815";
        QTest::addRow("not asked for") << 0 << false << "0";
    }
    void aLoginBringsBackTheKeptSteelOnlyWhenTheUserAskedForIt() {
        QFETCH(int, activate);
        QFETCH(bool, brought);
        QFETCH(QString, idsAfter);
        QTemporaryDir dir;
        const test_support::ScopedEnv ownStore("XDG_CONFIG_HOME", dir.path().toStdString() + "/config");
        const SettingsLocation location(dir.path().toStdString());
        ProgrammSettings(location).StahlAktivieren(static_cast<std::int16_t>(activate));
        // A temporary RememberedSteel keeps the steel and is destroyed before `next` is built, so
        // `next` can only know it through the settings.
        shell::RememberedSteel(location).opened(steel("815", "1.4301"));
        // A new window of the next start finds what the last one kept.
        const shell::RememberedSteel next(location);
        const auto atLogin = next.atLogin();
        QCOMPARE(atLogin.has_value(), brought);
        if (atLogin) {
            QCOMPARE(*atLogin, steel("815", "1.4301"));
        }
        // When the steel is not brought back, atLogin leaves "0" in both ids; when it is, the ids
        // stay at 815 and 9.
        QCOMPARE(QString::fromStdString(ProgrammSettings(location).ID_Stahl()), idsAfter);
        QCOMPARE(QString::fromStdString(ProgrammSettings(location).ID_Bez()),
                 brought ? QStringLiteral("9") : idsAfter);
    }

    void theOpenSteelIsTheOneOpenedWhateverTheSettingsCouldKeep() {
        QTemporaryDir dir;
        // Only this subfolder is made read-only, so the temporary folder itself stays writable for
        // the file planted below.
        const auto program = std::filesystem::path(dir.path().toStdString()) / "program";
        std::filesystem::create_directories(program);
        const SettingsLocation location(program);
        shell::RememberedSteel remembered(location);
        remembered.opened(steel("815", "1.4301"));
        // Neither the program folder nor the per-user store takes the next one.
        std::ofstream(dir.path().toStdString() + "/config-is-a-file") << "not a folder";
        const test_support::ScopedEnv brokenStore("XDG_CONFIG_HOME",
                                                  dir.path().toStdString() + "/config-is-a-file");
        const platform::ScopedUserNotifier quiet(std::make_shared<Quiet>());
        const test_support::ScopedReadOnlyFolder readOnly(program);
        // Where the folder's permissions do not take hold, the failing write cannot be produced,
        // so the test is skipped.
        if (!readOnly.effective()) {
            QSKIP("the folder cannot be made read-only here");
        }
        remembered.opened(steel("1", "1.0038"));
        // The second write reached no store, so the settings still hold the first steel.
        QCOMPARE(kept(location).SteelId, QStringLiteral("815"));
        // The in-memory open steel still follows the last call to opened().
        QCOMPARE(remembered.open(), steel("1", "1.0038"));
    }
};

#include "RememberedSteelTest.moc"
#include "TestMain.h"
GK_SHELL_TEST(RememberedSteelTest)
