#pragma once
// Sentences as pynmea2 (Debian's python3-nmea2, an independent parser) reads
// them: one "TALKERTYPE|field|field|..." line per sentence, checksums checked.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace route_test {

struct Command {
    int status = -1;
    std::string out;
};

// Runs a shell command and collects its standard output and error.
inline Command run_command(const std::string& command) {
    Command c;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return c;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) c.out.append(buf, n);
    c.status = ::pclose(p);
    return c;
}

// The reader's command for a file, a tcp://HOST:PORT or a terminal device; count
// sentences are read from a stream.
inline std::string pynmea2_command(const std::string& source, int count = 0) {
    return std::string("/usr/bin/python3 ") + READ_NMEA_SCRIPT + " '" + source + "'" +
           (count > 0 ? " " + std::to_string(count) : "");
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line != "connected") lines.push_back(line);
    return lines;
}

} // namespace route_test
