#pragma once

#include "base/util/byte_reader.h"

#include <cstddef>

// Puts together one reply line of a mail server from the bytes as they
// arrive, in whatever pieces the connection delivers them. The line goes
// into a caller's buffer, which keeps at most its size less one byte of it
// and always a terminating zero; the rest of a longer line is read and
// dropped up to the line's end, so the next line starts in step.
//
// A line ends with its LF: the CR before it is the first half of the CR LF
// that servers send, and a server that sends a bare LF is read the same
// way instead of being waited on.
class MailReplyLine {
public:
    // Zeroes the buffer.
    MailReplyLine(char* buffer, size_t size);

    // Takes the received bytes up to and including the line's LF and leaves
    // any after it in received for the next line. True once the line is
    // complete.
    bool Take(ByteReader& received);

private:
    char* buffer_;
    size_t size_;
    size_t length_ = 0;
    bool complete_ = false;
};
