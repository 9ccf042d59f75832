#include "app/mail_check.h"

#include "tests/app/scripted_pop3_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Reply = ScriptedPop3Server::Reply;
using Commands = std::vector<std::string>;

const Reply kSilence;
constexpr int kSizeUntouched = -12345;
// Long enough for a loaded test machine, short enough to keep the tests quick.
constexpr uint32_t kShortTimeoutMs = 500;

SettingsRecord Account(int32_t port, const std::string& user = "bob", const std::string& password = "pw")
{
    SettingsRecord settings;
    settings.server = "127.0.0.1";
    settings.port = port;
    settings.user = user;
    settings.password = password;
    return settings;
}

struct Outcome {
    int result;
    int size;
    Commands commands;
    DWORD checkMs;  // how long CheckMail held the thread
};

// Without a deadline, CheckMail runs with its own, as the program calls it.
Outcome Converse(std::vector<Reply> script, const std::string& user = "bob", const std::string& password = "pw",
                 std::optional<uint32_t> deadlineMs = std::nullopt)
{
    ScriptedPop3Server server(std::move(script));
    EXPECT_TRUE(server.Listening());
    int size = kSizeUntouched;
    const SettingsRecord account = Account(server.Port(), user, password);
    const DWORD start = GetTickCount();
    const int result = deadlineMs ? CheckMail(account, &size, *deadlineMs) : CheckMail(account, &size);
    const DWORD checkMs = GetTickCount() - start;
    return {result, size, server.Commands(), checkMs};
}

const Commands kWholeDialogue = {"USER bob\r\n", "PASS pw\r\n", "STAT\r\n", "QUIT\r\n"};

struct DialogueCase {
    const char* name;
    std::vector<Reply> script;
    int result;
    int size;
    Commands commands;
};

TEST(CheckMail, AnswersFromTheDialogue)
{
    const DialogueCase cases[] = {
        {"plain mailbox", {"+OK ready\r\n", "+OK\r\n", "+OK in\r\n", "+OK 5 12345\r\n", "+OK bye\r\n"},
         5, 12345, kWholeDialogue},
        {"+OK inside the greeting", {"* hello +OK there\r\n", "+OK\r\n", "+OK\r\n", "+OK 2 40\r\n", "+OK\r\n"},
         2, 40, kWholeDialogue},
        {"greeting without +OK", {"-ERR busy\r\n"}, kMailNoConnection, kSizeUntouched, {}},
        {"lower-case greeting", {"+ok ready\r\n"}, kMailNoConnection, kSizeUntouched, {}},
        {"PASS refused", {"+OK\r\n", "+OK\r\n", "-ERR wrong password\r\n"},
         kMailLoginRefused, kSizeUntouched, {"USER bob\r\n", "PASS pw\r\n"}},
        {"+OK inside the PASS reply",
         {"+OK\r\n", "+OK\r\n", "* welcome, bob +OK logged in\r\n", "+OK 4 44\r\n", "+OK\r\n"},
         4, 44, kWholeDialogue},
        {"USER reply not examined", {"+OK\r\n", "-ERR who?\r\n", "+OK\r\n", "+OK 1 10\r\n", "+OK\r\n"},
         1, 10, kWholeDialogue},
        {"QUIT reply not examined", {"+OK\r\n", "+OK\r\n", "+OK\r\n", "+OK 3 30\r\n", "-ERR\r\n"},
         3, 30, kWholeDialogue},
    };
    for (const DialogueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Converse(c.script);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.size, c.size);
        EXPECT_EQ(outcome.commands, c.commands);
    }
}

struct StatusCase {
    const char* reply;
    int result;
    int size;
};

TEST(CheckMail, ReadsTheStatusReplyAsTokens)
{
    const StatusCase cases[] = {
        {"+OK 5 12345\r\n", 5, 12345},
        {"+OK   5 \t  12345  \r\n", 5, 12345},
        {"+OK\t5\v12345\f\r\n", 5, 12345},
        {"+OK 0 0\r\n", 0, 0},
        {"+OK 7 99 extra words\r\n", 7, 99},
        {"  +OK 8 80\r\n", 8, 80},
        // The "+OK" is not required: words read as 0.
        {"-ERR not now\r\n", 0, 0},
        {"+OK 12abc 3x\r\n", 12, 3},
        // Fewer than three tokens is no answer at all.
        {"+OK 5\r\n", kMailNoConnection, kSizeUntouched},
        {"+OK\r\n", kMailNoConnection, kSizeUntouched},
        {" +OK 5 \r\n", kMailNoConnection, kSizeUntouched},
        // A negative count must not pass for a failure code.
        {"+OK -2 100\r\n", kMailNoConnection, kSizeUntouched},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.reply);
        const Outcome outcome = Converse({"+OK\r\n", "+OK\r\n", "+OK\r\n", std::string(c.reply), "+OK\r\n"});
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.size, c.size);
    }
}

TEST(CheckMail, ReadsAtMost1023BytesOfAReply)
{
    // "+OK" as the last three bytes of 1023 is seen; one byte later it is cut.
    EXPECT_EQ(Converse({std::string(1020, 'x') + "+OK\r\n", "+OK\r\n", "+OK\r\n", "+OK 4 8\r\n", "+OK\r\n"}).result, 4);
    EXPECT_EQ(Converse({std::string(1021, 'x') + "+OK\r\n"}).result, kMailNoConnection);

    // The size's digits straddle byte 1023: only the first three are read.
    const std::string longStatus = "+OK 3 " + std::string(1014, ' ') + "77777\r\n";
    const Outcome outcome = Converse({"+OK\r\n", "+OK\r\n", "+OK\r\n", longStatus, "+OK\r\n"});
    EXPECT_EQ(outcome.result, 3);
    EXPECT_EQ(outcome.size, 777);
}

struct ServerCase {
    const char* name;
    std::vector<Reply> script;
    // How long CheckMail may take; none: its own deadline, as the program
    // calls it.
    std::optional<uint32_t> deadlineMs;
    int result;
    int size;
    Commands commands;
    // The check waits out its whole deadline before it gives up.
    bool waitsOutTheDeadline = false;
};

const Commands kUserAndPass = {"USER bob\r\n", "PASS pw\r\n"};
const std::string kRefused = "-ERR [AUTH] Authentication failed.\r\n";
// Long enough for the check to take a piece for a whole reply, short enough
// to keep the table quick.
constexpr DWORD kPieceGapMs = 300;
constexpr DWORD kByteGapMs = 5;
// The longest the program may hold its only thread for one check.
constexpr DWORD kProgramDeadlineMs = 15000;
// Two of these fit in that deadline, three do not.
constexpr DWORD kSlowReplyMs = 6000;
// What a loaded machine may add to a deadline.
constexpr DWORD kLateMs = 500;
// How much sooner than a deadline the tick count may say it passed.
constexpr DWORD kTickSlackMs = 50;

// Replies come in as many segments as the server likes, late, or not at
// all; each row is one such server and the result the check must give.
TEST(CheckMail, ReadsEachReplyWholeWithinOneDeadline)
{
    const std::string longGreeting = "+OK " + std::string(1494, 'x') + "\r\n";
    // A server slow enough to split its greeting is slow with every reply,
    // so no two replies reach the check in one receive.
    const auto late = [](std::string reply) { return After(kPieceGapMs, std::move(reply)); };
    const ServerCase cases[] = {
        {"greeting in two pieces, password refused",
         {InPieces({"+OK POP3 ", "server ready\r\n"}, kPieceGapMs), late("+OK\r\n"), late(kRefused)},
         std::nullopt, kMailLoginRefused, kSizeUntouched, kUserAndPass},
        {"greeting in two pieces, password taken",
         {InPieces({"+OK POP3 ", "server ready\r\n"}, kPieceGapMs), late("+OK\r\n"), late("+OK Logged in.\r\n"),
          late("+OK 5 12345\r\n"), late("+OK\r\n")},
         std::nullopt, 5, 12345, kWholeDialogue},
        {"STAT reply split after the count",
         {"+OK\r\n", "+OK\r\n", "+OK\r\n", InPieces({"+OK 5", " 12345\r\n"}, kPieceGapMs), "+OK\r\n"},
         std::nullopt, 5, 12345, kWholeDialogue},
        {"STAT reply split inside the size",
         {"+OK\r\n", "+OK\r\n", "+OK\r\n", InPieces({"+OK 5 12", "345\r\n"}, kPieceGapMs), "+OK\r\n"},
         std::nullopt, 5, 12345, kWholeDialogue},
        {"CR and LF in two pieces",
         {InPieces({"+OK ready\r", "\n"}, kPieceGapMs), late("+OK\r\n"), late(kRefused)},
         std::nullopt, kMailLoginRefused, kSizeUntouched, kUserAndPass},
        // The first 1023 bytes are kept, the rest is dropped up to the line
        // end: the next reply is not taken from it.
        {"1500-byte greeting, password refused", {longGreeting, "+OK\r\n", kRefused},
         std::nullopt, kMailLoginRefused, kSizeUntouched, kUserAndPass},
        // What follows a line end in the same segment waits for the next reply.
        {"greeting and USER reply in one segment",
         {"+OK ready\r\n+OK name\r\n", kSilence, "+OK\r\n", "+OK 2 20\r\n", "+OK\r\n"},
         kShortTimeoutMs, 2, 20, kWholeDialogue},
        {"every reply one byte at a time",
         {OneByteAtATime("+OK ready\r\n", kByteGapMs), OneByteAtATime("+OK\r\n", kByteGapMs),
          OneByteAtATime("+OK in\r\n", kByteGapMs), OneByteAtATime("+OK 3 300\r\n", kByteGapMs),
          OneByteAtATime("+OK bye\r\n", kByteGapMs)},
         std::nullopt, 3, 300, kWholeDialogue},
        {"every reply one byte at a time, password refused",
         {OneByteAtATime("+OK ready\r\n", kByteGapMs), OneByteAtATime("+OK\r\n", kByteGapMs),
          OneByteAtATime(kRefused, kByteGapMs)},
         std::nullopt, kMailLoginRefused, kSizeUntouched, kUserAndPass},

        // A connection that ends before a reply is whole is a lost
        // connection, the reply to PASS included: the server never said the
        // password was wrong.
        {"closes after its greeting", {ThenClose("+OK ready\r\n")},
         std::nullopt, kMailNoConnection, kSizeUntouched, {}},
        {"closes after the USER reply", {"+OK\r\n", ThenClose("+OK\r\n")},
         std::nullopt, kMailNoConnection, kSizeUntouched, {"USER bob\r\n"}},
        {"closes after the PASS reply", {"+OK\r\n", "+OK\r\n", ThenClose("+OK\r\n")},
         std::nullopt, kMailNoConnection, kSizeUntouched, kUserAndPass},
        {"closes inside the greeting", {ThenClose("+OK POP3")},
         std::nullopt, kMailNoConnection, kSizeUntouched, {}},
        {"closes inside the PASS reply", {"+OK\r\n", "+OK\r\n", ThenClose("+OK Logged")},
         std::nullopt, kMailNoConnection, kSizeUntouched, kUserAndPass},
        {"closes inside the STAT reply", {"+OK\r\n", "+OK\r\n", "+OK\r\n", ThenClose("+OK 5 12")},
         std::nullopt, kMailNoConnection, kSizeUntouched, {"USER bob\r\n", "PASS pw\r\n", "STAT\r\n"}},
        // The count is known once the STAT reply is in.
        {"closes after the STAT reply", {"+OK\r\n", "+OK\r\n", "+OK\r\n", ThenClose("+OK 6 60\r\n")},
         std::nullopt, 6, 60, {"USER bob\r\n", "PASS pw\r\n", "STAT\r\n"}},

        // A server that falls silent, before a reply or inside one.
        {"silent greeting", {kSilence}, kShortTimeoutMs, kMailNoConnection, kSizeUntouched, {}, true},
        {"silent inside the greeting", {"+OK POP3 "}, kShortTimeoutMs, kMailNoConnection, kSizeUntouched, {}, true},
        {"silent after USER", {"+OK\r\n", kSilence},
         kShortTimeoutMs, kMailNoConnection, kSizeUntouched, {"USER bob\r\n"}, true},
        {"silent after PASS", {"+OK\r\n", "+OK\r\n", kSilence},
         kShortTimeoutMs, kMailNoConnection, kSizeUntouched, kUserAndPass, true},
        {"silent inside the PASS reply", {"+OK\r\n", "+OK\r\n", "-ERR [AUTH]"},
         kShortTimeoutMs, kMailNoConnection, kSizeUntouched, kUserAndPass, true},
        {"silent after STAT", {"+OK\r\n", "+OK\r\n", "+OK\r\n", kSilence},
         kShortTimeoutMs, kMailNoConnection, kSizeUntouched, {"USER bob\r\n", "PASS pw\r\n", "STAT\r\n"}, true},
        {"silent after QUIT", {"+OK\r\n", "+OK\r\n", "+OK\r\n", "+OK 6 60\r\n", kSilence},
         kShortTimeoutMs, 6, 60, kWholeDialogue, true},

        // Each reply on its own would be in time; together they are not.
        // The check's own deadline ends the exchange while the PASS reply
        // is awaited.
        {"every reply 6 s late",
         {After(kSlowReplyMs, "+OK\r\n"), After(kSlowReplyMs, "+OK\r\n"), After(kSlowReplyMs, "+OK\r\n"),
          After(kSlowReplyMs, "+OK 1 1\r\n"), After(kSlowReplyMs, "+OK\r\n")},
         std::nullopt, kMailNoConnection, kSizeUntouched, kUserAndPass, true},
    };
    for (const ServerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD deadlineMs = c.deadlineMs.value_or(kProgramDeadlineMs);
        const DWORD start = GetTickCount();
        const Outcome outcome = Converse(c.script, "bob", "pw", c.deadlineMs);
        const DWORD rowMs = GetTickCount() - start;
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.size, c.size);
        EXPECT_EQ(outcome.commands, c.commands);
        EXPECT_LE(outcome.checkMs, deadlineMs + kLateMs);
        // The server stops when the check gives up, so the row takes no
        // longer than the check.
        EXPECT_LE(rowMs, deadlineMs + 2 * kLateMs);
        if (c.waitsOutTheDeadline) {
            EXPECT_GE(outcome.checkMs + kTickSlackMs, deadlineMs);
        }
    }
}

TEST(CheckMail, RefusesCredentialsTooLongForTheCommandBuffer)
{
    // "USER " + name + CR LF + the terminating zero fill 1024 bytes at most.
    const std::string longest(1016, 'u');
    const std::string tooLong(1017, 'u');
    const std::vector<Reply> script = {"+OK\r\n", "+OK\r\n", "+OK\r\n", "+OK 1 1\r\n", "+OK\r\n"};

    Outcome outcome = Converse(script, longest, "pw");
    EXPECT_EQ(outcome.result, 1);
    ASSERT_FALSE(outcome.commands.empty());
    EXPECT_EQ(outcome.commands[0], "USER " + longest + "\r\n");

    outcome = Converse(script, tooLong, "pw");
    EXPECT_EQ(outcome.result, kMailLoginRefused);
    EXPECT_EQ(outcome.commands, Commands{});

    outcome = Converse(script, "bob", longest);
    EXPECT_EQ(outcome.result, 1);
    ASSERT_EQ(outcome.commands.size(), 4u);
    EXPECT_EQ(outcome.commands[1], "PASS " + longest + "\r\n");

    outcome = Converse(script, "bob", tooLong);
    EXPECT_EQ(outcome.result, kMailLoginRefused);
    EXPECT_EQ(outcome.commands, Commands{"USER bob\r\n"});
}

struct CredentialsCase {
    const char* name;
    std::string user;
    std::string password;
    Commands commands;
};

// A line break would end the command early and start another; a zero byte
// would cut it short, so the server waits for the rest of the line.
TEST(CheckMail, RefusesCredentialsThatWouldNotGoOutAsOneLine)
{
    const CredentialsCase cases[] = {
        {"CR LF in the user name", "bob\r\nDELE 1", "pw", {}},
        {"LF in the user name", "bob\nDELE 1", "pw", {}},
        {"CR in the user name", "bob\r", "pw", {}},
        {"zero byte in the user name", std::string("bo\0b", 4), "pw", {}},
        {"CR LF in the password", "bob", "pw\r\nDELE 1", {"USER bob\r\n"}},
        {"LF in the password", "bob", "pw\n", {"USER bob\r\n"}},
        {"zero byte in the password", "bob", std::string("p\0w", 3), {"USER bob\r\n"}},
    };
    const std::vector<Reply> script = {"+OK\r\n", "+OK\r\n", "+OK\r\n", "+OK 1 1\r\n", "+OK\r\n"};
    for (const CredentialsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Converse(script, c.user, c.password, kShortTimeoutMs);
        EXPECT_EQ(outcome.result, kMailLoginRefused);
        EXPECT_EQ(outcome.size, kSizeUntouched);
        EXPECT_EQ(outcome.commands, c.commands);
    }
}

TEST(CheckMail, UsesTheLow16BitsOfThePort)
{
    const std::vector<Reply> script = {"+OK\r\n", "+OK\r\n", "+OK\r\n", "+OK 9 90\r\n", "+OK\r\n"};
    for (const uint32_t high : {0x00010000u, 0x7FFF0000u, 0xFFFF0000u}) {
        SCOPED_TRACE(high);
        ScriptedPop3Server server(script);
        ASSERT_TRUE(server.Listening());
        const int32_t port = static_cast<int32_t>(high | server.Port());
        int size = 0;
        EXPECT_EQ(CheckMail(Account(port), &size), 9);
        EXPECT_EQ(size, 90);
    }
}

// The mailbox of the Dovecot server that scripts/test.sh starts
// (session_start_pop3 in scripts/lib/session.sh).
TEST(CheckMail, CountsTheMailboxOfARealServer)
{
    const char* port = std::getenv("ACCESSORY_POP3_PORT");
    ASSERT_NE(port, nullptr) << "no POP3 server: call session_start_pop3 before running the tests";
    SettingsRecord account = Account(std::atoi(port), std::getenv("ACCESSORY_POP3_USER"),
                                     std::getenv("ACCESSORY_POP3_PASSWORD"));
    account.server = "localhost";
    int size = kSizeUntouched;
    EXPECT_EQ(CheckMail(account, &size), std::atoi(std::getenv("ACCESSORY_POP3_MESSAGES")));
    EXPECT_EQ(size, std::atoi(std::getenv("ACCESSORY_POP3_OCTETS")));

    account.password += "-wrong";
    size = kSizeUntouched;
    EXPECT_EQ(CheckMail(account, &size), kMailLoginRefused);
    EXPECT_EQ(size, kSizeUntouched);
}

TEST(CheckMail, ReportsUnknownHostsAndClosedPorts)
{
    int size = kSizeUntouched;
    SettingsRecord unknown = Account(110);
    unknown.server = "no-such-host.invalid";
    EXPECT_EQ(CheckMail(unknown, &size), kMailHostUnknown);

    const uint16_t closed = ClosedLoopbackPort();
    ASSERT_NE(closed, 0);
    EXPECT_EQ(CheckMail(Account(closed), &size, kShortTimeoutMs), kMailNoConnection);
    EXPECT_EQ(size, kSizeUntouched);
}

}  // namespace
