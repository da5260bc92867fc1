/*
 * Tests how `DataFolder` picks writable places: the program folder when a file can be made in it,
 * otherwise a graukant2007 folder under XDG_DATA_HOME, or under HOME/.local/share when that is
 * unset or empty. It also gives each running copy a print folder of its own under Daten/print with
 * a lock file next to it. `RemoveAbandonedPrintDatabases` deletes the folders of copies whose lock
 * nobody holds. Child processes stand in for other copies; `Channel` pipes let a child report what
 * it made and then keep it, and its lock, alive until the test releases it. Tests that need pid
 * namespaces, a refused O_TMPFILE or root rights to act as other users skip when the machine lacks
 * them.
 */
#include "common/DataFolder.h"

#include "platform/LockFile.h"
#include "test_support/ChildProcess.h"
#include "test_support/NoTmpfile.h"
#include "test_support/OtherUser.h"
#include "test_support/TestEnvironment.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using orvik::common::DataFolder;
using test_support::ScopedEnv;
using test_support::ScopedHome;

namespace {

namespace fs = std::filesystem;

// Expected folders are written with one trailing separator, as `WritableRoot` returns them.
std::string withSeparator(const std::filesystem::path& path) {
    return path.string() + "/";
}

/// A pipe between the test and a child: the child tells a line, and waits until the test lets it go.
class Channel {
public:
    // Two pipes: `m_up` carries lines from child to test, and `m_down` carries the release byte
    // back. They are made before the child process, which uses the same descriptors.
    Channel() {
        if (::pipe(m_up) != 0 || ::pipe(m_down) != 0) {
            throw std::runtime_error("no pipe");
        }
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel() {
        for (const int fd : {m_up[0], m_up[1], m_down[0], m_down[1]}) {
            ::close(fd);
        }
    }
    /// In the child: tells `text`, then waits for the test's word.
    void tellAndWait(const std::string& text) const {
        const std::string line = text + "\n";
        (void)::write(m_up[1], line.data(), line.size());
        // Blocks until `release` writes a byte, so the child, and any lock it holds, stays alive
        // until then.
        char c = 0;
        (void)::read(m_down[0], &c, 1);
    }
    /// In the test: what the child told.
    [[nodiscard]] std::string heard() const {
        std::string text;
        char c = 0;
        // Reads one byte at a time until the newline or a failed read; the returned text has no
        // newline.
        while (::read(m_up[0], &c, 1) == 1 && c != '\n') {
            text += c;
        }
        return text;
    }
    // One byte wakes one `tellAndWait`.
    void release() const { (void)::write(m_down[1], "g", 1); }

private:
    int m_up[2] = {-1, -1};
    int m_down[2] = {-1, -1};
};

/// A running copy elsewhere (another machine or pid namespace): it holds the lock of its print folder.
bool copyElsewhere(const fs::path& print, const std::string& id, const Channel& channel) {
    // Holds an exclusive lock on `<id>.lock` for as long as `lock` lives, which covers the wait
    // below. It reports "no lock" when the lock could not be taken within five seconds. It returns
    // true either way; the test checks the word it hears.
    auto lock = platform::LockFile::take(print / (id + ".lock"), platform::LockFile::Mode::Exclusive,
                                         platform::LockFile::Create::Yes, std::chrono::seconds(5));
    fs::create_directories(print / id);
    std::ofstream(print / id / "print.mdb") << "a copy elsewhere";
    channel.tellAndWait(lock ? "held" : "no lock");
    return true;
}

TEST(DataFolder, ChoosesTheProgramFolderOnlyWhenAFileCanBeCreatedInIt) {
    const ScopedHome temp;
    const ScopedEnv data("XDG_DATA_HOME", (temp.path() / "data").string());
    const auto program = temp.path() / "program";
    std::filesystem::create_directories(program);
    // A plain file where a folder is expected, to show that the fallback is chosen when no file
    // can be made there.
    std::ofstream(temp.path() / "plainfile") << "x";
    const auto fallback = withSeparator(temp.path() / "data" / "graukant2007");

    struct Case {
        const char* name;
        std::string programFolder;
        std::string expected;
    };
    // A trailing separator or none gives the same root; a missing folder, a file and an empty
    // string all fall back to the user folder.
    const Case cases[] = {
        {"writable folder", program.string(), withSeparator(program)},
        {"writable folder with separator", withSeparator(program), withSeparator(program)},
        {"missing folder", (temp.path() / "missing").string(), fallback},
        {"a file, not a folder", (temp.path() / "plainfile").string(), fallback},
        {"no folder at all", "", fallback},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFolder::WritableRoot(c.programFolder), c.expected) << c.name;
    }
    // The fallback exists once chosen, and the probe leaves nothing in the program folder.
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "data" / "graukant2007"));
    // The writability probe must remove whatever it created in the program folder.
    EXPECT_TRUE(std::filesystem::is_empty(program));
}

TEST(DataFolder, UserDataFolderFollowsXdgDataHomeElseHome) {
    const ScopedHome temp;
    const ScopedEnv home("HOME", temp.path().string());
    {
        // An unset and an empty XDG_DATA_HOME both lead to HOME/.local/share.
        const ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(DataFolder::UserDataFolder(), temp.path() / ".local" / "share" / "graukant2007");
    }
    {
        const ScopedEnv data("XDG_DATA_HOME", "");
        EXPECT_EQ(DataFolder::UserDataFolder(), temp.path() / ".local" / "share" / "graukant2007");
    }
    const ScopedEnv data("XDG_DATA_HOME", "/somewhere/else");
    EXPECT_EQ(DataFolder::UserDataFolder(), std::filesystem::path("/somewhere/else/graukant2007"));
}

TEST(DataFolder, WritablePathKeepsTheLayoutAndMakesItsFolders) {
    const ScopedHome temp;
    const ScopedEnv data("XDG_DATA_HOME", (temp.path() / "data").string());
    const auto program = temp.path() / "program";
    std::filesystem::create_directories(program);

    // `WritablePath` keeps the relative layout and creates the parent folders, here Daten.
    EXPECT_EQ(DataFolder::WritablePath(program.string(), "Daten/print.mdb"),
              (program / "Daten" / "print.mdb").string());
    EXPECT_TRUE(std::filesystem::is_directory(program / "Daten"));

    const auto readOnlyProgram = temp.path() / "not-there";
    // A program folder that does not exist sends the path to the user folder, and the folder
    // itself is not created there.
    EXPECT_EQ(DataFolder::WritablePath(readOnlyProgram.string(), "export/analysis.txt"),
              (temp.path() / "data" / "graukant2007" / "export" / "analysis.txt").string());
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "data" / "graukant2007" / "export"));
    EXPECT_FALSE(std::filesystem::exists(readOnlyProgram));
}

} // namespace

TEST(DataFolder, EachRunningCopyHasAPrintFolderOfItsOwnThatAStartKeepsWhileTheCopyRuns) {
    const test_support::TempFolder program;
    const ScopedEnv data("XDG_DATA_HOME", (program.path() / "data").string());
    const std::string folder = withSeparator(program.path());
    const fs::path print = program.path() / "Daten" / "print";

    // Another copy on this machine, named by its host, process id and start time.
    const Channel other;
    // A second copy on this machine: the child makes its own print database, reports the path and
    // stays running until `other.release()`.
    test_support::ChildProcess otherCopy([&] {
        const std::string path = DataFolder::PrintDatabasePath(folder);
        std::ofstream(path) << "other copy";
        other.tellAndWait(path);
        return true;
    });
    const fs::path theirs = other.heard();
    const fs::path mine = DataFolder::PrintDatabasePath(folder);
    EXPECT_NE(mine.parent_path(), theirs.parent_path());
    EXPECT_EQ(theirs.parent_path().parent_path(), print);
    const std::string theirName = theirs.parent_path().filename().string();
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    // The other copy's folder name must begin with this host's name, its process id and an
    // underscore.
    EXPECT_EQ(theirName.rfind(std::string(host) + "_" + std::to_string(otherCopy.pid()) + "_", 0), 0U)
        << theirName;
    std::ofstream(mine) << "this copy's";

    // A copy on another machine whose process id means nothing here, and a gone copy whose id is that
    // of a process that runs here now.
    const Channel elsewhere;
    // A name of the copy naming form with a foreign host; its child really holds the lock, so this
    // copy must be kept although its pid is meaningless here.
    const std::string remoteId = "otherhost_30001_123456_abcd1234";
    test_support::ChildProcess remoteCopy([&] { return copyElsewhere(print, remoteId, elsewhere); });
    // Must be certain the lock is held before the cleanup runs, or the keep check below would
    // prove nothing.
    ASSERT_EQ(elsewhere.heard(), "held");
    // This host with process id 1, an id that is taken on a running system, plus an unheld lock
    // file: the copy has to be judged gone by its lock, not by its pid.
    const std::string goneId = std::string(host) + "_1_42_zzzz9999";
    fs::create_directories(print / goneId);
    std::ofstream(print / goneId / "print.mdb") << "a gone copy's";
    std::ofstream(print / (goneId + ".lock"));
    // A copy's folder with no lock file beside it.
    const std::string cutShortId = "somehost_77_1_cut00000";
    fs::create_directories(print / cutShortId);
    // What is not a copy's: the user's and an earlier edition's database.
    fs::create_directories(print / "notes");
    std::ofstream(print / "readme.lock") << "the user's";
    std::ofstream(program.path() / "Daten" / "print.mdb") << "earlier edition";

    EXPECT_TRUE(DataFolder::RemoveAbandonedPrintDatabases(folder));
    EXPECT_TRUE(fs::exists(theirs)) << "the running copy's print database stays";
    // The start removes this copy's database file but keeps its lock and folder, which remain in
    // use for the whole run.
    EXPECT_FALSE(fs::exists(mine)) << "this copy's own is the start's to remove";
    EXPECT_TRUE(fs::exists(print / (mine.parent_path().filename().string() + ".lock"))) << "its lock stays";
    EXPECT_TRUE(fs::exists(print / remoteId / "print.mdb")) << "a copy elsewhere that holds its lock";
    EXPECT_FALSE(fs::exists(print / goneId)) << "a gone copy's, although its process id is taken";
    EXPECT_FALSE(fs::exists(print / (goneId + ".lock")));
    EXPECT_FALSE(fs::exists(print / cutShortId)) << "a copy's folder without its lock file";
    EXPECT_TRUE(fs::exists(print / "notes"));
    EXPECT_TRUE(fs::exists(print / "readme.lock"));
    EXPECT_FALSE(fs::exists(program.path() / "Daten" / "print.mdb"));

    // Releasing the children ends the other copy and drops the remote lock, so a second cleanup
    // removes both folders.
    other.release();
    EXPECT_TRUE(otherCopy.succeeded());
    elsewhere.release();
    EXPECT_TRUE(remoteCopy.succeeded());
    EXPECT_TRUE(DataFolder::RemoveAbandonedPrintDatabases(folder));
    EXPECT_FALSE(fs::exists(theirs.parent_path())) << "once that copy ended";
    EXPECT_FALSE(fs::exists(print / remoteId)) << "once the copy elsewhere let go of its lock";
    // A second call returns the same path as the first.
    EXPECT_EQ(DataFolder::PrintDatabasePath(folder), mine.string()) << "the same for the whole run";
    EXPECT_TRUE(fs::is_directory(mine.parent_path()));
}

// Two copies that each run as process id 1 of their own pid namespace have the same pid, so their
// folder names must differ in more than host and pid.
TEST(DataFolder, CopiesThatAreTheFirstProcessOfTheirNamespacesHaveFoldersOfTheirOwn) {
    const test_support::TempFolder program;
    const ScopedEnv data("XDG_DATA_HOME", (program.path() / "data").string());
    const std::string folder = withSeparator(program.path());
    std::vector<std::unique_ptr<Channel>> channels;
    std::vector<std::unique_ptr<test_support::ChildProcess>> copies;
    for (int i = 0; i < 2; ++i) {
        channels.push_back(std::make_unique<Channel>());
        const Channel& channel = *channels.back();
        copies.push_back(std::make_unique<test_support::ChildProcess>([&channel, &folder] {
            // Unsharing the pid namespace applies only to the caller's later children, so an inner
            // child is needed to become process id 1.
            if (::unshare(CLONE_NEWPID) != 0) {
                channel.tellAndWait("no namespace");
                return true;
            }
            // The first process of the new namespace: process id 1 there.
            test_support::ChildProcess first([&] {
                const std::string path = DataFolder::PrintDatabasePath(folder);
                std::ofstream(path) << "copy " << ::getpid();
                channel.tellAndWait(::getpid() == 1 ? path : "not the first");
                return true;
            });
            return first.succeeded();
        }));
    }
    const std::string one = channels[0]->heard();
    const std::string two = channels[1]->heard();
    // Releases both children before skipping, so neither is left waiting.
    if (one == "no namespace" || two == "no namespace") {
        for (const auto& channel : channels) {
            channel->release();
        }
        GTEST_SKIP() << "no pid namespace can be made here";
    }
    ASSERT_NE(one, "not the first");
    ASSERT_NE(two, "not the first");
    EXPECT_NE(fs::path(one).parent_path(), fs::path(two).parent_path());
    // While both copies hold their locks, the cleanup keeps both databases.
    EXPECT_TRUE(DataFolder::RemoveAbandonedPrintDatabases(folder));
    EXPECT_TRUE(fs::exists(one));
    EXPECT_TRUE(fs::exists(two));
    for (const auto& channel : channels) {
        channel->release();
    }
    for (const auto& copy : copies) {
        EXPECT_TRUE(copy->succeeded());
    }
    // Once both have ended, their folders are removed.
    EXPECT_TRUE(DataFolder::RemoveAbandonedPrintDatabases(folder));
    EXPECT_FALSE(fs::exists(fs::path(one).parent_path()));
    EXPECT_FALSE(fs::exists(fs::path(two).parent_path()));
}

TEST(DataFolder, TheRootIsChosenByTheFolderThatIsWritten) {
    const ScopedHome temp;
    const ScopedEnv data("XDG_DATA_HOME", (temp.path() / "data").string());
    const auto user = temp.path() / "data" / "graukant2007";
    struct Case {
        const char* name;
        const char* made;     // under the program folder, before
        const char* readOnly; // under the program folder
        bool printInUsersFolder;
        bool exportInUsersFolder;
    };
    // Each case marks which subfolder is read-only and whether the print folder or the export path
    // must then move to the user folder.
    const Case cases[] = {
        {"all writable", "Daten/print", nullptr, false, false},
        {"nothing made yet", "", nullptr, false, false},
        {"Daten read-only", "Daten", "Daten", true, false},
        {"Daten/print read-only", "Daten/print", "Daten/print", true, false},
        {"export read-only", "export", "export", false, true},
    };
    for (const auto& c : cases) {
        const auto program = temp.path() / c.name;
        // For "nothing made yet" the empty path creates only the program folder.
        fs::create_directories(program / c.made);
        std::optional<test_support::ScopedReadOnlyFolder> readOnly;
        if (c.readOnly != nullptr) {
            readOnly.emplace(program / c.readOnly);
            // The case cannot be shown when the permission change had no effect, so the whole test
            // skips.
            if (!readOnly->effective()) {
                GTEST_SKIP() << "folders cannot be made read-only here";
            }
        }
        const fs::path printDatabase = DataFolder::PrintDatabasePath(program.string());
        EXPECT_EQ(printDatabase.parent_path().parent_path(),
                  (c.printInUsersFolder ? user : program) / "Daten" / "print")
            << c.name;
        EXPECT_TRUE(fs::is_directory(printDatabase.parent_path())) << c.name;
        EXPECT_EQ(fs::path(DataFolder::WritablePath(program.string(), "export/analysis.anl")),
                  (c.exportInUsersFolder ? user : program) / "export" / "analysis.anl")
            << c.name;
        // The root stays the program folder in every case, even where print or export fell back.
        EXPECT_EQ(DataFolder::WritableRoot(program.string()), withSeparator(program)) << c.name;
    }
}

TEST(DataFolder, WritabilityProbesLeaveNothingBehindWhenKilled) {
    const bool canRefuse = [] {
        test_support::ChildProcess probe([] { return test_support::refuseTmpfile(); });
        return probe.succeeded();
    }();
    // Without a name the probe uses the default route; with `refuseTmpfile` the probe must make
    // named files, which a kill can leave behind. That round runs only where refusal works.
    for (const bool named : {false, true}) {
        if (named && !canRefuse) {
            continue;
        }
        const test_support::TempFolder program;
        // A file with a probe-like name that the program did not make; it must survive every
        // probe.
        std::ofstream(program.path() / ".gk-write-probe-123") << "not the program's";
        // Kills the looping prober after 300 + (kill × 137) mod 2000 microseconds: 300 for kill 0,
        // 437 for kill 1 and 355 for kill 15. The kills therefore fall at many points between 300
        // and 2299 microseconds.
        for (int kill = 0; kill < 100; ++kill) {
            test_support::ChildProcess prober([&] {
                if (named && !test_support::refuseTmpfile()) {
                    return false;
                }
                for (;;) {
                    (void)DataFolder::IsWritableFolder(program.path());
                }
            });
            usleep(static_cast<useconds_t>(300 + (kill * 137) % 2000));
            prober.kill();
        }
        EXPECT_TRUE(DataFolder::IsWritableFolder(program.path()));
        // After a final probe in a fresh child, only the planted file may remain in the folder.
        test_support::ChildProcess lastProbe([&] {
            return (!named || test_support::refuseTmpfile()) && DataFolder::IsWritableFolder(program.path());
        });
        EXPECT_TRUE(lastProbe.succeeded());
        EXPECT_EQ(test_support::fileNames(program.path()), std::vector<std::string>{".gk-write-probe-123"})
            << (named ? "with named probes" : "with probes without a name");
    }
}

namespace {

/// A program folder whose Daten/print is every user's to write, as the program's installer makes it.
class SharedPrintFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_support::canBecomeOtherUsers()) {
            GTEST_SKIP() << "only root can act as other users here";
        }
        // fs::perms::all gives mode 0777, so other user ids can create their folders and locks
        // there.
        fs::permissions(program.path(), fs::perms::all);
        fs::create_directories(print);
        fs::permissions(print, fs::perms::all);
    }

    // `folder` and `print` are built from `program`, which is declared first and so is built
    // first.
    const test_support::TempFolder program;
    const std::string folder = withSeparator(program.path());
    const fs::path print = program.path() / "Daten" / "print";
};

} // namespace

TEST_F(SharedPrintFolder, AGoneCopyOfAnotherUserWithARestrictiveUmaskHasItsPrintFolderRemoved) {
    const auto asUser = [&](uid_t uid, const std::function<bool()>& body) {
        test_support::ChildProcess child([&] {
            // Each user id gets its own XDG_DATA_HOME.
            const ScopedEnv data("XDG_DATA_HOME", (program.path() / ("data" + std::to_string(uid))).string());
            ::alarm(10);
            // Umask 077 makes the copy's files and folders its owner's alone, which the other
            // user's cleanup has to cope with.
            return test_support::becomeUser({uid, uid, {}, 077}) && body();
        });
        return child.succeeded();
    };
    std::string gone;
    ASSERT_TRUE(asUser(4301, [&] {
        const fs::path database = DataFolder::PrintDatabasePath(folder);
        std::ofstream(database) << "printed";
        std::ofstream(database.string() + "-journal") << "its journal";
        return fs::exists(database);
    }));
    // The only folder under print after that run is the gone copy's.
    for (const auto& entry : fs::directory_iterator(print)) {
        if (entry.is_directory()) {
            gone = entry.path().filename().string();
        }
    }
    ASSERT_FALSE(gone.empty());
    // A different user id runs the cleanup and must still remove the folder and its lock.
    EXPECT_TRUE(asUser(4302, [&] { return DataFolder::RemoveAbandonedPrintDatabases(folder); }))
        << "another user's start could not remove the gone copy's print folder";
    EXPECT_FALSE(fs::exists(print / gone));
    EXPECT_FALSE(fs::exists(print / (gone + ".lock")));
}

TEST(DataFolder, CopiesProbingAFolderAtOnceAreAlwaysToldItIsWritable) {
    const bool canRefuse = [] {
        test_support::ChildProcess probe([] { return test_support::refuseTmpfile(); });
        return probe.succeeded();
    }();
    if (!canRefuse) {
        GTEST_SKIP() << "O_TMPFILE cannot be refused here";
    }
    // As on a FUSE mount, where only files with a name can be made.
    const test_support::TempFolder program;
    // Each of three concurrent probers must be told "writable" on all 3000 probes, even when a
    // probe meets another copy's probe file, and none may leave a file behind.
    const auto prober = [&] {
        if (!test_support::refuseTmpfile()) {
            return false;
        }
        int wrong = 0;
        for (int i = 0; i < 3000; ++i) {
            wrong += DataFolder::IsWritableFolder(program.path()) ? 0 : 1;
        }
        return wrong == 0;
    };
    test_support::ChildProcess first(prober);
    test_support::ChildProcess second(prober);
    test_support::ChildProcess third(prober);
    EXPECT_TRUE(first.succeeded());
    EXPECT_TRUE(second.succeeded());
    EXPECT_TRUE(third.succeeded());
    EXPECT_TRUE(test_support::fileNames(program.path()).empty());
}

TEST_F(SharedPrintFolder, WhatAnotherUserPlantsInThereHoldsUpNoStart) {
    // A FIFO and a link under the names of a copy's lock, and a copy's folder beside each.
    const std::string fifo = "otherhost_30001_123456_fifo1234";
    const std::string link = "otherhost_30002_123456_link1234";
    // A FIFO and a symlink to /dev/zero stand where a copy's lock file would be; each has a copy's
    // folder beside it and belongs to user 4401.
    ASSERT_EQ(::mkfifo((print / (fifo + ".lock")).c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", print / (link + ".lock"));
    for (const auto& name : {fifo, link}) {
        fs::create_directories(print / name);
        ASSERT_EQ(::lchown((print / (name + ".lock")).c_str(), 4401, 4401), 0);
    }
    test_support::ChildProcess start([&] {
        const ScopedEnv data("XDG_DATA_HOME", (program.path() / "data").string());
        ::alarm(5);
        return test_support::becomeUser({4402, 4402, {}, 022}) &&
               !DataFolder::PrintDatabasePath(folder).empty() &&
               DataFolder::RemoveAbandonedPrintDatabases(folder);
    });
    EXPECT_TRUE(start.succeeded()) << "the start was held up, or took what it cannot lock for a gone copy's";
    for (const auto& name : {fifo, link}) {
        EXPECT_TRUE(fs::is_directory(print / name)) << name;
        // `symlink_status` checks the lock entry itself, so the symlink counts even if its target
        // is not followed.
        EXPECT_TRUE(fs::exists(fs::symlink_status(print / (name + ".lock")))) << name;
    }
}
