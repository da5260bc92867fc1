#include "platform/IniDocument.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using platform::IniDocument;

TEST(IniDocument, FindsAValueFromItsIndexAsItsLinesGiveIt) {
    // A parsed document answers from an index of its names; once changed it reads its lines. Both
    // must find the same value for every name, among sections and keys that repeat in other cases
    // and spellings, keys before any section, comments, lines without '=' and names that fold alike
    // only in Unicode (Kelvin sign and k, ß and SS).
    const std::vector<std::string> lines = {
        "[Global]",  "[ global ]",  "[GLOBAL]",  "[Größe]",   "[GRÖSSE]",      "[\u212Aey]",
        "[key]",     "[]",          "[ open",    "DBPath=/a", " dbpath = /b ", "DBPATH=\"/c\"",
        "Key=1",     "\u212Aey=2",  "KEY = '3'", "Größe=4",   "GRÖSSE=5",      "; DBPath=comment",
        "no equals", "=empty name", "Empty=",    "  ",        "[Other]",       "x=y",
    };
    const std::vector<std::string> names = {
        "Global",  "GLOBAL ", "global", "Größe", "grösse", "key",     "KEY",  "\u212Aey", "DBPath",
        " dbpath", "Empty",   "",       "Other", "x",      "Missing", "open", "[open",    "no equals"};
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (auto n = random() % 12; n > 0; --n) {
            text += lines[random() % lines.size()] + (random() % 4 == 0 ? "\r\n" : "\n");
        }
        const IniDocument indexed = IniDocument::parse(text);
        IniDocument read = indexed;
        ASSERT_FALSE(read.removeKey("not in any document", "none")); // changes nothing but drops the index
        ASSERT_EQ(read.text(), indexed.text());
        for (const std::string& section : names) {
            for (const std::string& key : names) {
                EXPECT_EQ(indexed.value(section, key), read.value(section, key))
                    << "[" << section << "] " << key << " in:\n"
                    << text;
            }
        }
    }
}

TEST(IniDocument, AChangedDocumentFindsItsNewValues) {
    IniDocument document = IniDocument::parse("[Global]\nA=1\n[Other]\nB=2\n");
    document.setValue("Global", "C", "3"); // a line inserted before the other section's
    EXPECT_EQ(document.value("GLOBAL", "c"), "3");
    EXPECT_EQ(document.value("Other", "B"), "2");
    document.setValue("New", "D", "4");
    EXPECT_EQ(document.value("new", "d"), "4");

    document = IniDocument::parse("[Global]\nA=1\n[Other]\nB=2\n");
    EXPECT_TRUE(document.removeKey("global", "a"));
    EXPECT_EQ(document.value("Global", "A"), std::nullopt);
    EXPECT_EQ(document.value("Other", "B"), "2");

    document = IniDocument::parse("[Global]\nA=1\n[Other]\nB=2\n");
    EXPECT_TRUE(document.removeSection("Global"));
    EXPECT_EQ(document.value("Global", "A"), std::nullopt);
    EXPECT_EQ(document.value("Other", "B"), "2");
}
