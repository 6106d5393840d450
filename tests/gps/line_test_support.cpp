/*
 * Runs the helper programs and loopback sockets that the GPS line tests need. ChildProcess owns
 * one spawned program by its pid, and PtyPair holds a ChildProcess running socat, whose two links
 * in the given folder are the ends of the line. That folder, usually a TempDir, must exist before
 * the pair is made. Failures show in started(), ready(), an empty path or -1 instead of
 * exceptions.
 */
#include "line_test_support.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace gps_test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A pid of -1 makes started() false and stop() do nothing.
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() { stop(); }

void ChildProcess::stop() {
    // kill() with 0 or -1 would signal a whole group of processes instead of one child.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop gives the program about 1 s (50 times 20 ms). If it was reaped there, waitpid now
    // returns -1, not 0, and SIGKILL is skipped.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

PtyPair::PtyPair(const std::string& dir) : dir_(dir) { ready_ = start(); }

bool PtyPair::start() {
    socat_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"socat", "PTY,raw,echo=0,link=" + device(), "PTY,raw,echo=0,link=" + feed()});
    if (!socat_->started()) return false;
    // Waits up to about 3 s for socat to create both links.
    for (int i = 0; i < 150; ++i) {
        if (std::filesystem::exists(device()) && std::filesystem::exists(feed())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool PtyPair::restart() {
    socat_.reset();
    std::error_code ignored;
    // The old names must go before start(), which takes their existence as the sign that socat is
    // ready.
    std::filesystem::remove(device(), ignored);
    std::filesystem::remove(feed(), ignored);
    return ready_ = start();
}

bool PtyPair::write_feed(const std::string& bytes) {
    int fd = ::open(feed().c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) return false;
    // A partial write counts as a failure.
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ::close(fd);
    return ok;
}

TempDir::TempDir() {
    char pattern[] = "/tmp/orika-gps-line-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then holds the real name; an empty path tells
    // the destructor to remove nothing.
    path_ = mkdtemp(pattern) ? pattern : "";
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

namespace {
int free_port(int type) {
    int fd = ::socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = -1;
    // Port 0 in the zeroed address lets the system choose a free port, which getsockname then
    // reads back.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}
} // namespace

int free_tcp_port() { return free_port(SOCK_STREAM); }
int free_udp_port() { return free_port(SOCK_DGRAM); }

int connect_loopback(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    ::close(fd);
    return -1;
}

bool have_program(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace gps_test
