/*
 * Builds one reply line from received pieces: the constructor zeroes the buffer, and Take copies
 * bytes until an LF arrives.
 */
#include "app/mail_reply_line.h"

#include <cstdint>
#include <cstring>

MailReplyLine::MailReplyLine(char* buffer, size_t size) : buffer_(buffer), size_(size)
{
    std::memset(buffer_, 0, size_);
}

bool MailReplyLine::Take(ByteReader& received)
{
    while (!complete_ && received.Remaining() > 0) {
        uint8_t byte = 0;
        received.ReadU8(byte);
        // Bytes past size less one are consumed but dropped, so the zeroed last byte stays the
        // terminator; a 1024-byte buffer keeps 1023.
        if (length_ + 1 < size_)
            buffer_[length_++] = static_cast<char>(byte);
        complete_ = byte == '\n';
    }
    return complete_;
}
