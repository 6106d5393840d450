#pragma once
// Sockets for the network sources, opened so that reads never block.
#include <netdb.h>

#include <functional>
#include <string>

namespace platform {

// The addresses of a name, freed with the list.
struct AddressList {
    addrinfo* list = nullptr;
    ~AddressList() {
        if (list) freeaddrinfo(list);
    }
};

// host (empty: the local addresses, or every one when passive) and port for a
// socket type; false with the reason in error.
bool resolve(const std::string& host, int port, int socktype, bool passive, AddressList& out, std::string& error);

// Makes a non-blocking socket for each address in turn and hands it to take,
// which keeps it (true) or refuses it with errno set (false; it is closed then).
// Stops at the first kept socket unless every is set. The number kept; the last
// error in err.
int take_address_sockets(const AddressList& addresses, bool every,
                         const std::function<bool(int fd, const addrinfo& address)>& take, int& err);

// A TCP connection to host:port. Gives up after the connect time-out, or at once
// when stop_fd becomes readable. The descriptor, or -1 with the reason in error.
int connect_tcp(const std::string& host, int port, int stop_fd, std::string& error);

// A UDP socket receiving on port at the local address host (empty: all of them).
int bind_udp(const std::string& host, int port, std::string& error);

// Sends the whole text; false when the connection failed.
bool send_text(int fd, const std::string& text);

} // namespace platform
