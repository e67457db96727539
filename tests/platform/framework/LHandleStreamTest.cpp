#include "LHandleStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// Writes as the score's writers do: into the room grown at the end, then taken into the stream.
class SAppendingStream : public LHandleStream {
public:
    void Append(const std::string& bytes) {
        UInt8* const room = AppendRoom(SInt32(bytes.size()));
        ASSERT_NE(room, nullptr);
        std::memcpy(room, bytes.data(), bytes.size());
        Commit(SInt32(bytes.size()));
    }
};

// A piece of n bytes that differ from those of its neighbours.
std::string Piece(int i, size_t n) {
    std::string s(n, char('a' + i % 26));
    s.front() = char('0' + i % 10);
    return s;
}
} // namespace

TEST(LHandleStream, WritesGrowAndReadsMoveTheMarker) {
    LHandleStream s;
    s.WriteBlock("abcdef", 6);
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_EQ(s.GetMarker(), 6);
    s.SetMarker(2, streamFrom_Start);
    s.WriteBlock("XY", 2); // overwrites in place
    EXPECT_EQ(s.GetLength(), 6);
    s.SetMarker(0, streamFrom_Start);
    char buffer[6];
    s.ReadBlock(buffer, 6);
    EXPECT_EQ(std::string(buffer, 6), "abXYef");
    EXPECT_TRUE(s.AtEnd());
}

TEST(LHandleStream, ReadingPastTheEndThrowsReadErrorAfterConsumingTheRest) {
    LHandleStream s(ByteBlock{'a', 'b', 'c'});
    char buffer[8] = {};
    s.ReadBlock(buffer, 1);
    try {
        s.ReadBlock(buffer, 5);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), readErr);
    }
    EXPECT_EQ(std::string(buffer, 2), "bc");
    EXPECT_TRUE(s.AtEnd());

    SInt32 count = 4;
    EXPECT_EQ(s.GetBytes(buffer, count), readErr);
    EXPECT_EQ(count, 0);
}

TEST(LHandleStream, PeekLeavesMarkerAndBufferAtEnd) {
    LHandleStream s(ByteBlock{'x', 'y'});
    char c = '?';
    EXPECT_EQ(s.PeekData(&c, 1), 1);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(s.GetMarker(), 0);
    s.SetMarker(0, streamFrom_End);
    c = '?';
    EXPECT_EQ(s.PeekData(&c, 1), 0);
    EXPECT_EQ(c, '?');
}

TEST(LHandleStream, MarkerIsClampedToTheData) {
    LHandleStream s(ByteBlock(10, 0));
    s.SetMarker(-5, streamFrom_Start);
    EXPECT_EQ(s.GetMarker(), 0);
    s.SetMarker(50, streamFrom_Marker);
    EXPECT_EQ(s.GetMarker(), 10);
    s.SetMarker(3, streamFrom_End);
    EXPECT_EQ(s.GetMarker(), 7);
    s.SetLength(4);
    EXPECT_EQ(s.GetMarker(), 4);
}

TEST(LHandleStream, TakesOverAndGivesAwayItsBytes) {
    LHandleStream s(ByteBlock{1, 2, 3});
    EXPECT_EQ(s.GetLength(), 3);
    const ByteBlock bytes = s.DetachDataHandle();
    EXPECT_EQ(bytes, (ByteBlock{1, 2, 3}));
    EXPECT_EQ(s.GetLength(), 0);
}

TEST(LHandleStream, BlockEncodingRoundTripsAndRejectsLengthsPastTheData) {
    LHandleStream s;
    s.WriteHandle(ByteBlock{9, 8, 7});
    EXPECT_EQ(s.GetDataHandle(), (ByteBlock{0, 0, 0, 3, 9, 8, 7}));
    s.SetMarker(0, streamFrom_Start);
    ByteBlock back;
    s.ReadHandle(back);
    EXPECT_EQ(back, (ByteBlock{9, 8, 7}));

    // A length of 2 GiB in a 6-byte stream must fail without allocating it.
    LHandleStream bad(ByteBlock{0x7F, 0xFF, 0xFF, 0xFF, 1, 2});
    EXPECT_THROW(bad.ReadHandle(back), LException);
}

// Blocks small and large (a large one lies in huge pages where the system has them), grown by
// appends, cut back and grown again: the stream holds exactly the bytes written, none of the room.
TEST(LHandleStream, AppendedBytesAreExactlyWhatWasWrittenAfterGrowingCuttingAndGrowingAgain) {
    struct SCase {
        SInt32 reserved;
        size_t piece;
        int pieces;
        SInt32 cutTo;
        int morePieces;
    };
    const SCase cases[] = {
        {0, 7, 50, 100, 30},
        {0, 1000, 70, 5000, 90},                      // past several room steps
        {6 * 1024 * 1024, 4096, 1400, 1000000, 1500}, // past what was reserved
        {0, 65536, 100, 65536 * 40 + 5, 100},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pieces of " << c.piece);
        SAppendingStream s;
        s.ReserveRoom(c.reserved);
        std::string expected;
        int i = 0;
        for (; i < c.pieces; ++i) {
            s.Append(Piece(i, c.piece));
            expected += Piece(i, c.piece);
        }
        s.SetLength(c.cutTo);
        expected.resize(size_t(c.cutTo));
        s.SetMarker(0, streamFrom_End);
        for (; i < c.pieces + c.morePieces; ++i) {
            s.Append(Piece(i, c.piece));
            expected += Piece(i, c.piece);
        }
        ASSERT_EQ(s.GetLength(), SInt32(expected.size()));
        const ByteBlock& bytes = s.GetDataHandle();
        ASSERT_EQ(bytes.size(), expected.size());
        EXPECT_TRUE(std::memcmp(bytes.data(), expected.data(), expected.size()) == 0);
        const ByteBlock taken = s.DetachDataHandle();
        EXPECT_TRUE(taken.size() == expected.size() &&
                    std::memcmp(taken.data(), expected.data(), expected.size()) == 0);
        EXPECT_EQ(s.GetLength(), 0);
    }
}
