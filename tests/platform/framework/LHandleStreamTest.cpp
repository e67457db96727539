#include "LHandleStream.h"

#include <gtest/gtest.h>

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
