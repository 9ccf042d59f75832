#pragma once

#include "app/settings_record.h"

#include <cstdint>

// Results of CheckMail below 0; 0 and above are message counts.
enum MailCheckFailure : int {
    kMailStartupFailed = -1,   // Winsock could not be started
    kMailHostUnknown = -2,     // the server name did not resolve
    kMailNoConnection = -3,    // no connection, a greeting without "+OK", a
                               // reply before the one to QUIT cut short by
                               // a closed connection or by the deadline, or
                               // an unreadable status reply
    kMailLoginRefused = -4,    // the reply to PASS lacks "+OK", or the user
                               // name or password is too long to send or
                               // holds a CR, LF or zero byte
};

// The whole exchange, from the connect to the reply to QUIT, holds the
// thread no longer than this.
constexpr uint32_t kMailExchangeTimeoutMs = 15000;

// Asks the POP3 server of the settings how many messages the mailbox holds
// (USER, PASS, STAT, QUIT over Winsock 1.1, blocking). Returns the count and
// stores the mailbox size in octets through size, or returns a failure code
// and leaves size alone. Every reply is read to its line end, over as many
// receives as it takes; a reply keeps its first 1023 bytes. The connect and
// all the waits for replies share one deadline of exchangeTimeoutMs (name
// resolution comes before it and is bounded by the system). The reply to
// QUIT decides nothing: a server that fails to send it whole still gives
// the count.
int CheckMail(const SettingsRecord& settings, int* size, uint32_t exchangeTimeoutMs = kMailExchangeTimeoutMs);
