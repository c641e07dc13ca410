/*
 * Tests the file functions on what merely bears a file's name: a pipe, a folder, links, and names
 * with nothing behind them. Each test sets these up in a Sandbox of its own. The stamps are asked
 * for by path and by open file, since the two part once another file takes the name.
 */
#include "engine/base/Files.h"

#include "tests/rig/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

using namespace engine;

// A pipe opened for reading waits for a writer; a test that hangs here has found the fault.
TEST(Files, ReadOnlyARegularFileAndWaitForNothingElse) {
    Sandbox sandbox;
    const std::string file = sandbox.documents() + "/plain.csv";
    const std::string pipe = sandbox.documents() + "/pipe.csv";
    const std::string folder = sandbox.documents() + "/folder.csv";
    Sandbox::writeFile(file, "Model\r\n");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(Files::createDirectory(folder));

    EXPECT_TRUE(Files::openForReading(file));
    EXPECT_EQ(Files::read(file), "Model\r\n");
    // Linux lets a folder be opened for reading too, so a successful open alone does not prove a
    // regular file.
    for (const std::string& other : {pipe, folder, sandbox.documents() + "/missing.csv"}) {
        EXPECT_FALSE(Files::openForReading(other)) << other;
        EXPECT_FALSE(Files::read(other)) << other;
    }
}

TEST(Files, AStampTellsAFileThatTookTheNameFromTheOneThatWasOpened) {
    Sandbox sandbox;
    const std::string path = sandbox.documents() + "/a.csv";
    const std::string other = sandbox.documents() + "/b.csv";
    Sandbox::writeFile(path, "same size");
    Sandbox::writeFile(other, "same size");
    const auto time = std::filesystem::last_write_time(path);
    // With equal size and time, the stamps must differ by something else, such as the inode.
    std::filesystem::last_write_time(other, time);

    const OpenFile opened = Files::openForReading(path);
    const FileStamp before = Files::stampOf(path);
    EXPECT_EQ(Files::stampOf(opened.get()), before);
    EXPECT_EQ(Files::stampOf(path), before);

    std::filesystem::rename(other, path);
    EXPECT_NE(Files::stampOf(path), before);
    // The open file keeps its inode without its name. The rest is not compared, as the rename
    // changes the old file's link count and change time.
    EXPECT_EQ(Files::stampOf(opened.get()).inode, before.inode);
    EXPECT_EQ(Files::stampOf(sandbox.documents() + "/gone.csv"), FileStamp{});
}

// A name that a save would replace: a link of it is the link's own, whatever it points to.
TEST(Files, AnythingButAFolderHoldsTheNameALinkToNothingToo) {
    Sandbox sandbox;
    const std::string folder = sandbox.documents() + "/";
    Sandbox::writeFile(folder + "file.csv", "Model\r\n");
    ASSERT_TRUE(Files::createDirectory(folder + "folder.csv"));
    std::filesystem::create_symlink(folder + "gone.csv", folder + "to nothing.csv");
    std::filesystem::create_symlink(folder + "folder.csv", folder + "to a folder.csv");

    // A rename replaces a link itself but cannot put a file in place of a folder. A check that
    // followed links would miss the one to nothing.
    const std::pair<const char*, bool> cases[] = {
        {"file.csv", true},    {"to nothing.csv", true}, {"to a folder.csv", true},
        {"folder.csv", false}, {"gone.csv", false},
    };
    for (const auto& [name, holds] : cases)
        EXPECT_EQ(Files::holdsAFile(folder + name), holds) << name;
}
