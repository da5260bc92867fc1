// The writers in folders shared with other users and programs: nothing another user, another program or
// an unusual file system puts in their way makes them wait for long, write without order, or replace
// what is not theirs; where a write cannot be done, the outcome says why.

#include "platform/AtomicFile.h"
#include "platform/LockFile.h"
#include "platform/Profile.h"
#include "test_support/ChildProcess.h"
#include "test_support/Files.h"
#include "test_support/NoTmpfile.h"
#include "test_support/OtherUser.h"
#include "test_support/TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::WriteRefusal;

namespace {

namespace fs = std::filesystem;

constexpr gid_t kSharedGroup = 4200;
// Two users who share a group but each make files with a group of their own, and keep them from others.
const test_support::OtherUser kFirst{4201, 4201, {kSharedGroup}, 027};
const test_support::OtherUser kSecond{4202, 4202, {kSharedGroup}, 027};

/// A call that may not wait seconds: run as `user` in a child that an alarm ends after `seconds`.
bool runAs(const test_support::OtherUser& user, const std::function<bool()>& body, unsigned seconds = 5) {
    test_support::ChildProcess child([&] {
        ::alarm(seconds);
        return test_support::becomeUser(user) && body();
    });
    return child.succeeded();
}

/// Whether a child can be made to see a file system that refuses locks.
bool locksCanBeRefused() {
    test_support::ChildProcess probe([] { return test_support::refuseLocks(); });
    return probe.succeeded();
}

std::vector<std::string> sortedNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder the users' group shares, without the set-group-id bit: new files take their maker's group.
        fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directory(folder);
        if (otherUsers) {
            ASSERT_EQ(::chown(folder.c_str(), 0, kSharedGroup), 0);
            ASSERT_EQ(::chmod(folder.c_str(), 0770), 0);
        }
    }

    /// The INI of both users: the first user's, in the shared group, which may read and write it.
    void makeSharedIni(const std::string& content) const {
        test_support::writeBytes(ini, content);
        if (otherUsers) {
            ASSERT_EQ(::chown(ini.c_str(), kFirst.uid, kSharedGroup), 0);
            ASSERT_EQ(::chmod(ini.c_str(), 0660), 0);
        }
    }

    // Only root can act as other users: elsewhere the tests that need them skip.
    const bool otherUsers = test_support::canBecomeOtherUsers();
    test_support::TempFolder temp;
    fs::path folder = temp.path() / "shared";
    fs::path ini = folder / "velmo2007.ini";
    fs::path lockName = folder / ".velmo2007.ini.gk2007lock";
};

} // namespace

TEST_F(SharedFolder, TwoUsersWithARestrictiveUmaskKeepEachOthersKeysAndTheFilesGroup) {
    if (!otherUsers) {
        GTEST_SKIP() << "only root can act as other users here";
    }
    makeSharedIni("[Global]\nLanguage=0\n");
    constexpr int kKeys = 150;
    // A write refused because the other user held the lock too long is tried again, as a user would.
    const auto writer = [&](const std::string& section) {
        return [&, section] {
            for (int i = 0; i < kKeys; ++i) {
                platform::WriteOutcome outcome;
                for (int attempt = 0; attempt < 20; ++attempt) {
                    outcome = platform::writeProfileString(section, "Key" + std::to_string(i),
                                                           std::to_string(i), ini);
                    if (outcome.refusal != WriteRefusal::LockHeld) {
                        break;
                    }
                    usleep(50'000);
                }
                if (!outcome) {
                    return false;
                }
            }
            return true;
        };
    };
    test_support::ChildProcess first([&] { return test_support::becomeUser(kFirst) && writer("First")(); });
    test_support::ChildProcess second(
        [&] { return test_support::becomeUser(kSecond) && writer("Second")(); });
    EXPECT_TRUE(first.succeeded()) << "a write of the first user was refused";
    EXPECT_TRUE(second.succeeded()) << "a write of the second user was refused";
    int lost = 0;
    for (const char* section : {"First", "Second"}) {
        for (int i = 0; i < kKeys; ++i) {
            lost +=
                platform::readProfileString(section, "Key" + std::to_string(i), "", ini) == std::to_string(i)
                    ? 0
                    : 1;
        }
    }
    EXPECT_EQ(lost, 0);
    struct stat info {};
    ASSERT_EQ(::stat(ini.c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, kSharedGroup) << "the file keeps the group that shares it";
    EXPECT_EQ(info.st_mode & 07777, 0660U);
    EXPECT_EQ(sortedNames(folder), std::vector<std::string>{"velmo2007.ini"});
}

TEST_F(SharedFolder, WhatStandsAtTheLockFilesNameNeitherBlocksNorTurnsTheLockOff) {
    if (!otherUsers) {
        GTEST_SKIP() << "only root can act as other users here";
    }
    const std::string original = "[Global]\nLanguage=2\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        WriteRefusal refusal;
    };
    const fs::path elsewhere = folder / "elsewhere";
    const Case cases[] = {
        {"a FIFO of another user", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         WriteRefusal::NotAFile},
        {"a symbolic link", [&](const fs::path& at) { fs::create_symlink(elsewhere, at); },
         WriteRefusal::NotAFile},
        {"a dangling symbolic link", [&](const fs::path& at) { fs::create_symlink(folder / "none", at); },
         WriteRefusal::NotAFile},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, WriteRefusal::NotAFile},
        {"another user's lock file that others cannot open",
         [](const fs::path& at) {
             test_support::writeBytes(at, "");
             ASSERT_EQ(::chmod(at.c_str(), 0600), 0);
         },
         WriteRefusal::Denied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeSharedIni(original);
        test_support::writeBytes(elsewhere, "another file");
        c.plant(lockName);
        ASSERT_EQ(::lchown(lockName.c_str(), kFirst.uid, kFirst.group), 0);
        // The second user starts (reads the file) and saves a setting, each within the alarm's time.
        EXPECT_TRUE(runAs(kSecond, [&] {
            const bool read = platform::readProfileString("Global", "Language", "", ini) == "2";
            const auto outcome = platform::writeProfileString("Global", "Language", "1", ini);
            return read && outcome.refusal == c.refusal && outcome.obstacle == lockName &&
                   (c.refusal != WriteRefusal::Denied || outcome.error == EACCES);
        })) << "blocked, or the write was not refused as expected, naming the lock file and the error";
        EXPECT_EQ(test_support::readBytes(ini), original);
        EXPECT_EQ(test_support::readBytes(elsewhere), "another file");
        struct stat planted {};
        EXPECT_EQ(::lstat(lockName.c_str(), &planted), 0) << "what stood there is left alone";
        fs::remove_all(lockName);
    }
}

TEST_F(SharedFolder, AFifoAtATemporaryFilesNameIsLeftAloneAndBlocksNoWrite) {
    if (!otherUsers) {
        GTEST_SKIP() << "only root can act as other users here";
    }
    const fs::path file = folder / "saved.anl";
    ASSERT_TRUE(platform::AtomicFile::write(file, "old"));
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    // The name a killed writer's temporary file had, without files that have no name.
    std::string temporary;
    for (int attempt = 0; attempt < 20 && temporary.empty(); ++attempt) {
        test_support::ChildProcess writer([&] {
            return test_support::refuseTmpfile() &&
                   platform::AtomicFile::write(file, std::string(std::size_t{64} << 20, 'w'));
        });
        for (int wait = 0; wait < 10000 && temporary.empty(); ++wait) {
            for (const auto& name : sortedNames(folder)) {
                if (name != "saved.anl") {
                    temporary = name;
                }
            }
            usleep(100);
        }
        writer.kill();
        if (!temporary.empty() && !fs::exists(folder / temporary)) {
            temporary.clear();
        }
    }
    ASSERT_FALSE(temporary.empty()) << "no writer could be caught with its temporary file";
    fs::remove(folder / temporary);
    ASSERT_EQ(::mkfifo((folder / temporary).c_str(), 0644), 0);
    ASSERT_EQ(::chown((folder / temporary).c_str(), kFirst.uid, kFirst.group), 0);
    EXPECT_TRUE(runAs(kSecond, [&] { return static_cast<bool>(platform::AtomicFile::write(file, "new")); }))
        << "the write blocked or failed";
    EXPECT_EQ(test_support::readBytes(file), "new");
    EXPECT_TRUE(fs::is_fifo(folder / temporary)) << "another user's FIFO is not the writer's to remove";
}

TEST_F(SharedFolder, ACopyStoppedWhileItHoldsTheLockNeitherHoldsUpOthersNorLosesTheirKeys) {
    if (!otherUsers) {
        GTEST_SKIP() << "only root can act as other users here";
    }
    makeSharedIni("[Global]\nLanguage=2\n");
    // Another copy, stopped (SIGSTOP) while it changes the file; when it goes on it saves its own key.
    test_support::ChildProcess stopped([&] {
        {
            auto lock = platform::LockFile::take(lockName, platform::LockFile::Mode::Exclusive,
                                                 platform::LockFile::Create::Yes, std::chrono::seconds(5));
            if (!lock) {
                return false;
            }
            ::raise(SIGSTOP);
            if (!lock->removeFile()) {
                return false;
            }
        }
        return static_cast<bool>(platform::writeProfileString("Global", "Stopped", "1", ini));
    });
    siginfo_t state{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(stopped.pid()), &state, WSTOPPED | WNOWAIT), 0);
    ASSERT_EQ(state.si_code, CLD_STOPPED);
    // A start reads, a click saves five settings: none of it waits seconds, and each save is refused
    // rather than made without the lock, which would lose what the stopped copy saves when it goes on.
    EXPECT_TRUE(runAs(
        kSecond,
        [&] {
            bool refused = platform::readProfileString("Global", "Language", "", ini) == "2";
            for (const char* key :
                 {"Mine", "MaterialId", "DesignationId", "DesignationType", "Designation"}) {
                refused =
                    platform::writeProfileString("Global", key, "1", ini).refusal == WriteRefusal::LockHeld &&
                    refused;
            }
            return refused;
        },
        3));
    ::kill(stopped.pid(), SIGCONT);
    EXPECT_TRUE(stopped.succeeded());
    EXPECT_TRUE(runAs(kSecond, [&] {
        return static_cast<bool>(platform::writeProfileString("Global", "Mine", "1", ini));
    }));
    EXPECT_EQ(test_support::readBytes(ini), "[Global]\nLanguage=2\nStopped=1\nMine=1\n");
}

TEST_F(SharedFolder, WhereTheFileSystemRefusesLocksFilesAreStillWrittenWhole) {
    if (!locksCanBeRefused()) {
        GTEST_SKIP() << "locks cannot be refused here";
    }
    makeSharedIni("[Global]\nLanguage=0\n");
    const fs::path saved = folder / "saved.anl";
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "with files that have no name" : "with named temporary files");
        test_support::ChildProcess writer([&] {
            if (!test_support::refuseLocks() || (!unnamed && !test_support::refuseTmpfile())) {
                return false;
            }
            return platform::AtomicFile::write(saved, "analysis") &&
                   platform::writeProfileString("Global", "Language", "1", ini) &&
                   platform::writeProfileString("Global", "Type", "3", ini) &&
                   platform::deleteProfileKey("Global", "Language", ini);
        });
        EXPECT_TRUE(writer.succeeded());
        EXPECT_EQ(test_support::readBytes(saved), "analysis");
        EXPECT_EQ(test_support::readBytes(ini), "[Global]\nType=3\n");
        EXPECT_EQ(sortedNames(folder), (std::vector<std::string>{"saved.anl", "velmo2007.ini"}));
        makeSharedIni("[Global]\nLanguage=0\n");
    }
}

TEST_F(SharedFolder, ADanglingSymbolicLinkIsKeptAndNothingIsWrittenThroughIt) {
    // A link to the INI of a share that is not mounted yet: its mount point may exist, empty, or not.
    fs::create_directory(folder / "mnt");
    struct Case {
        const char* what;
        fs::path target;
    };
    const Case cases[] = {
        {"a target in an empty mount point", folder / "mnt" / "central.ini"},
        {"a target in a missing folder", folder / "share" / "central.ini"},
        {"a relative target", "mnt/central.ini"},
        {"a link to a dangling link", "link2"},
    };
    fs::create_symlink("mnt/central.ini", folder / "link2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path link = folder / "velmo2007.ini";
        fs::create_symlink(c.target, link);
        EXPECT_EQ(platform::writeProfileString("AppStart", "Count", "1", link).refusal,
                  WriteRefusal::DanglingLink);
        EXPECT_EQ(platform::AtomicFile::write(link, "[AppStart]\nCount=1\n").refusal,
                  WriteRefusal::DanglingLink);
        ASSERT_TRUE(fs::is_symlink(link)) << "the link is kept";
        EXPECT_EQ(fs::read_symlink(link), c.target);
        EXPECT_FALSE(fs::exists(folder / "mnt" / "central.ini"));
        EXPECT_FALSE(fs::exists(folder / "share"));
        EXPECT_EQ(sortedNames(folder), (std::vector<std::string>{"link2", "mnt", "velmo2007.ini"}));
        fs::remove(link);
    }
}

TEST_F(SharedFolder, AFileMountedOnItsOwnIsWrittenInPlace) {
    // As in a container: the INI is mounted over a file of the folder, so it cannot be renamed over.
    const fs::path outside = temp.path() / "host.ini";
    test_support::writeBytes(outside, "[Global]\nLanguage=0\n");
    test_support::writeBytes(ini, "");
    const auto mounted = [&] {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(outside.c_str(), ini.c_str(), nullptr, MS_BIND, nullptr) == 0;
    };
    if (test_support::ChildProcess probe(mounted); !probe.succeeded()) {
        GTEST_SKIP() << "a file cannot be mounted here";
    }
    test_support::ChildProcess writer([&] {
        return mounted() && platform::writeProfileString("Global", "Language", "1", ini) &&
               platform::writeProfileString("Global", "Type", std::string(5000, '3'), ini) &&
               platform::writeProfileString("Global", "Type", "3", ini) &&
               platform::readProfileString("Global", "Language", "", ini) == "1" &&
               sortedNames(folder) == std::vector<std::string>{"velmo2007.ini"};
    });
    EXPECT_TRUE(writer.succeeded()) << "the mounted file was not written, or a file was left beside it";
    EXPECT_EQ(test_support::readBytes(outside), "[Global]\nLanguage=1\nType=3\n");
    EXPECT_EQ(test_support::readBytes(ini), "");
}

TEST_F(SharedFolder, AFifoAtTheFilesOwnNameIsNeitherWaitedForNorReplaced) {
    if (!otherUsers) {
        GTEST_SKIP() << "only root can act as other users here";
    }
    ASSERT_EQ(::mkfifo(ini.c_str(), 0666), 0);
    EXPECT_TRUE(runAs(kSecond, [&] {
        return platform::readProfileString("Global", "Language", "none", ini) == "none" &&
               platform::writeProfileString("Global", "Language", "1", ini).refusal ==
                   WriteRefusal::NotAFile &&
               platform::AtomicFile::write(ini, "[Global]\n").refusal == WriteRefusal::NotAFile;
    })) << "blocked, or the FIFO was taken for a file";
    EXPECT_TRUE(fs::is_fifo(ini));
    EXPECT_EQ(sortedNames(folder), std::vector<std::string>{"velmo2007.ini"});
}

TEST_F(SharedFolder, AFileMountedOnItsOwnOnAFullDiskIsLeftWholeAndTheWriteSaysTheDiskIsFull) {
    // The INI lies on a small file system of its own, full, and is mounted over the folder's file; it
    // ends just short of a block, so that a longer content needs a block that is not there.
    const fs::path small = temp.path() / "small";
    const fs::path host = small / "host.ini";
    fs::create_directory(small);
    test_support::writeBytes(ini, "");
    std::string original = "[Global]\nFiller=";
    const std::string last = "\nImportant=keep me\n";
    original += std::string(4090 - original.size() - last.size(), 'f') + last;
    const auto mounted = [&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return false;
        }
        test_support::writeBytes(host, original);
        // Fill what is left of the file system.
        const int filler = ::open((small / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::string block(4096, 'x');
        while (filler >= 0 && ::write(filler, block.data(), block.size()) > 0) {
        }
        if (filler >= 0) {
            ::close(filler);
        }
        return ::mount(host.c_str(), ini.c_str(), nullptr, MS_BIND, nullptr) == 0;
    };
    if (test_support::ChildProcess probe(mounted); !probe.succeeded()) {
        GTEST_SKIP() << "a file system cannot be mounted here";
    }
    test_support::ChildProcess writer([&] {
        if (!mounted()) {
            return false;
        }
        const auto outcome = platform::writeProfileString("Global", "Language", "1", ini);
        const bool refused = !outcome && outcome.error == ENOSPC;
        const bool whole = test_support::readBytes(ini) == original;
        const bool clean = sortedNames(folder) == std::vector<std::string>{"velmo2007.ini"};
        if (!refused || !whole || !clean) {
            std::fprintf(stderr, "refusal %d, error %d, file whole %d, nothing beside it %d\n",
                         static_cast<int>(outcome.refusal), outcome.error, whole, clean);
            return false;
        }
        return true;
    });
    EXPECT_TRUE(writer.succeeded()) << "the write was not refused as a full disk, or the file was cut";
}
