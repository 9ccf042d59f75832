#include "app/mail_check.h"

#include "app/mail_reply_line.h"
#include "base/util/byte_reader.h"

#include <winsock.h>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One buffer serves every command and reply. A reply keeps at most one byte
// less than the buffer, so it always ends with a zero inside it.
constexpr size_t kExchangeBufferSize = 1024;
using ExchangeBuffer = char[kExchangeBufferSize];

class WinsockSession {
public:
    WinsockSession()
    {
        WSADATA data;
        started_ = WSAStartup(MAKEWORD(1, 1), &data) == 0;
    }
    ~WinsockSession()
    {
        if (started_)
            WSACleanup();
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    bool Started() const { return started_; }

private:
    bool started_ = false;
};

class Socket {
public:
    Socket() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {}
    ~Socket()
    {
        if (socket_ != INVALID_SOCKET)
            closesocket(socket_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    SOCKET Handle() const { return socket_; }

private:
    SOCKET socket_;
};

// The one time limit of a whole exchange, from the connect to the reply to
// QUIT: every wait gets what is left of it, so a server that answers each
// step slowly cannot hold the thread for longer than a lone step could.
class Deadline {
public:
    explicit Deadline(uint32_t milliseconds) : start_(GetTickCount()), span_(milliseconds) {}
    // The tick count wraps after 49.7 days; the unsigned difference does not
    // mind.
    uint32_t RemainingMs() const
    {
        const uint32_t elapsed = GetTickCount() - start_;
        return elapsed >= span_ ? 0 : span_ - elapsed;
    }

private:
    uint32_t start_;
    uint32_t span_;
};

timeval ToTimeval(uint32_t milliseconds)
{
    timeval limit;
    limit.tv_sec = static_cast<long>(milliseconds / 1000);
    limit.tv_usec = static_cast<long>(milliseconds % 1000) * 1000;
    return limit;
}

// A blocking connect could wait for the system's own time-out; this one
// gives up at the deadline and leaves the socket blocking again.
bool ConnectWithin(SOCKET socket, const sockaddr_in& address, const Deadline& deadline)
{
    u_long nonBlocking = 1;
    if (ioctlsocket(socket, FIONBIO, &nonBlocking) != 0)
        return false;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return false;
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(socket, &writable);
        FD_SET(socket, &failed);
        timeval limit = ToTimeval(deadline.RemainingMs());
        if (select(0, nullptr, &writable, &failed, &limit) <= 0 || !FD_ISSET(socket, &writable))
            return false;
    }
    u_long blocking = 0;
    return ioctlsocket(socket, FIONBIO, &blocking) == 0;
}

// Reads the server's replies line by line. TCP delivers a byte stream, so a
// reply may come in several pieces, and one piece may end with the start of
// the next reply: those bytes wait here for it.
class ReplyReceiver {
public:
    ReplyReceiver(SOCKET socket, const Deadline& deadline) : socket_(socket), deadline_(deadline) {}
    ReplyReceiver(const ReplyReceiver&) = delete;
    ReplyReceiver& operator=(const ReplyReceiver&) = delete;

    // The next reply line into buffer. False when the connection ends or
    // the deadline passes before the line does.
    bool Receive(ExchangeBuffer& buffer)
    {
        MailReplyLine line(buffer, kExchangeBufferSize);
        while (!line.Take(pending_)) {
            if (!WaitForBytes())
                return false;
            const int received = recv(socket_, chunk_, static_cast<int>(sizeof chunk_), 0);
            if (received <= 0)
                return false;
            pending_ = ByteReader(chunk_, static_cast<size_t>(received));
        }
        return true;
    }

private:
    bool WaitForBytes() const
    {
        const uint32_t remaining = deadline_.RemainingMs();
        if (remaining == 0)
            return false;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket_, &readable);
        timeval limit = ToTimeval(remaining);
        return select(0, &readable, nullptr, nullptr, &limit) > 0;
    }

    SOCKET socket_;
    const Deadline& deadline_;
    // One receive takes no more than a reply keeps.
    char chunk_[kExchangeBufferSize - 1];
    ByteReader pending_{chunk_, 0};
};

bool ReplyIsPositive(const ExchangeBuffer& buffer)
{
    return std::strstr(buffer, "+OK") != nullptr;
}

// verb + argument + CR LF in the buffer; false when it does not fit, or when
// the argument holds a CR or LF, which would end the command early and
// start another, or a zero byte, which would cut it short.
bool ComposeCommand(ExchangeBuffer& buffer, const char* verb, const std::string& argument)
{
    const size_t verbLength = std::strlen(verb);
    if (argument.size() > kExchangeBufferSize - verbLength - sizeof "\r\n")
        return false;
    if (argument.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return false;
    std::memcpy(buffer, verb, verbLength);
    std::memcpy(buffer + verbLength, argument.data(), argument.size());
    std::memcpy(buffer + verbLength + argument.size(), "\r\n", sizeof "\r\n");
    return true;
}

// A command is at most a buffer long and the exchange sends four, so they
// fit the socket's send buffer together and send never waits on a server
// that does not read.
void SendCommand(SOCKET socket, const char* command)
{
    send(socket, command, static_cast<int>(std::strlen(command)), 0);
}

// A decimal value as atoi reads it, clamped to the int range.
int DecimalValue(const std::string& token)
{
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// "+OK count size": the second and third whitespace-separated tokens. The
// "+OK" itself is not required.
bool ReadStatus(const ExchangeBuffer& buffer, int& count, int& size)
{
    std::vector<std::string> tokens;
    const std::string reply(buffer);
    boost::algorithm::split(tokens, reply, boost::algorithm::is_space(), boost::algorithm::token_compress_on);
    // Whitespace at either end leaves an empty piece there, which is no token.
    tokens.erase(std::remove(tokens.begin(), tokens.end(), std::string()), tokens.end());
    if (tokens.size() < 3)
        return false;
    count = DecimalValue(tokens[1]);
    size = DecimalValue(tokens[2]);
    return true;
}

}  // namespace

int CheckMail(const SettingsRecord& settings, int* size, uint32_t exchangeTimeoutMs)
{
    WinsockSession winsock;
    if (!winsock.Started())
        return kMailStartupFailed;
    Socket connection;
    const hostent* host = gethostbyname(settings.server.c_str());
    if (host == nullptr || host->h_addr_list == nullptr || host->h_addr_list[0] == nullptr)
        return kMailHostUnknown;

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(settings.port & 0xFFFF));
    std::memcpy(&address.sin_addr, host->h_addr_list[0], sizeof address.sin_addr);
    const Deadline deadline(exchangeTimeoutMs);
    if (!ConnectWithin(connection.Handle(), address, deadline))
        return kMailNoConnection;

    // Each reply must arrive whole: one that breaks off is a lost connection,
    // whatever its first bytes say.
    ReplyReceiver replies(connection.Handle(), deadline);
    ExchangeBuffer buffer;
    if (!replies.Receive(buffer) || !ReplyIsPositive(buffer))
        return kMailNoConnection;

    if (!ComposeCommand(buffer, "USER ", settings.user))
        return kMailLoginRefused;
    SendCommand(connection.Handle(), buffer);
    if (!replies.Receive(buffer))  // its content is not examined
        return kMailNoConnection;

    if (!ComposeCommand(buffer, "PASS ", settings.password))
        return kMailLoginRefused;
    SendCommand(connection.Handle(), buffer);
    if (!replies.Receive(buffer))
        return kMailNoConnection;
    if (!ReplyIsPositive(buffer))
        return kMailLoginRefused;

    SendCommand(connection.Handle(), "STAT\r\n");
    int count = 0;
    int octets = 0;
    if (!replies.Receive(buffer) || !ReadStatus(buffer, count, octets))
        return kMailNoConnection;
    // A negative count would read as one of the failure codes above.
    if (count < 0)
        return kMailNoConnection;
    if (size != nullptr)
        *size = octets;

    // The mailbox is known: the reply to QUIT is awaited but decides nothing.
    SendCommand(connection.Handle(), "QUIT\r\n");
    replies.Receive(buffer);
    return count;
}
