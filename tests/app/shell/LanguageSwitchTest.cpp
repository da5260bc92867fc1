// A language switch in the main window's order: the relay told before and after, the lists and the
// open steel read again only over an open connection, the menu marks ending on the running language.
#include "LanguageSwitch.h"

#include "ShellFakes.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "platform/UserNotifier.h"

#include <QTest>
#include <stdexcept>

namespace {

/// The window's steps, written down with the language running at each.
class Steps final : public shell::LanguageSwitch::Window {
public:
    explicit Steps(const orvik::objects::Application& application) : m_application(application) {}
    void markLanguage(int language) override { log << QStringLiteral("mark %1").arg(language); }
    void beforeChange() override { note("before"); }
    void reloadLists() override { note("lists"); }
    void reopenSteel() override { note("steel"); }
    void selfDefinedChanged(bool on) override { log << QStringLiteral("own %1").arg(on); }
    void afterChange() override {
        note("after");
        if (failAfter) {
            throw std::runtime_error("a step failed");
        }
    }
    QStringList log;
    bool failAfter = false;

private:
    void note(const char* step) {
        log << QStringLiteral("%1 %2").arg(QLatin1String(step)).arg(m_application.Language().value());
    }
    const orvik::objects::Application& m_application;
};

class Quiet final : public platform::UserNotifier {
public:
    void show(const platform::UserMessage&) override {}
};

} // namespace

class LanguageSwitchTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowFollowsInItsOrder_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("steps");
        QTest::addRow("the running language again") << true << 0 << QStringList{u"mark 0"_qs};
        QTest::addRow("without a connection")
            << false << 1 << QStringList{u"before 0"_qs, u"after 1"_qs, u"mark 1"_qs};
        QTest::addRow("over an open connection")
            << true << 2
            << QStringList{u"before 0"_qs, u"lists 2"_qs, u"steel 2"_qs, u"after 2"_qs, u"mark 2"_qs};
    }
    void theWindowFollowsInItsOrder() {
        QFETCH(bool, connected);
        QFETCH(int, language);
        QFETCH(QStringList, steps);
        const shelltest::ProgramFolder folder;
        const platform::ScopedUserNotifier quiet(std::make_shared<Quiet>());
        const auto application =
            orvik::objects::Application::create(orvik::common::SettingsLocation(folder.program()));
        if (connected) {
            application->OpenConnection(false);
            QVERIFY(application->LoggedIn());
        }
        Steps window(*application);
        shell::LanguageSwitch(window).change(*application, language);
        QCOMPARE(window.log, steps);
        QCOMPARE(application->Language().value(), language);
    }

    void theMarksEndOnTheRunningLanguageWhenAStepFails() {
        const shelltest::ProgramFolder folder;
        const platform::ScopedUserNotifier quiet(std::make_shared<Quiet>());
        const auto application =
            orvik::objects::Application::create(orvik::common::SettingsLocation(folder.program()));
        Steps window(*application);
        window.failAfter = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, shell::LanguageSwitch(window).change(*application, 1));
        QCOMPARE(window.log.back(), u"mark 1"_qs);
    }

    void theUsersOwnTextsAreSavedAndToldWithoutSwitchingTheLanguage() {
        const shelltest::ProgramFolder folder;
        const platform::ScopedUserNotifier quiet(std::make_shared<Quiet>());
        const auto application =
            orvik::objects::Application::create(orvik::common::SettingsLocation(folder.program()));
        Steps window(*application);
        shell::LanguageSwitch languageSwitch(window);
        for (const bool on : {true, false}) {
            languageSwitch.useSelfDefined(*application, on);
            QCOMPARE(application->LanguageObject()->UseSelfDefined(), on);
            QCOMPARE(orvik::common::ProgrammSettings(orvik::common::SettingsLocation(folder.program()))
                         .SelfDefined(),
                     on);
            QCOMPARE(window.log.back(), QStringLiteral("own %1").arg(on));
        }
        QCOMPARE(window.log.size(), 2);
        QCOMPARE(application->Language().value(), 0);
    }
};

#include "LanguageSwitchTest.moc"
#include "TestMain.h"
GK_SHELL_TEST(LanguageSwitchTest)
