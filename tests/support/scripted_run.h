#pragma once
// Runs the orika program as a user would, headless, driven by a script, in a
// workspace of its own; the screen comes back as text dumps and PNG screenshots.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A fresh temporary folder with the data folder layout (COAST, LIGHT, ADDIT, GPSLG),
// removed again when the workspace goes.
class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path data() const { return dir_ / "data"; }
    // Writes a file below the workspace (parents created); content is written as is.
    void write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;
    // Copies a file or folder of the source tree (relative to the repository root) into the workspace.
    void copy_from_source(const std::string& source_relative, const std::string& relative) const;

private:
    std::filesystem::path dir_;
};

struct RunResult {
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error
    long max_resident_kb = 0; // the program's peak resident memory, for StartedOrika
};

// Runs orika --headless --script <script> --data <data> in the workspace folder,
// with extra arguments after them. The script text is written to run.script first.
RunResult run_orika(const Workspace& ws, const std::string& script, const std::vector<std::string>& extra_args = {});

// Any command line, for option tests.
RunResult run_orika_args(const Workspace& ws, const std::vector<std::string>& args);

// Environment changes for a started program: a name with a value sets it, without one unsets it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// orika started in the workspace folder and not waited for, for tests that signal
// it or take its display away while it runs; killed if still running at the end.
// A max_address_space (bytes, as prlimit --as gives it) makes an allocation past
// it fail in the program.
class StartedOrika {
public:
    StartedOrika(const Workspace& ws, const std::vector<std::string>& args, const EnvironmentChanges& env = {},
                 long long max_address_space = 0);
    ~StartedOrika();
    StartedOrika(const StartedOrika&) = delete;
    StartedOrika& operator=(const StartedOrika&) = delete;

    int pid() const { return pid_; }
    // Waits up to timeout_ms for the program to end: true with the result, false if it runs on.
    bool wait_for_end(int timeout_ms, RunResult& result);

private:
    const Workspace& ws_;
    int pid_ = -1;
};

// The 30 rows of a dump file, converted from code page 932 to UTF-8 (trailing blanks kept).
std::vector<std::string> read_dump_utf8(const std::filesystem::path& path);

// The lines of a dump-overlays file ("layer x y text"), each without its trailing
// blanks (the texts are padded to the width they cover); none when it is missing.
// With a layer, only that layer's lines.
std::vector<std::string> read_overlay_texts(const std::filesystem::path& path, std::string_view layer = {});

// The repository's root folder (where the bundled data folder lives).
std::filesystem::path source_root();

} // namespace test_support
