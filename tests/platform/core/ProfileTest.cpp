/*
 * Exercises the profile functions, which read, write and delete keys of an INI file, against real
 * files in a fresh folder for each test. The tests cover how lines are parsed (byte order mark,
 * case, blanks, quotes) and how a rewrite keeps every byte it does not change. They check which
 * names and values are refused because they would not read back as written. They also require that
 * a failed, refused or killed write leaves the old file whole and no extra files behind. The last
 * tests run writers at once in child processes or threads, with the file system's locks allowed or
 * refused, and count the keys lost.
 */
#include "platform/Profile.h"

#include "platform/AtomicFile.h"
#include "platform/LockFile.h"
#include "test_support/ChildProcess.h"
#include "test_support/Files.h"
#include "test_support/NoTmpfile.h"
#include "test_support/TestEnvironment.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using platform::readProfileString;
using platform::writeProfileString;

namespace {

// Sorted, so a listing compares equal whatever order the folder returns its entries in.
std::vector<std::string> sortedNames(const std::filesystem::path& folder) {
    auto names = test_support::fileNames(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::string readText(const std::filesystem::path& file) {
    std::string content;
    EXPECT_TRUE(platform::readWholeFile(file, content));
    return content;
}

// ScopedHome gives each test a fresh folder; the listings checked below show it holds a config
// entry beside the INI file.
class Profile : public ::testing::Test {
protected:
    test_support::ScopedHome folder;
    std::filesystem::path ini = folder.path() / "velmo2007.ini";
};

} // namespace

// The file opens with a UTF-8 byte order mark and a comment, and it uses CRLF endings. Reads must
// ignore case in names, trim blanks around names and values, and drop surrounding quotes while
// keeping the blanks inside them.
TEST_F(Profile, ReadsCaseInsensitiveTrimmedAndUnquoted) {
    test_support::writeBytes(
        ini, "\xEF\xBB\xBF; settings\r\n[Global]\r\n  DBPath =  /data/db  \r\nQuoted=\" a b \"\r\n"
             "Empty=\r\n[ AppStart ]\r\nCount=7\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"global", "dbpath", "/data/db"}, {"GLOBAL", "Quoted", " a b "}, {"Global", "Empty", ""},
        {"appstart", "COUNT", "7"},       {"Global", "Count", "dflt"},   {"Missing", "DBPath", "dflt"},
    };
    // The default passed is "dflt  " yet a miss yields "dflt", so the default is trimmed as well.
    for (const auto& c : cases) {
        EXPECT_EQ(readProfileString(c.section, c.key, "dflt  ", ini), c.expected)
            << c.section << "/" << c.key;
    }
    // A file that does not exist reads as the default.
    EXPECT_EQ(readProfileString("Global", "DBPath", "x", folder.path() / "none.ini"), "x");
}

// Trace: the third write's "global" finds the existing [Global], so TYPE joins it after Language.
// The new [AppStart] is set off by a blank line, and a new file gets LF endings.
TEST_F(Profile, FirstWriteCreatesFileAndSection) {
    ASSERT_TRUE(writeProfileString("Global", "Language", "2", ini));
    ASSERT_TRUE(writeProfileString("AppStart", "Count", "1", ini));
    ASSERT_TRUE(writeProfileString("global", "TYPE", "3", ini));
    EXPECT_EQ(readText(ini), "[Global]\nLanguage=2\nTYPE=3\n\n[AppStart]\nCount=1\n");
}

TEST_F(Profile, RewritingKeepsCommentsOrderAndKeySpelling) {
    test_support::writeBytes(ini,
                             "; comment\r\n[Global]\r\nLanguage=0\r\n\r\n[Material]\r\nMaterialId=5\r\n");
    // "language" updates the existing line, which keeps its spelling "Language" and its CRLF
    // ending. The new DBPath goes at the end of [Global], before the blank line.
    ASSERT_TRUE(writeProfileString("GLOBAL", "language", "1", ini));
    ASSERT_TRUE(writeProfileString("Global", "DBPath", "/srv", ini));
    EXPECT_EQ(readText(ini),
              "; comment\r\n[Global]\r\nLanguage=1\r\nDBPath=/srv\r\n\r\n[Material]\r\nMaterialId=5\r\n");
    ASSERT_TRUE(platform::deleteProfileKey("material", "materialid", ini));
    // Deleting the section takes its header, both keys and the blank line after them, leaving only
    // the comment and [Material].
    ASSERT_TRUE(platform::deleteProfileSection("Global", ini));
    EXPECT_EQ(readText(ini), "; comment\r\n[Material]\r\n");
}

TEST_F(Profile, ValuesHaveNoLengthLimit) {
    // A value of 302 characters must read back unshortened.
    const std::string longPath = "/" + std::string(300, 'p') + "/";
    ASSERT_TRUE(writeProfileString("Global", "DBPath", longPath, ini));
    EXPECT_EQ(readProfileString("Global", "DBPath", "", ini), longPath);
}

// Each case has a value with a line break, or a section or key name that would read back as
// something else. Every write must fail and leave the file byte for byte as it was.
TEST_F(Profile, RefusesWhatWouldNotReadBackAsWritten) {
    const std::string original = "[Global]\nLanguage=0\n";
    test_support::writeBytes(ini, original);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Global", "Language", "1\n[Evil]\nx=1"},
        {"Global", "Language", "1\r2"},
        {"Glo]bal", "Language", "1"},
        {"Global", "a=b", "1"},
        {"Global", "", "1"},
        {"Global", " \t", "1"},
        {"", "Language", "1"},
        {"Glo\nbal", "Language", "1"},
        {"Global", ";Language", "1"}, // would read as a comment
        {"Global", "  ;x", "1"},
        {"Global", "[Global]", "1"}, // would read as a section header and hide the keys below it
        {"Global", " [Other", "1"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(writeProfileString(c.section, c.key, c.value, ini)) << c.section << "/" << c.key;
    }
    EXPECT_EQ(readText(ini), original);
}

// Each name holds '[', ']' or ';' where it cannot be read as a comment, a header or the end of a
// section name, so each must be written and read back exactly as given.
TEST_F(Profile, OddNamesThatReadBackAreWritten) {
    struct Case {
        const char* section;
        const char* key;
    };
    const Case cases[] = {
        {"Global", "a;b"}, {"Global", "x[1]"}, {"[Nested", "k"}, {";Section", "k"}, {"Global", "a]"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(writeProfileString(c.section, c.key, "v", ini)) << c.section << "/" << c.key;
        EXPECT_EQ(readProfileString(c.section, c.key, "missing", ini), "v") << c.section << "/" << c.key;
    }
}

// Unchanged lines keep their bytes and endings. An added line takes the ending most lines use: one
// CRLF against two LF gives LF, and two CRLF against one LF gives CRLF. A last line with no break,
// or one ending in a lone carriage return, has its break completed when a key is added after it.
TEST_F(Profile, RewriteKeepsByteOrderMarkAndEachLineEnding) {
    struct Case {
        const char* name;
        const char* before;
        const char* key;
        const char* after;
    };
    const Case cases[] = {
        {"mark and mixed endings, changed key", "\xEF\xBB\xBF[Global]\r\nA=1\nB=2\n", "A",
         "\xEF\xBB\xBF[Global]\r\nA=9\nB=2\n"},
        {"added key takes the usual ending", "\xEF\xBB\xBF[Global]\r\nA=1\nB=2\n", "C",
         "\xEF\xBB\xBF[Global]\r\nA=1\nB=2\nC=9\n"},
        {"mostly CRLF", "[Global]\r\nA=1\r\nB=2\n", "C", "[Global]\r\nA=1\r\nB=2\nC=9\r\n"},
        {"no final line break, changed", "[Global]\nA=1", "A", "[Global]\nA=9"},
        {"no final line break, added", "[Global]\nA=1", "B", "[Global]\nA=1\nB=9\n"},
        {"final carriage return, changed", "[Global]\nA=1\r", "A", "[Global]\nA=9\r"},
        {"final carriage return, added", "[Global]\nA=1\r", "B", "[Global]\nA=1\r\nB=9\n"},
    };
    for (const auto& c : cases) {
        test_support::writeBytes(ini, c.before);
        ASSERT_TRUE(writeProfileString("Global", c.key, "9", ini)) << c.name;
        EXPECT_EQ(readText(ini), c.after) << c.name;
    }
}

TEST_F(Profile, KeyOnAFinalLineEndingInACarriageReturnKeepsItsValueWhenKeysFollow) {
    // Found by fuzzing: the carriage return was part of the value until a key was added after it.
    test_support::writeBytes(ini, "[Global]\nA=1\r");
    // The lone carriage return ends the line, so the value reads "1" both before and after a key
    // is added below it.
    EXPECT_EQ(readProfileString("Global", "A", "", ini), "1");
    ASSERT_TRUE(writeProfileString("Global", "B", "2", ini));
    EXPECT_EQ(readProfileString("Global", "A", "", ini), "1");
}

TEST_F(Profile, FailedWriteLeavesTheOldFileWhole) {
    // A full disk mid-write, made by a file-size limit below what the new content needs.
    const std::string original = "[Global]\nLanguage=0\n";
    test_support::writeBytes(ini, original);
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error rather than end the
    // test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // 64 bytes cannot hold the new content, which is over 500 bytes with the long DBPath value.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written =
        static_cast<bool>(writeProfileString("Global", "DBPath", std::string(500, 'x'), ini));
    // The limit is restored before any expectation, so a failed check cannot leave it in force for
    // later tests.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(readText(ini), original);
    EXPECT_EQ(test_support::fileNames(folder.path()), (std::vector<std::string>{"config", "velmo2007.ini"}))
        << "temporary file left behind";
}

TEST_F(Profile, GarbageFileReadsAsDefaultsAndKeepsItsBytesOnWrite) {
    // The bytes hold NULs, invalid UTF-8, lone carriage returns and a broken header. None of them
    // forms [Global], so the read gives the default. The write must keep all the original bytes as
    // a prefix and put its key after them.
    std::string garbage = "\x01\xff\xfe\x00[x\n=\n;;;\r\r\n\x80\xc3(\n";
    garbage += std::string("\0\0\0", 3);
    test_support::writeBytes(ini, garbage);
    EXPECT_EQ(readProfileString("Global", "DBPath", "dflt", ini), "dflt");
    ASSERT_TRUE(writeProfileString("Global", "DBPath", "/srv", ini));
    const std::string after = readText(ini);
    EXPECT_EQ(after.substr(0, garbage.size()), garbage);
    EXPECT_EQ(readProfileString("Global", "DBPath", "", ini), "/srv");
}

TEST_F(Profile, UnreadableFileReadsAsDefaultsAndIsNeverReplaced) {
    // A folder where the file should be cannot be read, as root too.
    std::filesystem::create_directory(ini);
    EXPECT_EQ(readProfileString("Global", "DBPath", "dflt", ini), "dflt");
    // The write fails, and the directory is neither replaced nor joined by any other entry.
    EXPECT_FALSE(writeProfileString("Global", "DBPath", "/srv", ini));
    EXPECT_TRUE(std::filesystem::is_directory(ini));
    EXPECT_EQ(test_support::fileNames(folder.path()), (std::vector<std::string>{"config", "velmo2007.ini"}));
}

TEST_F(Profile, WriteIntoAReadOnlyFolderFailsAndKeepsTheFile) {
    test_support::writeBytes(ini, "[Global]\nLanguage=0\n");
    const test_support::ScopedReadOnlyFolder readOnly(folder.path());
    // Where this user can write to every folder, the read-only mode has no effect and the test is
    // skipped.
    if (!readOnly.effective()) {
        GTEST_SKIP() << "every folder is writable to this user";
    }
    // The file itself stays writable, yet the write fails, which shows that a write needs the
    // folder and not only the file.
    EXPECT_FALSE(writeProfileString("Global", "Language", "1", ini));
    EXPECT_EQ(readText(ini), "[Global]\nLanguage=0\n");
}

TEST_F(Profile, WriteIntoAMissingFolderFailsCleanly) {
    // Missing parent folders are not created.
    EXPECT_FALSE(writeProfileString("Global", "Language", "1", folder.path() / "no" / "such.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "no"));
}

TEST_F(Profile, WriteThroughASymbolicLinkReplacesTheTarget) {
    test_support::writeBytes(folder.path() / "real.ini", "[Global]\n");
    std::filesystem::create_symlink(folder.path() / "real.ini", ini);
    // The link itself is kept, and the file it points to receives the new content.
    ASSERT_TRUE(writeProfileString("Global", "Language", "2", ini));
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(readText(folder.path() / "real.ini"), "[Global]\nLanguage=2\n");
}

TEST_F(Profile, RelativePathIsTheWorkingDirectory) {
    ASSERT_TRUE(writeProfileString("Global", "Language", "2", "velmo2007.ini"));
    // Read back through the full path, the value shows that the relative name was resolved against
    // the working directory, the scoped folder here.
    EXPECT_EQ(readProfileString("Global", "Language", "", ini), "2");
}

TEST_F(Profile, TwoProcessesWritingDifferentKeysAtOnceKeepEveryKey) {
    constexpr int kKeys = 500;
    const auto writer = [&](const std::string& section) {
        return [&, section] {
            bool ok = true;
            for (int i = 0; i < kKeys; ++i) {
                // Calling the write before && keeps every write running after one fails.
                ok = writeProfileString(section, "Key" + std::to_string(i), std::to_string(i), ini) && ok;
            }
            return ok;
        };
    };
    test_support::ChildProcess first(writer("First"));
    test_support::ChildProcess second(writer("Second"));
    EXPECT_TRUE(first.succeeded()) << "a write of the first process was refused";
    EXPECT_TRUE(second.succeeded()) << "a write of the second process was refused";
    int lost = 0;
    for (const char* section : {"First", "Second"}) {
        for (int i = 0; i < kKeys; ++i) {
            // Every key of both sections must read back. A process that read the file before the
            // other replaced it, and then wrote its own copy, would lose the other's keys.
            lost +=
                readProfileString(section, "Key" + std::to_string(i), "", ini) == std::to_string(i) ? 0 : 1;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(sortedNames(folder.path()), (std::vector<std::string>{"config", "velmo2007.ini"}))
        << "no lock or temporary file is left";
}

TEST_F(Profile, AFileItsOwnerMadeReadOnlyIsNotWritten) {
    const std::string original = "[Global]\nLanguage=0\n";
    test_support::writeBytes(ini, original);
    // Only read permission is left while the folder stays writable. Writes and deletions must both
    // be refused, and the content and the value must be kept.
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
    EXPECT_FALSE(writeProfileString("Global", "Language", "1", ini));
    EXPECT_FALSE(platform::deleteProfileKey("Global", "Language", ini));
    EXPECT_EQ(readText(ini), original);
    EXPECT_EQ(readProfileString("Global", "Language", "", ini), "0");
}

TEST_F(Profile, AFileWithTheLongestNameTheFolderTakesIsWritten) {
    // 250 characters plus ".ini" make a 254-character name, near the usual 255-byte limit, so no
    // helper file named by adding to it would fit. Both writes must still succeed and yield the
    // full content.
    const auto longest = folder.path() / (std::string(250, 'v') + ".ini");
    ASSERT_TRUE(writeProfileString("Global", "Language", "1", longest));
    ASSERT_TRUE(writeProfileString("Global", "Type", "3", longest));
    EXPECT_EQ(readText(longest), "[Global]\nLanguage=1\nType=3\n");
}

TEST_F(Profile, AKilledWriterLeavesOneWholeFileAndNothingElseOnceTheNextWriteRan) {
    constexpr std::size_t length = 200000;
    ASSERT_TRUE(writeProfileString("Global", "Value", std::string(length, 'a'), ini));
    const bool canRefuse = [] {
        // canRefuse is found in a child process, so this process keeps its own file system
        // behaviour.
        test_support::ChildProcess probe([] { return test_support::refuseTmpfile(); });
        return probe.succeeded();
    }();
    for (int kill = 0; kill < 40; ++kill) {
        // Every second writer goes through named temporary files, as on a file system without O_TMPFILE.
        const bool named = canRefuse && kill % 2 == 1;
        test_support::ChildProcess writer([&] {
            if (named && !test_support::refuseTmpfile()) {
                return false;
            }
            // The writer loops until it is killed, and each write is 200000 copies of one letter,
            // so a torn write would show as a short value or as mixed letters.
            for (int i = 0;; ++i) {
                (void)writeProfileString("Global", "Value",
                                         std::string(length, static_cast<char>('a' + i % 26)), ini);
            }
        });
        // The delay grows by 1.5 ms each round, from 2 ms to about 60 ms, so the kill lands at
        // different stages of a write.
        usleep(static_cast<useconds_t>(2000 + kill * 1500));
        writer.kill();
        const std::string value = readProfileString("Global", "Value", "", ini);
        ASSERT_EQ(value.size(), length) << "kill " << kill;
        EXPECT_EQ(value.find_first_not_of(value.front()), std::string::npos) << "kill " << kill;
        // This write must succeed and, as the listing shows, clear away whatever the killed writer
        // left.
        ASSERT_TRUE(writeProfileString("Global", "Other", std::to_string(kill), ini));
        EXPECT_EQ(sortedNames(folder.path()), (std::vector<std::string>{"config", "velmo2007.ini"}))
            << "kill " << kill << (named ? " of a writer with named temporary files" : "");
    }
}

TEST_F(Profile, AReaderWaitsForAnotherProcessesChangeRatherThanSeeingTheFileMissing) {
    ASSERT_TRUE(writeProfileString("Global", "Language", "2", ini));
    // Another process in the midst of a change, at the instant a file system such as FUSE shows the
    // file missing: it holds the lock of the change beside the file.
    int ready[2];
    // The pipe tells the parent when the file has been moved away, so its read falls inside that
    // window.
    ASSERT_EQ(::pipe(ready), 0);
    const auto away = folder.path() / "velmo2007.ini.away";
    test_support::ChildProcess writer([&] {
        const auto lock = platform::LockFile::take(folder.path() / ".velmo2007.ini.gk2007lock",
                                                   platform::LockFile::Mode::Exclusive,
                                                   platform::LockFile::Create::Yes, std::chrono::seconds(5));
        std::filesystem::rename(ini, away);
        (void)::write(ready[1], "r", 1);
        // The file stays missing for 0.3 s while the child holds the lock beside it.
        usleep(300000);
        std::filesystem::rename(away, ini);
        return lock.has_value();
    });
    char r = 0;
    ASSERT_EQ(::read(ready[0], &r, 1), 1);
    // "2" rather than "missing" shows that the read waited for the lock and found the file
    // restored.
    EXPECT_EQ(readProfileString("Global", "Language", "missing", ini), "2");
    EXPECT_TRUE(writer.succeeded());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(Profile, TwoThreadsWritingDifferentKeysAtOnceKeepEveryKeyAndReadTheirOwn) {
    constexpr int kKeys = 200;
    std::atomic<int> wrong{0};
    const auto writer = [&](const std::string& section) {
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "Key" + std::to_string(i);
            // Unlike the process test, both writers share one process, and each must read back its
            // own key at once.
            if (!writeProfileString(section, key, std::to_string(i), ini) ||
                readProfileString(section, key, "", ini) != std::to_string(i)) {
                ++wrong;
            }
        }
    };
    std::thread first(writer, "First");
    std::thread second(writer, "Second");
    first.join();
    second.join();
    EXPECT_EQ(wrong.load(), 0);
    int lost = 0;
    for (const char* section : {"First", "Second"}) {
        for (int i = 0; i < kKeys; ++i) {
            lost +=
                readProfileString(section, "Key" + std::to_string(i), "", ini) == std::to_string(i) ? 0 : 1;
        }
    }
    EXPECT_EQ(lost, 0);
}

TEST_F(Profile, WhereTheFileSystemRefusesLocksNoWriteOfTwoProcessesIsLostAfterBeingReportedWritten) {
    constexpr int kKeys = 300;
    struct Case {
        const char* name;
        bool (*refuse)();
        bool everyWriteIsTaken; // some lock is still there to order the processes
    };
    const Case cases[] = {
        {"flock refused", test_support::refuseLocks, true},
        {"every kind of lock refused", test_support::refuseAllLocks, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe runs in a child. If locks cannot be refused, GTEST_SKIP ends the whole test,
        // so the remaining case is skipped as well.
        if (test_support::ChildProcess probe([&] { return c.refuse(); }); !probe.succeeded()) {
            GTEST_SKIP() << "locks cannot be refused here";
        }
        // Starting with no file lets the case with every lock refused show that no file is ever
        // made.
        std::filesystem::remove(ini);
        // Each child reports, through a pipe, the keys whose write was reported written.
        int pipes[2][2];
        const auto writer = [&](const std::string& section, int out) {
            return [&, section, out] {
                // The refusal is set up inside each child, so only the children lose their locks.
                if (!c.refuse()) {
                    return false;
                }
                for (int i = 0; i < kKeys; ++i) {
                    const auto outcome = writeProfileString(section, "Key" + std::to_string(i), "v", ini);
                    // Only a refusal for locks is tolerated; any other failure makes the child
                    // report false.
                    if (!outcome && outcome.refusal != platform::WriteRefusal::LocksRefused) {
                        return false;
                    }
                    // 'w' marks a write reported done and 'r' one refused for locks, one mark per
                    // key in key order.
                    const char mark = outcome ? 'w' : 'r';
                    if (::write(out, &mark, 1) != 1) {
                        return false;
                    }
                }
                return true;
            };
        };
        ASSERT_EQ(::pipe(pipes[0]), 0);
        ASSERT_EQ(::pipe(pipes[1]), 0);
        test_support::ChildProcess first(writer("First", pipes[0][1]));
        test_support::ChildProcess second(writer("Second", pipes[1][1]));
        EXPECT_TRUE(first.succeeded()) << "a write was refused for another reason than the locks";
        EXPECT_TRUE(second.succeeded()) << "a write was refused for another reason than the locks";
        int reportedButLost = 0;
        int refused = 0;
        const char* sections[] = {"First", "Second"};
        for (int p = 0; p < 2; ++p) {
            ::close(pipes[p][1]);
            std::string marks(kKeys, '?');
            // The parent's copy of the write end is closed and both children have finished, so one
            // read must return all 300 marks.
            ASSERT_EQ(::read(pipes[p][0], marks.data(), marks.size()), kKeys);
            ::close(pipes[p][0]);
            for (int i = 0; i < kKeys; ++i) {
                const bool there = readProfileString(sections[p], "Key" + std::to_string(i), "", ini) == "v";
                // A key marked written but missing means a write was reported done and later lost
                // to the other process.
                reportedButLost += marks[i] == 'w' && !there ? 1 : 0;
                refused += marks[i] == 'r' ? 1 : 0;
            }
        }
        EXPECT_EQ(reportedButLost, 0) << "writes reported as written were lost";
        // With some lock left, every write is taken. With none, all 600 writes are refused and, as
        // the listing shows, no file is created.
        EXPECT_EQ(refused, c.everyWriteIsTaken ? 0 : 2 * kKeys);
        EXPECT_EQ(sortedNames(folder.path()), c.everyWriteIsTaken
                                                  ? (std::vector<std::string>{"config", "velmo2007.ini"})
                                                  : (std::vector<std::string>{"config"}));
    }
}
