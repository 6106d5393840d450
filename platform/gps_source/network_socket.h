#pragma once
// Sockets for the network sources, opened so that reads never block.
#include <string>

namespace platform {

// A TCP connection to host:port. Gives up after the connect time-out, or at once
// when stop_fd becomes readable. The descriptor, or -1 with the reason in error.
int connect_tcp(const std::string& host, int port, int stop_fd, std::string& error);

// A UDP socket receiving on port at the local address host (empty: all of them).
int bind_udp(const std::string& host, int port, std::string& error);

// Sends the whole text; false when the connection failed.
bool send_text(int fd, const std::string& text);

} // namespace platform
