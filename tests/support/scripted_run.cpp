#include "scripted_run.h"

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
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    for (const char* sub : {"COAST", "LIGHT", "ADDIT", "GPSLG"}) fs::create_directories(data() / sub);
}

Workspace::~Workspace() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void Workspace::write(const std::string& relative, const std::string& content) const {
    fs::path p = dir_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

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

RunResult run_orika_args(const Workspace& ws, const std::vector<std::string>& args) {
    fs::path out = ws.dir() / "stdout.txt", err = ws.dir() / "stderr.txt";
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (::chdir(ws.dir().c_str()) != 0) ::_exit(127);
        std::vector<char*> argv;
        std::string binary = ORIKA_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(127);
        std::freopen("/dev/null", "r", stdin);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    RunResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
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

} // namespace test_support
