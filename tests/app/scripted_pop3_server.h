#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// One piece of a scripted reply: its bytes go out pauseMs after the piece
// before it (the first piece: after the command it answers, or the accept).
struct ReplyPiece {
    DWORD pauseMs;
    std::string bytes;
};

// What the server does at one step of its script: it sends the pieces, each
// as a segment of its own, and then closes the connection if close is set.
// No pieces and no close is silence.
struct ScriptedReply {
    ScriptedReply() = default;
    ScriptedReply(const char* whole) : ScriptedReply(std::string(whole)) {}
    ScriptedReply(std::string whole) : pieces{{0, std::move(whole)}} {}

    std::vector<ReplyPiece> pieces;
    bool close = false;
};

// The parts one after the other, pauseMs apart.
ScriptedReply InPieces(const std::vector<std::string>& parts, DWORD pauseMs);
// Every byte a piece of its own, pauseMs apart.
ScriptedReply OneByteAtATime(const std::string& reply, DWORD pauseMs);
// The whole reply, pauseMs after the command.
ScriptedReply After(DWORD pauseMs, std::string reply);
// The reply, and then the connection closes.
ScriptedReply ThenClose(ScriptedReply reply);

// A mail server on 127.0.0.1 that serves one connection from a script: it
// plays replies[0] as the greeting, then reads one command line after the
// other and answers each with the next reply. Once the script is played it
// only records commands until the client closes.
class ScriptedPop3Server {
public:
    using Reply = ScriptedReply;

    explicit ScriptedPop3Server(std::vector<Reply> replies);
    ~ScriptedPop3Server();
    ScriptedPop3Server(const ScriptedPop3Server&) = delete;
    ScriptedPop3Server& operator=(const ScriptedPop3Server&) = delete;

    bool Listening() const { return port_ != 0; }
    uint16_t Port() const { return port_; }
    // The command lines received (with their CR LF), once the client has
    // closed the connection or the server has.
    const std::vector<std::string>& Commands();

private:
    static DWORD WINAPI ThreadMain(void* self);
    void Serve();
    bool Play(SOCKET client, const Reply& reply);
    bool Pause(SOCKET client, DWORD pauseMs);
    bool WaitReadable(SOCKET socket);
    bool ReceiveMore(SOCKET socket);
    bool ReadLine(SOCKET socket, std::string& line);
    void Finish();

    std::vector<Reply> replies_;
    std::vector<std::string> commands_;
    std::string pending_;
    SOCKET listener_ = INVALID_SOCKET;
    uint16_t port_ = 0;
    HANDLE thread_ = nullptr;
    volatile LONG stop_ = 0;
};

// A port on 127.0.0.1 where nothing listens (taken and given back).
uint16_t ClosedLoopbackPort();
