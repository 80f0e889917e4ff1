/*
 * Loads line type definitions from a text file into a drawing database and checks what arrives.
 * The fixture holds one database and one temporary file: a test writes the file, calls
 * loadLineTypeFile with a name pattern, then compares the status and the names that linetypes()
 * reads back from the table. A new database already holds three line types, so a load that adds
 * nothing leaves the count at three. Other tests pass a bare file name, a named pipe and a
 * directory.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbLinetypeTable.h"

namespace {

class TablesLinetypeFiles : public testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. Opening also truncates, which lets one test write several texts in turn.
    void write(const std::string& text) { std::ofstream(file) << text; }
    // Removing a path that does not exist is no error, so tests that never write the file need no
    // special case.
    void TearDown() override { std::filesystem::remove(file); }

    std::vector<std::wstring> linetypes() {
        std::vector<std::wstring> names;
        AcDbObjectPointer<AcDbLinetypeTable> table(database.linetypeTableId());
        AcDbLinetypeTableIterator* iterator = nullptr;
        table->newIterator(iterator);
        for (; !iterator->done(); iterator->step()) {
            AcDbLinetypeTableRecord* record = nullptr;
            iterator->getRecord(record, AcDb::kForRead);
            const ACHAR* name = nullptr;
            record->getName(name);
            // Copies the characters while the record is still open, so no pointer into it is kept
            // past close().
            names.emplace_back(name);
            record->close();
        }
        delete iterator;
        return names;
    }

    AcDbDatabase database;
    // Tests run in parallel processes, so the file name holds the process id.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tables-" + std::to_string(getpid()) + ".lin");
};

// Mixes a comment line, a blank line, both kinds of line ending and a bracketed shape element.
constexpr const char* kFile =
    ";; test patterns\n"
    "*CHAIN,Chain __ . __\n"
    "A,2,-0.5,0,-0.5\n"
    "\n"
    "*Dots,Dots . . .\r\n"
    "A,0,-0.25\r\n"
    "*EDGE,Edge\n"
    "A,1,-1,[\"X\",STANDARD,S=.1],-1\n";

TEST_F(TablesLinetypeFiles, LoadsWhatMatchesInFileOrder) {
    write(kFile);
    ASSERT_EQ(database.loadLineTypeFile(L"c*", file.wstring().c_str()), Acad::eOk);
    ASSERT_EQ(database.loadLineTypeFile(L"D*", file.wstring().c_str()), Acad::eOk);
    EXPECT_EQ(linetypes(), (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Continuous", L"CHAIN", L"Dots"}));
    AcDbObjectPointer<AcDbLinetypeTableRecord> chain(database.linetypeIdByName(L"chain"));
    // The line "A,2,-0.5,0,-0.5" gives four dashes. Gaps are negative but count by their size in
    // the pattern length: 2 + 0.5 + 0 + 0.5 = 3.
    ASSERT_EQ(chain->numDashes(), 4);
    EXPECT_EQ(chain->dashLengthAt(0), 2.0);
    EXPECT_EQ(chain->dashLengthAt(3), -0.5);
    EXPECT_EQ(chain->patternLength(), 3.0);
    const ACHAR* comments = nullptr;
    chain->comments(comments);
    EXPECT_EQ(std::wstring(comments), L"Chain __ . __");
    chain.close();

    // Loading again adds nothing; shape elements are dropped.
    ASSERT_EQ(database.loadLineTypeFile(L"*", file.wstring().c_str()), Acad::eOk);
    EXPECT_EQ(linetypes().size(), 6u);
    AcDbObjectPointer<AcDbLinetypeTableRecord> edge(database.linetypeIdByName(L"EDGE"));
    // The bracketed element is left out, so 1, -1 and -1 remain, with a length of 3.
    EXPECT_EQ(edge->numDashes(), 3);
    EXPECT_EQ(edge->patternLength(), 3.0);
}

TEST_F(TablesLinetypeFiles, BadFilesAddNothing) {
    const struct {
        std::string text;
        const ACHAR* pattern;
        Acad::ErrorStatus status;
    } cases[] = {
        {kFile, L"Q*", Acad::eKeyNotFound},
        {"*CUT,no pattern\n", L"*", Acad::eDamagedFile},
        {"*BAD,letters\nA,1,x\n", L"*", Acad::eDamagedFile},
        {"A,1,-1\n", L"*", Acad::eDamagedFile},
        {"*EMPTY,\nA,\n", L"*", Acad::eDamagedFile},
        {"*bad|name,pipe\nA,1\n", L"*", Acad::eDamagedFile},
    };
    // All cases share one database, so a record left behind by one case would also upset the
    // counts after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        EXPECT_EQ(database.loadLineTypeFile(c.pattern, file.wstring().c_str()), c.status);
        EXPECT_EQ(linetypes().size(), 3u);
    }
    EXPECT_EQ(database.loadLineTypeFile(L"*", L"/nonexistent/none.lin"), Acad::eFileNotFound);
    EXPECT_EQ(database.loadLineTypeFile(nullptr, file.wstring().c_str()), Acad::eInvalidInput);
}

TEST_F(TablesLinetypeFiles, TheHostsOwnFileIsFoundByName) {
    ASSERT_EQ(database.loadLineTypeFile(L"C*", L"acad.lin"), Acad::eOk);
    ASSERT_EQ(database.loadLineTypeFile(L"D*", L"acad.lin"), Acad::eOk);
    EXPECT_FALSE(database.linetypeIdByName(L"CENTER").isNull());
    EXPECT_FALSE(database.linetypeIdByName(L"DASHED").isNull());
    // HIDDEN matches neither C* nor D*, so it must stay out.
    EXPECT_TRUE(database.linetypeIdByName(L"HIDDEN").isNull());
}

}  // namespace

TEST_F(TablesLinetypeFiles, APathThatIsNotARegularFileIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    // Opening a pipe for reading can block until a writer comes, so the load runs on its own
    // thread and the test waits for a limited time.
    auto loading =
        std::async(std::launch::async, [&] { return database.loadLineTypeFile(L"*", file.wstring().c_str()); });
    const bool answered = loading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
        // Lets a reader that waits for a writer go on, so that the test ends.
        const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing fails when nobody is reading, hence the check. The
        // future's destructor joins the thread, so a reader left blocked would hang the test.
        if (writer >= 0) ::close(writer);
    }
    ASSERT_TRUE(answered) << "loading a named pipe waited for a writer";
    EXPECT_EQ(loading.get(), Acad::eFileAccessError);
    EXPECT_EQ(database.loadLineTypeFile(L"*", std::filesystem::temp_directory_path().wstring().c_str()),
              Acad::eFileAccessError);
    EXPECT_EQ(linetypes().size(), 3u);
}
