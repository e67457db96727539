// Where a score's elements live: the element pool in a plain build, the general heap in a
// sanitised one (where a use of a deleted element must still be reported).

#include "CSymbol.h"
#include "SymbolTestSupport.h"
#include "UBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A sign too big for the pool's largest block.
class BulkySign : public BoxSign {
public:
    BulkySign() : BoxSign(10, 10) {}
    char mBulk[UBlockPool::kLargest] = {};
};

// A sign whose class asks for more alignment than the pool's blocks have.
class alignas(4 * UBlockPool::kStep) OverAlignedSign : public BoxSign {
public:
    OverAlignedSign() : BoxSign(10, 10) {}
};

std::uintptr_t Address(const void* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

} // namespace

TEST(ElementPool, ElementsComeFromThePoolExactlyWhenTheBuildIsNotSanitised) {
    EXPECT_EQ(UBlockPool::ElementsArePooled(), !kSanitized);
}

TEST(ElementPool, EachClassOfSignLivesWhereItsSizeAndAlignmentAllowAndIsReusedAfterDelete) {
    struct SCase {
        std::string what;
        std::function<CSymbol*()> make;
        bool pooled;
        std::size_t alignment;
    };
    const bool pool = UBlockPool::ElementsArePooled();
    const SCase cases[] = {
        {"a sign", [] { return new BoxSign(10, 10); }, pool, pool ? UBlockPool::kStep : alignof(BoxSign)},
        {"a sign too big for a block", [] { return new BulkySign; }, false, alignof(BulkySign)},
        {"an over-aligned sign", [] { return new OverAlignedSign; }, false, alignof(OverAlignedSign)},
    };
    static_assert(sizeof(BulkySign) > UBlockPool::kLargest && alignof(OverAlignedSign) > UBlockPool::kStep);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSymbol* const sign = c.make();
        void* const start = dynamic_cast<void*>(sign);
        EXPECT_EQ(UBlockPool::Elements().Holds(start), c.pooled);
        EXPECT_EQ(Address(start) % c.alignment, 0u);
        // Deleted through its pane: the virtual destructor brings the sign's own size along.
        LPane* const pane = sign;
        delete pane;
        std::unique_ptr<CSymbol> again(c.make());
        if (c.pooled) {
            EXPECT_EQ(dynamic_cast<void*>(again.get()), start);
        } else {
            EXPECT_FALSE(UBlockPool::Elements().Holds(dynamic_cast<void*>(again.get())));
        }
    }
}

TEST(ElementPool, AUseOfADeletedSignIsReportedInASanitisedBuild) {
    if (!kSanitized) {
        GTEST_SKIP() << "only a sanitised build watches the elements' memory";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            BoxSign* volatile dangling = new BoxSign(10, 10);
            delete dangling;
            volatile PaneIDT id = dangling->GetPaneID();
            (void)id;
        },
        "heap-use-after-free");
}
