// vantrel-example: builds a small steel platform, saves it, and opens it again with or without the module.

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Example.h"
#include "host/database/AcDbDatabase.h"
#include "host/runtime/AcRxModule.h"

namespace {

constexpr int kFailed = 1;
constexpr int kWrongArguments = 2;

const char kHelp[] =
    "usage: vantrel-example build FILE [--picture FILE.svg]\n"
    "       vantrel-example open FILE [--picture FILE.svg] [--no-module]\n"
    "\n"
    "build   models a small steel platform (grid, footings, columns on base plates with anchor\n"
    "        bolts, beams coped into girders, a mitered opening frame, a brace with its gusset, a\n"
    "        tapered cantilever, a curved beam, a grating floor, a stair, a guard rail and a\n"
    "        ladder), saves it as FILE and prints its members.\n"
    "open    opens FILE, rebuilds the members' bodies from their data (cuts such as copes and\n"
    "        miters are not kept in the file) and prints the same table.\n"
    "\n"
    "--picture FILE.svg  also draws an isometric view, hidden lines removed, into FILE.svg.\n"
    "--no-module         opens FILE without loading the module: its objects stay proxies, and\n"
    "                    the program lists them with the notice their class left.\n"
    "\n"
    "The table gives each member's mark, section, length (mm), volume (dm3) and weight (kg).\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 wrong arguments.\n";

// The command line after parsing. Without --picture the picture is empty, and only the open
// command can turn withModule off.
struct Arguments {
    std::string command;
    std::string file;
    std::optional<std::string> picture;
    bool withModule = true;
};

// Hands the status back so that a caller can report and return in one statement.
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "vantrel-example: %s\n", message.c_str());
    return status;
}

// Messages go out as plain bytes, so each character beyond ASCII becomes one question mark.
std::string narrow(const std::wstring& text) {
    std::string out;
    for (const wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

/// The arguments, or an empty answer with the message of what is wrong.
std::optional<Arguments> parse(const std::vector<std::string>& words, std::string& problem) {
    Arguments arguments;
    // The comma expression stores the message first and then returns the empty answer; the
    // refusals below do the same.
    if (words.empty()) return problem = "no command given (try --help)", std::nullopt;
    arguments.command = words[0];
    if (arguments.command != "build" && arguments.command != "open")
        return problem = "unknown command '" + words[0] + "' (try --help)", std::nullopt;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--picture") {
            // Refuses the option as the last word and when given twice.
            if (i + 1 == words.size() || arguments.picture)
                return problem = "--picture needs one file name", std::nullopt;
            // The next word is taken as it is, even with a leading dash, and the index moves past
            // it so that it is not read again as the drawing's name.
            arguments.picture = words[++i];
        } else if (word == "--no-module" && arguments.command == "open") {
            // With build, --no-module does not reach this branch and is refused below as
            // unexpected.
            arguments.withModule = false;
        } else if (word.starts_with("-") || !arguments.file.empty()) {
            return problem = "unexpected argument '" + word + "' for " + arguments.command + " (try --help)",
                   std::nullopt;
        } else {
            arguments.file = word;
        }
    }
    // Tested after the loop because the file name may follow the options.
    if (arguments.file.empty()) return problem = arguments.command + " needs a drawing file name", std::nullopt;
    return arguments;
}

/// Why a file cannot be written there, or empty when it can be tried.
std::string unwritable(const std::string& file) {
    namespace fs = std::filesystem;
    // With an error code the file system calls do not throw; a path that cannot be examined counts
    // as no folder.
    std::error_code code;
    const fs::path path(file);
    if (fs::is_directory(path, code)) return "cannot write \"" + file + "\": it is a folder";
    // A bare name such as "a.dwg" has no parent path, so the current folder is tested instead.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, code))
        return "cannot write \"" + file + "\": there is no folder \"" + folder.string() + "\"";
    return {};
}

/// The module beside this program's library folder.
std::string modulePath() {
    std::error_code code;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", code);
    // The running program's own path is read from /proc, which ties this to Linux. A relative
    // module path is resolved from the program's folder, whatever the current one is: /opt/bin
    // with ../lib/m gives /opt/lib/m.
    return (program.parent_path() / VANTREL_MODULE_FILE).lexically_normal().string();
}

/// Loads the module through the host's loader, which registers the module's classes.
std::unique_ptr<AcRxLoadedModule> loadModule(std::string& error) {
    return AcRxLoadedModule::load(modulePath(), error);
}

int build(const Arguments& arguments) {
    // Both targets are tested before any modelling, so a wrong path is reported at once; a null
    // pointer stands for no picture.
    for (const std::string* target : {&arguments.file, arguments.picture ? &*arguments.picture : nullptr}) {
        if (target == nullptr) continue;
        if (const std::string why = unwritable(*target); !why.empty()) return fail(kFailed, why);
    }
    // Made absolute, "p" given in /work and "/work/p" compare equal. One file for both would let
    // the drawing overwrite the picture.
    if (arguments.picture && std::filesystem::absolute(*arguments.picture) == std::filesystem::absolute(arguments.file))
        return fail(kWrongArguments, "the picture and the drawing must be different files");
    std::string error;
    // The module comes before the drawing, since its classes must be registered before members are
    // made.
    const std::unique_ptr<AcRxLoadedModule> module = loadModule(error);
    if (!module) return fail(kFailed, error);
    int status = 0;
    {
        // The inner block destroys the drawing before the module is unloaded below: its objects
        // need the module's code until they are gone.
        AcDbDatabase drawing;
        // buildPlatform is given no drawing; its pieces go to the working database, so this must
        // be set first.
        acdbHostApplicationServices()->setWorkingDatabase(&drawing);
        std::wstring problem;
        const std::wstring file(arguments.file.begin(), arguments.file.end());
        if (!buildPlatform(problem)) {
            status = fail(kFailed, narrow(problem));
        } else if (arguments.picture &&
                   !writePicture(drawing, std::wstring(arguments.picture->begin(), arguments.picture->end()),
                                 problem)) {
            status = fail(kFailed, narrow(problem));
        } else if (drawing.saveAs(file.c_str()) != Acad::eOk) {
            status = fail(kFailed, narrow(drawing.lastFileError()));
        } else {
            // Rebuilding drops the cuts, so it waits until picture and file are written. The table
            // therefore gives uncut volumes, as the open command does.
            printMembers(rebuildMembers(drawing));
        }
        // The host must not keep a pointer to a drawing that is about to be destroyed.
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    module->unload();
    return status;
}

int open(const Arguments& arguments) {
    if (arguments.picture) {
        if (const std::string why = unwritable(*arguments.picture); !why.empty()) return fail(kFailed, why);
    }
    std::string error;
    std::unique_ptr<AcRxLoadedModule> module;
    // With --no-module the pointer stays null, and that null later selects the list of proxies.
    if (arguments.withModule && !(module = loadModule(error))) return fail(kFailed, error);
    int status = 0;
    {
        // False asks for a database without default contents, because readDwgFile fills it.
        AcDbDatabase drawing(false);
        acdbHostApplicationServices()->setWorkingDatabase(&drawing);
        std::wstring problem;
        const std::wstring file(arguments.file.begin(), arguments.file.end());
        if (drawing.readDwgFile(file.c_str()) != Acad::eOk) {
            status = fail(kFailed, narrow(drawing.lastFileError()));
        } else {
            // Without the module the members open as proxies, which have no steel data to rebuild
            // from, so only their classes are listed.
            if (module)
                printMembers(rebuildMembers(drawing));
            else
                printProxies(proxiesOf(drawing));
            // Here the picture follows the rebuilding and shows uncut members. If it fails, the
            // table has already been printed and only the exit status changes.
            if (arguments.picture &&
                !writePicture(drawing, std::wstring(arguments.picture->begin(), arguments.picture->end()), problem))
                status = fail(kFailed, narrow(problem));
        }
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    if (module) module->unload();
    return status;
}

}  // namespace

int main(int count, char** values) {
    // The wide strings in the tables are converted by the locale; under the default one,
    // characters beyond ASCII could not be printed.
    std::setlocale(LC_ALL, "C.UTF-8");
    const std::vector<std::string> words(values + 1, values + count);
    // Help is given only when it is the sole word; with more words, parse refuses it as an unknown
    // command.
    if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) return std::fputs(kHelp, stdout), 0;
    std::string problem;
    const std::optional<Arguments> arguments = parse(words, problem);
    if (!arguments) return fail(kWrongArguments, problem);
    return arguments->command == "build" ? build(*arguments) : open(*arguments);
}
