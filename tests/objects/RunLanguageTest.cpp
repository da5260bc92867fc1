// The object model reads the language the program runs in from the application object, not from the
// settings: a program folder installed read-only keeps the language of the installation in its INI
// file, and a per-user store that cannot be written keeps nothing either.

#include "ObjectsTestSupport.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "objects/Connection.h"
#include "objects/List.h"
#include "objects/Material.h"
#include "objects/PropertyBags.h"
#include "objects/StandardListEntry.h"
#include "platform/Profile.h"
#include "platform/UserNotifier.h"
#include "platform/UserSettings.h"
#include "test_support/TestEnvironment.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using orvik::common::Language;
using platform::Variant;

// Drops every message, so nothing reaches the user while the folders are read-only.
class Quiet final : public platform::UserNotifier {
public:
    void show(const platform::UserMessage& /*message*/) override {}
};

// The texts expected for one language, each read through a different part of the object model.
struct Expected {
    Language language;
    const char* steelgroup;  // of 1.0038 (S235JR in Europe)
    const char* country;     // of Germany in the country list
    const char* kind;        // of the first property table of 1.0038
    const char* nonStandard; // the steels of no standard in the standard list
};

// The item text of every country list entry, in list order.
std::vector<std::string> countries(orvik::objects::Application& app) {
    std::vector<std::string> names;
    const auto list = app.List()->Countries();
    for (const auto& entry : *list) {
        names.push_back(entry.item);
    }
    return names;
}

// Checks whether any standard list entry's name starts with prefix. The cases use it for the entry
// of steels of no standard.
bool anyStandardStartsWith(orvik::objects::Application& app, const std::string& prefix) {
    const auto standards = app.List()->Standards();
    return std::any_of(standards->begin(), standards->end(),
                       [&](const auto& entry) { return entry.item->Name.starts_with(prefix); });
}

} // namespace

// Both the program folder and the per-user settings folder are made read-only. Where the platform
// cannot do that the test is skipped, because the settings could then keep the language and the
// check would show nothing.
TEST(RunLanguage, EveryReaderFollowsTheSwitchWhereTheSettingsCannotKeepIt) {
    const objectstest::TestProgram program;
    const auto app = objectstest::connectedApplication();
    const platform::ScopedUserNotifier quiet(std::make_shared<Quiet>());
    const auto store = platform::userSettingsFile("Graukant2007");
    ASSERT_TRUE(store.has_value());
    const test_support::ScopedReadOnlyFolder readOnlyProgram(program.programFolder());
    const test_support::ScopedReadOnlyFolder readOnlyStore(store->parent_path());
    if (!readOnlyProgram.effective() || !readOnlyStore.effective()) {
        GTEST_SKIP() << "the folders cannot be made read-only here";
    }
    const Expected cases[] = {
        {Language::French, "Aciers de construction non alliés", "Allemagne (D)",
         "Caractéristiques mécaniques", "Aciers non normalisés"},
        {Language::English, "Non-alloy structural steels", "Germany (D)", "Mechanical properties",
         "Non standardized steels"},
        {Language::German, "Unlegierte Baustähle", "Deutschland (D)", "Mechanische Eigenschaften",
         "Nicht genormte Stähle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // The switch as the main window makes it: the settings refuse it, the running language takes it.
        app->Language().change(static_cast<std::int32_t>(c.language));
        // The settings still hold German, so every reader below can take the switched language
        // only from the running language.
        ASSERT_EQ(app->Settings().CurrentLanguage(), Language::German) << "nothing kept it";
        EXPECT_EQ(app->LanguageObject()->Language(), static_cast<std::int32_t>(c.language));

        // The steel group, the country list, the standard list and the first property table's type
        // name must all follow the switch.
        const auto steel = app->Material("1", "2", Variant(2));
        ASSERT_NE(steel, nullptr);
        EXPECT_EQ(steel->Steelgroup(), c.steelgroup);
        const auto names = countries(*app);
        EXPECT_NE(std::find(names.begin(), names.end(), c.country), names.end());
        EXPECT_TRUE(anyStandardStartsWith(*app, c.nonStandard));
        const auto bags = steel->PropertyBags();
        ASSERT_TRUE(bags && bags->Count() > 0);
        EXPECT_EQ(bags->Item(Variant(1))->PropertyTypeName, c.kind);
    }
}

// The dialog callback records the language of the texts it is handed. The editor gets another
// language's texts, while the application, its language object and the connection stay in
// UserDefined.
TEST(RunLanguage, TheEditorOfOwnTextsLeavesTheProgramInTheUsersLanguage) {
    const objectstest::TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto own = orvik::common::cls_Language::UserDefined;
    app->Language().change(own);
    std::int32_t shownIn = -1;
    app->LanguageObject()->setSettingsDialog(
        [&](orvik::common::cls_Language& texts) { shownIn = texts.Language(); });
    app->LanguageObject()->showSettingsDialog();
    EXPECT_NE(shownIn, own) << "the editor shows a real language's texts";
    EXPECT_EQ(app->Language().value(), own);
    EXPECT_EQ(app->LanguageObject()->Language(), own);
    EXPECT_EQ(app->Connection()->Language(), own);
    const auto steel = app->Material("1", "2", Variant(2));
    ASSERT_NE(steel, nullptr);
    // The user's own language reads the English columns of the tables, as it always did.
    EXPECT_EQ(steel->Steelgroup(), "Non-alloy structural steels");
}

// change saves French to the settings. Writing English straight into the settings afterwards
// leaves the running language and the connection at French. A second application created on the
// same location starts in English, the value saved last, so the language is read at creation.
TEST(RunLanguage, AChangeIsSavedForTheNextStartAndReadOnceWhenTheProgramStarts) {
    const objectstest::TestProgram program;
    const auto location = orvik::common::SettingsLocation(program.programFolder());
    {
        const auto app = orvik::objects::Application::create(location);
        EXPECT_EQ(app->Language().value(), orvik::common::cls_Language::German);
        app->Language().change(orvik::common::cls_Language::French);
        EXPECT_EQ(app->Settings().CurrentLanguage(), Language::French);
        // A hand edit of the INI file while the program runs changes nothing in it.
        app->Settings().CurrentLanguage(Language::English);
        EXPECT_EQ(app->Language().value(), orvik::common::cls_Language::French);
        EXPECT_EQ(app->Connection()->Language(), orvik::common::cls_Language::French);
    }
    const auto next = orvik::objects::Application::create(location);
    EXPECT_EQ(next->Language().value(), orvik::common::cls_Language::English);
    EXPECT_EQ(next->LanguageObject()->Language(), orvik::common::cls_Language::English);
}

// A French system locale. The saved numbers 7, -1 and 4 name no language, so the program runs in
// French and reports the number through SetAsideLanguage. 3 and 2 run as UserDefined and English
// with nothing set aside. Each case writes Global/Language into a fresh program's INI file before
// connecting.
TEST(RunLanguage, ANumberNoLanguageHasIsSetAsideAndTheProgramRunsInTheSystemsLanguage) {
    const test_support::ScopedLocale french(",", "fr_FR.UTF-8");
    struct Case {
        const char* saved;
        std::int32_t runs;
        std::optional<std::int32_t> setAside;
    };
    const Case cases[] = {
        {"7", orvik::common::cls_Language::French, 7},
        {"-1", orvik::common::cls_Language::French, -1},
        {"4", orvik::common::cls_Language::French, 4},
        {"3", orvik::common::cls_Language::UserDefined, std::nullopt},
        {"2", orvik::common::cls_Language::English, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        const objectstest::TestProgram program;
        ASSERT_TRUE(platform::writeProfileString("Global", "Language", c.saved,
                                                 program.programFolder() / "velmo2007.ini"));
        const auto app = objectstest::connectedApplication();
        int errors = 0;
        // Counts Error events, of which none may fire, neither at start nor on change(7). counted
        // holds the subscription for the loop body.
        const auto counted = app->Error.subscribe([&errors](const auto&) { ++errors; });
        EXPECT_EQ(app->Language().value(), c.runs);
        EXPECT_EQ(app->SetAsideLanguage(), c.setAside);
        EXPECT_EQ(app->LanguageObject()->Language(), c.runs);
        EXPECT_EQ(app->Connection()->Language(), c.runs);
        EXPECT_FALSE(countries(*app).empty());
        // Nor does the running language take such a number later.
        app->Language().change(7);
        EXPECT_EQ(app->Language().value(), c.runs);
        EXPECT_EQ(errors, 0);
    }
}
