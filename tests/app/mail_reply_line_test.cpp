/*
 * Checks that MailReplyLine rebuilds whole reply lines in a fixed buffer however the bytes are
 * split. AssembleLines passes each piece through a ByteReader into Take, records the buffer each
 * time Take reports a finished line, and starts a new MailReplyLine on the same buffer.
 */
#include "app/mail_reply_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Feeds the pieces as a connection would deliver them and collects the
// complete lines as the buffer holds them.
Lines AssembleLines(const std::vector<std::string>& pieces, size_t bufferSize)
{
    // The 'z' fill makes the zero check on the last byte prove that Take wrote it.
    std::vector<char> buffer(bufferSize, 'z');
    Lines lines;
    std::optional<MailReplyLine> line(std::in_place, buffer.data(), buffer.size());
    for (const std::string& piece : pieces) {
        ByteReader received(piece.data(), piece.size());
        // A loop, since one piece can finish several lines, as in "+OK a\r\n+OK b\r\n".
        while (line->Take(received)) {
            EXPECT_EQ(buffer.back(), '\0');
            lines.push_back(buffer.data());
            // The reader keeps its position, so the rest of the piece goes into the new line.
            line.emplace(buffer.data(), buffer.size());
        }
    }
    return lines;
}

struct LineCase {
    const char* name;
    std::vector<std::string> pieces;
    size_t bufferSize;
    Lines lines;
};

TEST(MailReplyLine, PutsLinesTogetherFromAnyPieces)
{
    // With an 8-byte buffer, "0123456789\r\n" keeps 7 bytes, "0123456", and the next line starts
    // after the LF.
    const LineCase cases[] = {
        {"one piece", {"+OK ready\r\n"}, 16, {"+OK ready\r\n"}},
        {"several pieces", {"+O", "K re", "ady\r", "\n"}, 16, {"+OK ready\r\n"}},
        {"byte by byte", {"+", "O", "K", "\r", "\n"}, 16, {"+OK\r\n"}},
        {"two lines in one piece, a third after", {"+OK a\r\n+OK b\r\n", "+OK c\r\n"}, 16,
         {"+OK a\r\n", "+OK b\r\n", "+OK c\r\n"}},
        {"a piece that ends with the start of the next line", {"+OK a\r\n+O", "K b\r\n"}, 16,
         {"+OK a\r\n", "+OK b\r\n"}},
        {"bare LF", {"+OK\n-ERR\n"}, 16, {"+OK\n", "-ERR\n"}},
        {"no line end yet", {"+OK 5 12"}, 16, {}},
        // The buffer keeps size - 1 bytes; the rest is dropped up to the line
        // end, wherever the pieces break.
        {"exactly as long as the buffer keeps", {"+OK 1\r\n", "+OK\r\n"}, 8, {"+OK 1\r\n", "+OK\r\n"}},
        {"longer line in one piece", {"0123456789\r\n+OK\r\n"}, 8, {"0123456", "+OK\r\n"}},
        {"longer line over pieces", {"0123", "4567", "89\r", "\n+OK\r\n"}, 8, {"0123456", "+OK\r\n"}},
        {"CR kept, LF dropped", {"012345\r\n+OK\r\n"}, 8, {"012345\r", "+OK\r\n"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssembleLines(c.pieces, c.bufferSize), c.lines);
    }
}

}  // namespace
