#include "TArray.h"

#include <gtest/gtest.h>

namespace {
std::vector<int> Contents(const TArray<int>& a) {
    return a.Items();
}
} // namespace

TEST(TArray, OneBasedInsertRemoveFind) {
    TArray<int> a;
    a.InsertItemsAt(1, index_First, 10);
    a.InsertItemsAt(1, index_First, 20); // front
    a.InsertItemsAt(1, index_Last, 30);  // past the last item appends
    a.InsertItemsAt(1, 99, 40);
    EXPECT_EQ(Contents(a), (std::vector<int>{20, 10, 30, 40}));
    EXPECT_EQ(a.FetchIndexOf(30), 3);
    EXPECT_EQ(a.FetchIndexOf(99), index_Bad);
    a.AddItem(20);
    EXPECT_EQ(a.FetchLastIndexOf(20), 5);
    EXPECT_EQ(a.FetchLastIndexOf(99), index_Bad);
    a.RemoveItemsAt(1, 5);
    int item = 0;
    EXPECT_TRUE(a.FetchItemAt(1, item));
    EXPECT_EQ(item, 20);
    EXPECT_FALSE(a.FetchItemAt(0, item));
    EXPECT_FALSE(a.FetchItemAt(5, item));
    a.Remove(10);
    a.RemoveItemsAt(1, 7); // invalid index: nothing
    EXPECT_EQ(Contents(a), (std::vector<int>{20, 30, 40}));
    a.RemoveAllItemsAfter(1);
    EXPECT_EQ(Contents(a), (std::vector<int>{20}));
    a.RemoveAllItemsAfter(0);
    EXPECT_TRUE(a.IsEmpty());
}

TEST(TArray, IteratorSurvivesRemovalOfTheCurrentItem) {
    TArray<int> a;
    for (int i = 1; i <= 5; ++i) {
        a.AddItem(i);
    }
    std::vector<int> seen;
    TArrayIterator<int> it(a);
    int item = 0;
    while (it.Next(item)) {
        seen.push_back(item);
        if (item % 2 == 0) {
            a.Remove(item);
        }
        if (item == 3) {
            a.InsertItemsAt(1, index_First, 100); // before the walk: not visited
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Contents(a), (std::vector<int>{100, 1, 3, 5}));
}

TEST(TArray, IteratorOutlivingItsArrayIsHarmless) {
    auto* a = new TArray<int>;
    a->AddItem(1);
    TArrayIterator<int> it(*a);
    delete a;
    int item = 0;
    EXPECT_FALSE(it.Next(item));
}

// An item added at the end while the list is walked, from the front or from the back, from any
// place (before the first step too, when a walk from the back stands past the last item), is met
// or passed over exactly as one inserted after the last item would be; the index given back is
// the new item's.
TEST(TArray, AnItemAddedDuringAWalkIsMetAsOneInsertedAtTheEnd) {
    for (const bool forward : {true, false}) {
        for (int addAt = -1; addAt < 4; ++addAt) {
            SCOPED_TRACE(std::to_string(forward) + " " + std::to_string(addAt));
            const auto walk = [&](bool byAdding) {
                TArray<int> a;
                for (int i = 1; i <= 3; ++i) {
                    EXPECT_EQ(byAdding ? a.AddItem(i) : a.InsertItemsAt(1, index_Last, i), i);
                }
                std::vector<int> seen;
                TArrayIterator<int> it(a, forward ? TArrayIterator<int>::from_Start
                                                  : TArrayIterator<int>::from_End);
                int item = 0;
                if (addAt == -1) {
                    EXPECT_EQ(byAdding ? a.AddItem(9) : a.InsertItemsAt(1, index_Last, 9), 4);
                }
                for (int step = 0; forward ? it.Next(item) : it.Previous(item); ++step) {
                    seen.push_back(item);
                    if (step == addAt) {
                        const ArrayIndexT index =
                            byAdding ? a.AddItem(10 + step) : a.InsertItemsAt(1, index_Last, 10 + step);
                        EXPECT_EQ(index, a.GetCount());
                        seen.push_back(-it.GetCurrentIndex());
                    }
                }
                seen.push_back(-it.GetCurrentIndex());
                EXPECT_EQ(a.FetchLastIndexOf(10 + addAt), addAt < 3 ? 4 : index_Bad);
                return std::make_pair(seen, Contents(a));
            };
            const auto added = walk(true);
            EXPECT_EQ(added, walk(false));
            // A walk from the front meets the new item; one from the back has passed its place.
            EXPECT_EQ(added.second.size(), addAt < 3 ? 4u : 3u);
            EXPECT_EQ(std::count(added.first.begin(), added.first.end(), 10 + addAt),
                      (forward && addAt < 3) || addAt == -1 ? 1 : 0);
        }
    }
}
