/*
 * Tests the text service cls_Language against a real text database that LanguageTestDatabase
 * builds from the SQL rows below. Each test makes a fresh database in its own folder and wraps it
 * in a Service that records every user notice. It then looks up texts and control captions, moves
 * or damages the file, or opens the settings editor. The checks cover column fallback for null or
 * blank cells, reporting a missing or unreadable file once and recovering afterwards, rolling back
 * a left-over journal, and which table column each language number names.
 */
#include "common/LanguageDatabase.h"

#include "FakeLanguageForm.h"
#include "LanguageTestDatabase.h"
#include "TextServiceFakeSource.h"
#include "common/cls_Language.h"
#include "test_support/Files.h"
#include "test_support/InterruptedWrite.h"
#include "test_support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace orvik::common::test {
namespace {

// Seed rows chosen for the fallback cases: record 17 fills every language column, record 13 has an
// empty German cell and a blank selfdefine, and record 41 has only German and selfdefine. The
// control ids are mixed case, and the forms in the tests use other cases, so a match shows that
// ids compare without regard to case.
const char* const rows = R"sql(
INSERT INTO tab_text (id_text, german, france, english, selfdefine) VALUES
    (17, 'ja', 'oui', 'yes', NULL),
    (13, '', 'tous', 'all', '  '),
    (41, 'Beenden?', NULL, NULL, 'Schluss?');
INSERT INTO tab_controls (id_form, id_control, german, france, english, selfdefine) VALUES
    ('frmMain', 'frmMain', 'Hauptfenster', 'Fenêtre principale', 'Main window', NULL),
    ('frmMain', 'cmdOk(2)', '&OK', NULL, NULL, 'Los'),
    ('frmMain', 'Toolbar1_ButtonPRINT_ButtonMenueSETUP', 'Einrichten', NULL, 'Set up', NULL);
)sql";

// The system-language lambda reads systemLanguage on every call, and each notice text is appended
// to notices. Both members are declared before language, so they are constructed before the
// service that holds lambdas pointing at them; keep that declaration order.
struct Service {
    explicit Service(const LanguageTestDatabase& db, std::string system = "German")
        : systemLanguage(std::move(system)),
          language(
              std::make_unique<LanguageDatabase>(db.engine()), [this] { return systemLanguage; },
              [this](const platform::UserMessage& m) { notices.push_back(m.text); }) {
        // The folder is set before any lookup, because the path is fixed once the database has
        // been opened.
        language.setDbPath(db.folder());
    }
    std::string systemLanguage;
    std::vector<std::string> notices;
    cls_Language language;
};

// Traces of the fallback on a French system: record 13 in German (0) has an empty German cell, so
// the French system column gives "tous". With the switch on, its blank selfdefine falls back the
// same way. Record 41 in English (2) gives "" even though German holds "Beenden?", because only
// the French system column is tried after the empty English one. Min has no record and gives "".
TEST(LanguageDatabase, LooksUpTextsAndCaptionsBySeek) {
    const LanguageTestDatabase db(rows);
    Service s(db, "French");
    struct Case {
        std::int32_t language;
        bool self;
        TextID id;
        std::string expected;
    };
    const Case cases[] = {
        {0, false, TextID::ja, "ja"},
        {1, false, TextID::ja, "oui"},
        {2, false, TextID::ja, "yes"},
        {0, false, TextID::alle, "tous"},
        {0, true, TextID::alle, "tous"},
        {0, true, TextID::Programm_beenden, "Schluss?"},
        {2, false, TextID::Programm_beenden, ""},
        {0, false, TextID::Min, ""},
    };
    for (const Case& c : cases) {
        s.language.setLanguage(c.language);
        s.language.setUseSelfDefined(c.self);
        EXPECT_EQ(s.language.getTextFromDB(c.id), c.expected)
            << static_cast<int>(c.id) << " in " << c.language;
    }

    s.language.setLanguage(cls_Language::English);
    s.language.setUseSelfDefined(false);
    // "FRMMAIN" and "cmdOK" with index 2 must find the rows stored as 'frmMain' and 'cmdOk(2)'.
    // The PRINT button has no row of its own, so it keeps "print", while its SETUP menu entry does
    // have a row.
    FakeForm form("FRMMAIN", "main");
    auto& ok = form.add<FakeCaption>(ControlKind::CommandButton, "cmdOK", "ok", 2);
    auto& toolbar = form.add<FakeToolbar>(
        "Toolbar1", std::vector<FakeToolbar::Button>{{"PRINT", "print", {{"SETUP", "setup"}}, false}});
    s.language.adjustForm(form);
    EXPECT_EQ(form.caption(), "Main window") << "ids compare without regard to case";
    EXPECT_EQ(ok.text, "") << "English null, French system column null";
    EXPECT_EQ(toolbar.buttons[0].caption, "print");
    EXPECT_EQ(toolbar.buttons[0].menu[0].second, "Set up");
    EXPECT_TRUE(s.notices.empty());
}

// The file is moved away before the service first opens it. Two failing lookups must give one
// notice that names Language.mdb. Once the file is back, the next lookup reads it without another
// notice.
TEST(LanguageDatabase, MissingFileIsReportedOnceAndFoundLater) {
    const LanguageTestDatabase db(rows);
    const std::string moved = db.folder() + "elsewhere.mdb";
    std::filesystem::rename(db.file(), moved);
    Service s(db);
    EXPECT_EQ(s.language.getTextFromDB(TextID::ja), "");
    EXPECT_EQ(s.language.getTextFromDB(TextID::ja), "");
    ASSERT_EQ(s.notices.size(), 1U);
    EXPECT_NE(s.notices[0].find("Language.mdb"), std::string::npos) << s.notices[0];

    std::filesystem::rename(moved, db.file());
    EXPECT_EQ(s.language.getTextFromDB(TextID::ja), "ja");
    EXPECT_EQ(s.notices.size(), 1U);
}

// Each case overwrites the file with damaged bytes. Two lookups must give exactly one notice
// naming the full path. The file must stay byte for byte as written, so opening it must not repair
// or rewrite it.
TEST(LanguageDatabase, DamagedFileIsReportedOnceNamingItAndLeftAsItWas) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    };
    const Case cases[] = {
        {"empty",
         [](const std::string&) {
             return std::string();
         }},
        {"truncated to a few bytes",
         [](const std::string& good) {
             return good.substr(0, 30);
         }},
        {"truncated to its first page",
         [](const std::string& good) {
             return good.substr(0, 4096);
         }},
        {"not SQLite",
         [](const std::string& good) {
             // Passing the length 20 keeps the leading nul bytes that the pointer-only constructor
             // would stop at. The literal's 19 characters plus its terminating nul replace exactly
             // the first 20 bytes.
             return std::string("\0\1\0\0Standard Jet DB", 20) + good.substr(20);
         }},
        {"header of garbage",
         [](const std::string& good) {
             // 100 bytes is the size of an SQLite file header, so the whole header is overwritten
             // while the pages after it are kept.
             return std::string(100, '\x5a') + good.substr(100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LanguageTestDatabase db(rows);
        const std::string bytes = c.damage(test_support::readBytes(db.file()));
        // The temporary stream is closed at the end of this statement, so the damaged bytes are on
        // disk before the Service opens the file.
        std::ofstream(db.file(), std::ios::binary | std::ios::trunc) << bytes;
        Service s(db);
        EXPECT_EQ(s.language.getTextFromDB(TextID::ja), "");
        EXPECT_EQ(s.language.getTextFromDB(TextID::ja), "");
        ASSERT_EQ(s.notices.size(), 1U);
        EXPECT_NE(s.notices[0].find(db.file()), std::string::npos) << s.notices[0];
        EXPECT_EQ(test_support::readBytes(db.file()), bytes);
    }
}

// SQLite finds a hot journal by the database name plus "-journal", so both files are renamed
// together. Reading "ja" with no notice then shows that the interrupted DELETE was rolled back on
// open.
TEST(LanguageDatabase, LeftOverJournalIsRolledBackAndTheTextsRead) {
    const LanguageTestDatabase db(rows);
    {
        // A change caught in the middle, its pages already in the file.
        const std::string copy = db.folder() + "copy.mdb";
        ASSERT_NO_THROW(test_support::copyMidWrite(db.file(), copy, "DELETE FROM tab_text;"));
        std::filesystem::rename(copy, db.file());
        std::filesystem::rename(copy + "-journal", db.file() + "-journal");
    }
    Service s(db);
    EXPECT_EQ(s.language.getTextFromDB(TextID::ja), "ja");
    EXPECT_TRUE(s.notices.empty());
}

TEST(LanguageDatabase, ServiceOfARunReadsTheTextDatabaseInItsFolder) {
    const LanguageTestDatabase db(rows);
    // This constructor gets no system-language or notice callbacks. createRecordsetsImmediately
    // opens the database before the lookup.
    cls_Language language(db.engine());
    language.setDbPath(db.folder());
    language.setLanguage(Language::French);
    language.createRecordsetsImmediately();
    EXPECT_EQ(language.getTextFromDB(TextID::ja), "oui");
}

// Writing the same form twice gives two notices. Afterwards, a form of the same name with other
// captions gets the stored "Neu" and "A" back, so the written rows can be read as texts.
TEST(LanguageDatabase, SetFormToDBAddsNewControlsOnly) {
    const LanguageTestDatabase db(rows);
    Service s(db);
    FakeForm form("frmNew", "Neu");
    form.add<FakeCaption>(ControlKind::Label, "lblA", "A", std::nullopt, 1000);
    s.language.setFormToDB(form);
    s.language.setFormToDB(form);
    ASSERT_EQ(s.notices.size(), 2U);
    EXPECT_EQ(s.notices[1], "frmNew wurde in Language.mdb eingestellt");

    FakeForm again("frmNew", "x");
    auto& label = again.add<FakeCaption>(ControlKind::Label, "lblA", "y");
    s.language.adjustForm(again);
    EXPECT_EQ(again.caption(), "Neu");
    EXPECT_EQ(label.text, "A");
}

TEST(LanguageDatabase, EachLanguageNamesItsColumnOfTheTextTables) {
    const std::pair<std::int32_t, std::string_view> cases[] = {
        {0, "german"}, {1, "france"}, {2, "english"}, {3, "selfdefine"}, {-1, "german"}, {4, "german"}};
    for (const auto& [language, column] : cases) {
        EXPECT_EQ(languageTextColumn(language), column) << language;
    }
    EXPECT_EQ(SelfDefinedTextColumn, "selfdefine");
}

TEST(LanguageDatabase, ColumnValuesReadAsText) {
    // Whole-valued doubles print without a fraction, true reads as "-1", and both a null and an
    // empty Variant give no text.
    const std::pair<platform::Variant, std::optional<std::string>> cases[] = {
        {platform::Variant("Name:"), "Name:"}, {platform::Variant(1200), "1200"},
        {platform::Variant(1200.0), "1200"},   {platform::Variant(-0.25), "-0.25"},
        {platform::Variant(true), "-1"},       {platform::Variant::null(), std::nullopt},
        {platform::Variant(), std::nullopt}};
    // The locale is fixed for the loop so that the decimal separator in "-0.25" is known.
    const test_support::ScopedLocale point(".", "en_GB.UTF-8");
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(textOf(value), text);
    }
}

// Opens the built text database through the workgroup file of a scratch database, using the
// program's user and password. Every row must have non-empty German, French and English texts and
// a null selfdefine, and the row count must be exact.
TEST(LanguageDatabase, BuiltTextDatabaseHasEveryTextInThreeLanguages) {
    platform::db::DBEngine engine;
    const LanguageTestDatabase scratch("");
    engine.setSystemDB(scratch.workgroupFile());
    const auto workspace =
        engine.createWorkspace("Language", std::string(ProgramUser), std::string(ProgramPassword));
    const auto database = workspace->openDatabase(GK_BUILT_LANGUAGE_MDB, false, true);
    const auto texts = database->openRecordset("SELECT * FROM tab_text ORDER BY id_text");
    int count = 0;
    for (; !texts->eof(); texts->moveNext()) {
        ++count;
        for (const char* column : {"german", "france", "english"}) {
            const std::optional<std::string> text = textOf(texts->field(column));
            EXPECT_TRUE(text && !text->empty())
                << column << " of " << textOf(texts->field("id_text")).value_or("?");
        }
        EXPECT_FALSE(textOf(texts->field("selfdefine")).has_value());
    }
    EXPECT_EQ(count, 107);
}

} // namespace
} // namespace orvik::common::test

namespace orvik::common::test {

TEST(LanguageDatabase, TheEditorOfOwnTextsIsNotOpenedWhereTheTextDatabaseCannotBeSaved) {
    // Adds record 143, whose %1 the notice fills with the file path.
    const std::string withMessage = std::string(rows) + R"sql(
INSERT INTO tab_text (id_text, german, france, english, selfdefine) VALUES
    (143, 'Nur lesbar: %1', 'En lecture seule : %1', 'Read-only: %1', NULL);
)sql";
    struct Case {
        const char* name;
        bool folderReadOnly;
        bool fileReadOnly;
    };
    const Case cases[] = {{"a read-only folder", true, false}, {"a read-only file", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LanguageTestDatabase db(withMessage.c_str());
        Service service(db);
        service.language.setLanguage(Language::French);
        int opened = 0;
        // The dialog callback only counts calls, so the test can tell whether the editor would
        // have opened.
        service.language.setSettingsDialog([&opened](cls_Language&) { ++opened; });
        {
            std::optional<test_support::ScopedReadOnlyFolder> readOnly;
            if (c.folderReadOnly) {
                readOnly.emplace(db.folder());
                if (!readOnly->effective()) {
                    // GTEST_SKIP returns from the whole test, so the read-only file case after it
                    // is skipped as well.
                    GTEST_SKIP() << "the folder cannot be made read-only here";
                }
            }
            if (c.fileReadOnly) {
                std::filesystem::permissions(db.file(), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);
            }
            service.language.showSettingsDialog();
            EXPECT_EQ(opened, 0) << "opened for texts that could not be saved";
            ASSERT_EQ(service.notices.size(), 1U);
            // The notice is French because the language was set to French, and %1 is replaced by
            // the database file path.
            EXPECT_EQ(service.notices[0], "En lecture seule : " + db.file());
            EXPECT_EQ(service.language.Language(), static_cast<std::int32_t>(Language::French));
        }
        // The read-only folder is restored when its scope ends above. Adding owner write makes the
        // file writable again in both cases, so the second call must open the editor.
        std::filesystem::permissions(db.file(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        service.language.showSettingsDialog();
        EXPECT_EQ(opened, 1) << "a writable text database opens the editor";
    }
}

} // namespace orvik::common::test
