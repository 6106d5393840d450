#pragma once
// Real lines for the GPS tests: helper programs started and ended by their pid,
// pseudo-terminals made by socat, loopback ports.
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gps_test {

// A program run in the background, ended (SIGTERM, then waited for) when this goes.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool started() const { return pid_ > 0; }
    void stop();

private:
    pid_t pid_ = -1;
};

// A pair of linked pseudo-terminals: the program reads device(), the test writes feed().
class PtyPair {
public:
    explicit PtyPair(const std::string& dir);
    bool ready() const { return ready_; }
    std::string device() const { return dir_ + "/gps"; }
    std::string feed() const { return dir_ + "/feed"; }
    void stop() { socat_.reset(); }
    // Starts socat again with the same names, as a receiver plugged in again.
    bool restart();
    // Writes to the feed side; false when it cannot be opened.
    bool write_feed(const std::string& bytes);

private:
    bool start();
    std::string dir_;
    std::unique_ptr<ChildProcess> socat_;
    bool ready_ = false;
};

// A temporary folder removed with what it holds.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A loopback TCP port nobody listens on now.
int free_tcp_port();
int free_udp_port();
// A TCP connection to a loopback port, or -1 when nobody listens there.
int connect_loopback(int port);

// Whether a program is on the PATH (the tests that need it are skipped otherwise).
bool have_program(const std::string& name);

} // namespace gps_test
