/*
 * Runs the program as a child process in a temporary directory and collects its exit status and
 * output. Workspace owns the directory; start_orika forks and executes there with both output
 * streams sent to files, which result_of reads once the child has been waited for. run_orika and
 * run_orika_args block until the child ends, while StartedOrika lets the caller poll with a time
 * limit. The output files have fixed names, so a later run in the same workspace overwrites the
 * earlier one's.
 */
#include "scripted_run.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace test_support {

Workspace::Workspace() {
    std::string pattern = (fs::temp_directory_path() / "orika-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    for (const char* sub : {"COAST", "LIGHT", "ADDIT", "GPSLG"}) fs::create_directories(data() / sub);
}

Workspace::~Workspace() {
    // With an error_code a failed removal is ignored; an exception must not leave a destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void Workspace::write(const std::string& relative, const std::string& content) const {
    fs::path p = dir_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

// A file that cannot be opened reads as an empty string.
std::string Workspace::read(const std::string& relative) const {
    std::ifstream in(dir_ / relative, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void Workspace::copy_from_source(const std::string& source_relative, const std::string& relative) const {
    fs::path to = dir_ / relative;
    fs::create_directories(to.parent_path());
    fs::copy(source_root() / source_relative, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

fs::path source_root() { return fs::path(ORIKA_SOURCE_DIR); }

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

} // namespace

namespace {

pid_t start_orika(const Workspace& ws, const std::vector<std::string>& args, const EnvironmentChanges& env,
                  long long max_address_space) {
    fs::path out = ws.dir() / "stdout.txt", err = ws.dir() / "stderr.txt";
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The child leaves with _exit, so the parent's exit handlers and buffered output are not
        // run twice. Relative arguments such as run.script resolve from this directory.
        if (::chdir(ws.dir().c_str()) != 0) ::_exit(127);
        rlimit limit{rlim_t(max_address_space), rlim_t(max_address_space)};
        // The limit survives execv and so binds the program itself; 0 sets none.
        if (max_address_space > 0 && ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
        // A name without a value is removed from the child's environment.
        for (const auto& [name, value] : env) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        std::vector<char*> argv;
        std::string binary = ORIKA_BINARY;
        argv.push_back(binary.data());
        // execv takes pointers to writable characters, so the arguments are copied; the copy must
        // outlive argv.
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(127);
        std::freopen("/dev/null", "r", stdin);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

RunResult result_of(const Workspace& ws, int status) {
    RunResult r;
    // Death by a signal is reported as a shell does: SIGKILL, 9, gives 137.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(ws.dir() / "stdout.txt");
    r.err = slurp(ws.dir() / "stderr.txt");
    return r;
}

} // namespace

RunResult run_orika_args(const Workspace& ws, const std::vector<std::string>& args) {
    pid_t pid = start_orika(ws, args, {}, 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return result_of(ws, status);
}

StartedOrika::StartedOrika(const Workspace& ws, const std::vector<std::string>& args, const EnvironmentChanges& env,
                           long long max_address_space)
    : ws_(ws), pid_(start_orika(ws, args, env, max_address_space)) {}

StartedOrika::~StartedOrika() {
    // After wait_for_end has collected the child pid_ is -1, and kill(-1) would signal every
    // process the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

bool StartedOrika::wait_for_end(int timeout_ms, RunResult& result) {
    for (int waited = 0;; waited += 5) {
        int status = 0;
        rusage usage{};
        // WNOHANG makes wait4 return 0 while the child runs; on its end it also yields the child's
        // resource usage.
        if (::wait4(pid_, &status, WNOHANG, &usage) == pid_) {
            pid_ = -1;
            result = result_of(ws_, status);
            result.max_resident_kb = usage.ru_maxrss;
            return true;
        }
        // Tested after the poll, so a timeout of 0 still looks once. Only the sleeps are counted,
        // so the real wait can be somewhat longer.
        if (waited >= timeout_ms) return false;
        ::usleep(5000);
    }
}

RunResult run_orika(const Workspace& ws, const std::string& script, const std::vector<std::string>& extra_args) {
    ws.write("run.script", script);
    std::vector<std::string> args = {"--headless", "--script", "run.script", "--data", ws.data().string()};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    return run_orika_args(ws, args);
}

std::vector<std::string> read_dump_utf8(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line)) rows.push_back(platform::cp932_to_utf8(line));
    return rows;
}

std::vector<std::string> read_overlay_texts(const fs::path& path, std::string_view layer) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    // The added blank keeps a layer from matching another whose name merely begins with it.
    std::string prefix = std::string(layer) + " ";
    for (std::string line; std::getline(in, line);)
        if (layer.empty() || line.starts_with(prefix)) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return lines;
}

} // namespace test_support
