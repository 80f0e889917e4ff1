/*
 * Runs the example program through the shell and checks its exit status, what it prints and the
 * files it leaves behind. The fixture gives a test its own folder, run() executes one command line
 * there, and the returned Outcome is compared with what is expected. Statuses fall into three
 * groups: 0 for success, 1 for files that cannot be read or written, 2 for wrong arguments.
 * Commands of one test share the folder, so a build has to come before the open that reads its
 * drawing.
 */
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A status of -1 cannot be mistaken for an exit code, because WEXITSTATUS yields 0 to 255.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads bytes unchanged, which matters where a drawing is cut at a byte count. A file that cannot
// be opened gives an empty string.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the old content. The temporary stream closes at the end of the statement, so the bytes
// are on disk before the next run() starts.
void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Counts line ends, so an unterminated last line does not count: "a\nb" gives 1.
int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

/// Runs the example program in a scratch folder of this process.
class Example : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process reuse the name, which works because the destructor removes the folder after each.
    Example() : folder_(fs::temp_directory_path() / ("example-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~Example() override { fs::remove_all(folder_); }

    // The arguments are pasted into a shell command, so the shell splits them at spaces. Both
    // output files are rewritten on each run, and the Outcome therefore holds the text of this run
    // alone.
    Outcome run(const std::string& arguments) {
        // The cd lets the tests use plain relative names, and the && skips the program if the
        // folder cannot be entered. Input from /dev/null means a read ends at once instead of
        // waiting for a terminal.
        const std::string command =
            "cd " + folder_.string() + " && " VANTREL_EXAMPLE_PATH " " + arguments + " >out.txt 2>err.txt </dev/null";
        Outcome result;
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512 until WEXITSTATUS unpacks it.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = contentsOf(folder_ / "out.txt");
        result.err = contentsOf(folder_ / "err.txt");
        return result;
    }

    fs::path folder_;
};

}  // namespace

TEST_F(Example, WrongArgumentsGiveOneLineAndStatusTwo) {
    // Covers no command, an unknown one, a missing or second file, an option without its value,
    // given twice, unknown or belonging to the other command, and a picture that would land on the
    // drawing itself.
    const char* cases[] = {"",
                           "draw x.vdw",
                           "build",
                           "open",
                           "build x.vdw y.vdw",
                           "build x.vdw --picture",
                           "build x.vdw --picture a.svg --picture b.svg",
                           "build x.vdw --no-module",
                           "open x.vdw --colour",
                           "build x.vdw --picture x.vdw"};
    for (const char* arguments : cases) {
        SCOPED_TRACE(arguments);
        const Outcome result = run(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(lines(result.err), 1) << result.err;
        EXPECT_THAT(result.err, testing::StartsWith("vantrel-example: "));
        EXPECT_EQ(result.out, "");
    }
    // Several rejected lines name x.vdw as the file to build, so arguments must be checked in full
    // before anything is written.
    EXPECT_FALSE(fs::exists(folder_ / "x.vdw"));
}

TEST_F(Example, HelpExplainsBothCommands) {
    const Outcome result = run("--help");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, testing::HasSubstr("vantrel-example build FILE [--picture FILE.svg]"));
    EXPECT_THAT(result.out, testing::HasSubstr("vantrel-example open FILE [--picture FILE.svg] [--no-module]"));
    EXPECT_EQ(result.err, "");
}

TEST_F(Example, MissingDamagedAndUnwritableFilesGiveOneLineAndOverwriteNothing) {
    write(folder_ / "garbage.vdw", "not a drawing");
    write(folder_ / "kept.svg", "an older picture");
    write(folder_ / "kept.vdw", "an older drawing");
    // A folder that already has the drawing's name cannot be opened as a file for writing.
    fs::create_directories(folder_ / "folder.vdw");
    // The message is the path that has to be blamed. In the last row that is the picture, not the
    // drawing, and kept.vdw must keep its old bytes although it could be written.
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"open missing.vdw", "missing.vdw"},
        {"open garbage.vdw --picture kept.svg", "garbage.vdw"},
        {"open missing.vdw --no-module", "missing.vdw"},
        {"build nowhere/platform.vdw", "nowhere/platform.vdw"},
        {"build folder.vdw", "folder.vdw"},
        {"build kept.vdw --picture nowhere/platform.svg", "nowhere/platform.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(lines(result.err), 1) << result.err;
        EXPECT_THAT(result.err, testing::HasSubstr(c.message));
        EXPECT_EQ(contentsOf(folder_ / "kept.svg"), "an older picture");
        EXPECT_EQ(contentsOf(folder_ / "kept.vdw"), "an older drawing");
        EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
    }
}

TEST_F(Example, ACutOffDrawingIsDamagedAndNamesItsOffset) {
    ASSERT_EQ(run("build platform.vdw").status, 0);
    const std::string whole = contentsOf(folder_ / "platform.vdw");
    // Half of the real bytes gives a file that starts like a drawing and then stops, unlike
    // garbage.vdw, which is wrong from the start.
    write(folder_ / "cut.vdw", whole.substr(0, whole.size() / 2));
    const Outcome result = run("open cut.vdw");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(lines(result.err), 1) << result.err;
    EXPECT_THAT(result.err, testing::HasSubstr("cut.vdw"));
    EXPECT_THAT(result.err, testing::HasSubstr("offset"));
    EXPECT_EQ(result.out, "");
}

TEST_F(Example, BuildThenOpenGivesTheSameTable) {
    const Outcome built = run("build platform.vdw --picture platform.svg");
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.err, "");
    const Outcome opened = run("open platform.vdw");
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, built.out);

    // Rows worked by hand: a pad 1200 x 1200 x 600 of concrete at 2400 kg/m3; an HEB 300 column
    // (2 * 300 * 19 + 262 * 11 = 14282 mm2) 3500 - 25 long; a base plate 450 x 450 x 25 less four holes of 26.
    EXPECT_THAT(built.out, testing::ContainsRegex("F1 +PAD 1200x1200x600 +600\\.0 +864\\.000 +2073\\.6"));
    // Volumes are in dm3: 14282 mm2 times 3475 mm is 49.630 dm3, and at 7.85 kg per dm3 that is
    // 389.6 kg.
    EXPECT_THAT(built.out, testing::ContainsRegex("C1 +HEB 300 +3475\\.0 +49\\.630 +389\\.6"));
    // 450 x 450 x 25 is 5062500 mm3, and the four holes take about 53093 mm3 away, which leaves
    // 5.009 dm3.
    EXPECT_THAT(built.out, testing::ContainsRegex("BP1 +PL 450x450x25 +450\\.0 +5\\.009 +39\\.3"));
    // Each opening-frame angle (1900 mm2) runs corner to corner once its miters have brought its path there.
    EXPECT_THAT(built.out, testing::ContainsRegex("E1 +L 100x10 +2000\\.0 +3\\.800"));
    EXPECT_THAT(built.out, testing::ContainsRegex("E2 +L 100x10 +1600\\.0 +3\\.040"));

    const std::string svg = contentsOf(folder_ / "platform.svg");
    EXPECT_THAT(svg, testing::StartsWith("<?xml"));
    for (const char* label : {">A</text>", ">B</text>", ">1</text>", ">3</text>"})
        EXPECT_THAT(svg, testing::HasSubstr(label));
}

TEST_F(Example, WithoutTheModuleTheObjectsAreProxiesWithTheirNotice) {
    ASSERT_EQ(run("build platform.vdw").status, 0);
    const Outcome built = run("open platform.vdw");
    const Outcome opened = run("open platform.vdw --no-module --picture bare.svg");
    ASSERT_EQ(opened.status, 0) << opened.err;
    // Every member of the table, the five grid axes and the four assemblies come back as proxies of their classes.
    const int members = lines(built.out) - 2;
    // The table has two lines besides its member rows, hence the 2 taken off. The \S demands some
    // text after the count, which is where the notice stands.
    EXPECT_THAT(opened.out, testing::ContainsRegex("VantrelSteelComponent +" + std::to_string(members) + "  \\S"));
    EXPECT_THAT(opened.out, testing::ContainsRegex("VTLAxisEntity +5  \\S"));
    // The grating floor, the stair, the handrail and the ladder.
    EXPECT_THAT(opened.out, testing::ContainsRegex("ProxyAssemblyComponent +4  \\S"));
    EXPECT_THAT(opened.out, testing::Not(testing::HasSubstr("HEB 300")));
    // A proxy draws nothing.
    EXPECT_EQ(contentsOf(folder_ / "bare.svg").find("<polyline"), std::string::npos);
    // Opening without the module leaves the drawing as it was, so the module reads it again.
    EXPECT_EQ(run("open platform.vdw").out, built.out);
}
