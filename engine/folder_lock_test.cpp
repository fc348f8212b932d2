// One running copy per data folder, and a clear reason when a folder cannot be used.
#include "engine/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/temp_dir.h"

using engine::FolderLock;
using engine::testing::TempDir;

TEST(FolderLock, OneHolderAtATimeAndTheFolderIsMadeWhenMissing) {
    TempDir tmp;
    // Neither level exists yet, so Take has to create both.
    const std::string folder = (tmp.Path / "a" / "b").string();
    FolderLock first, second;
    ASSERT_EQ(first.Take(folder), FolderLock::Status::Held);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::string why;
    // flock belongs to the open file description, not the process, so a second open in this same
    // test conflicts just as another running copy would.
    EXPECT_EQ(second.Take(folder, &why), FolderLock::Status::InUse);
    EXPECT_EQ(why, "it is in use by another running copy");
    first.Release();
    EXPECT_EQ(second.Take(folder), FolderLock::Status::Held) << "free again once the holder lets go";
}

TEST(FolderLock, AFolderThatCannotHoldFilesIsRefusedWithTheRealReason) {
    TempDir tmp;
    const std::string file = (tmp.Path / "notes.txt").string();
    std::ofstream(file) << "not a folder";
    const std::string readOnly = (tmp.Path / "locked").string();
    std::filesystem::create_directory(readOnly);
    // Read and execute without write: stat still finds a folder, and the refusal comes from Take's
    // access check.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        std::string Folder;
        std::string Reason;
        bool NeedsPermissions = false;  // the superuser may write anywhere
    };
    // The second path runs through a plain file, so stat fails with ENOTDIR rather than ENOENT and
    // Take reports that without trying to create anything.
    const Case cases[] = {
        {file, "it is a file, not a folder"},
        {file + "/data", "Not a directory"},
        {readOnly, "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        if (c.NeedsPermissions && ::geteuid() == 0) continue;
        FolderLock lock;
        std::string why;
        EXPECT_EQ(lock.Take(c.Folder, &why), FolderLock::Status::Unusable);
        EXPECT_EQ(why, c.Reason);
        // A refused Take must leave no descriptor behind.
        EXPECT_FALSE(lock.Held());
    }
}
