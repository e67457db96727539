#pragma once
// Imports old symbols for the tests of the sign builders and looks at the signs they became.

#include "CNonStretchSymbol.h"
#include "CPicture.h"
#include "CScore.h"
#include "OldFileWriter.h"
#include "OldImportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace oldformat {

struct Case {
    SymbolComment comment;
    Rect rect;
    std::function<void(CSymbol&)> check;
    Point topLeft; // where the sign's frame begins in the score's image
};

class OldSignTest : public OldImportFixture {
protected:
    // Imports one symbol with comment at rect; the signs it became.
    std::vector<CSymbol*> ImportOne(const SymbolComment& comment, const Rect& rect, UInt8 mask = 0,
                                    const std::function<void()>& draw = {}) {
        OldFileWriter w;
        w.Header().Page().End().NoFloorplan();
        w.Symbol(rect, SymbolPicture(comment, Rect{0, 0, 10, 10}, draw), mask).End().EmptyLists(4).End();
        CKSDoc* doc = Import(w);
        EXPECT_EQ(result, noErr);
        EXPECT_TRUE(failures.empty());
        mScore = doc != nullptr ? doc->GetScore() : nullptr;
        return mScore != nullptr ? Signs(*mScore, true) : std::vector<CSymbol*>{};
    }
    Rect ImageFrame(const LPane& pane) const { return OldImportFixture::ImageFrame(pane, *mScore); }
    // Each case imported on its own: one sign, passing its check, at its place.
    void CheckAll(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.comment.number);
            const std::vector<CSymbol*> signs = ImportOne(c.comment, c.rect);
            ASSERT_EQ(signs.size(), 1u);
            c.check(*signs[0]);
            const Rect frame = ImageFrame(*signs[0]);
            EXPECT_EQ((Point{frame.top, frame.left}), c.topLeft);
            Forget();
        }
    }
    // The cases imported together from one old page, each with the mask flag, in their order:
    // one sign each, passing its check, at its place when places is set.
    void CheckTogether(const std::vector<Case>& cases, UInt8 mask = 0, bool places = true) {
        OldFileWriter w;
        w.Header().Page().End().NoFloorplan();
        for (const Case& c : cases) {
            w.Symbol(c.rect, SymbolPicture(c.comment), mask);
        }
        w.End().EmptyLists(4).End();
        CKSDoc* doc = Import(w);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(result, noErr);
        EXPECT_TRUE(failures.empty());
        mScore = doc->GetScore();
        const std::vector<CSymbol*> signs = Signs(*mScore, true);
        ASSERT_EQ(signs.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].comment.number);
            cases[i].check(*signs[i]);
            const Rect frame = ImageFrame(*signs[i]);
            if (places) {
                EXPECT_EQ((Point{frame.top, frame.left}), cases[i].topLeft);
            }
        }
        Forget();
    }

    CScore* mScore = nullptr;
};

template <typename T> std::function<void(CSymbol&)> Is(std::function<void(T&)> check = {}) {
    return [check](CSymbol& sign) {
        auto* made = dynamic_cast<T*>(&sign);
        ASSERT_NE(made, nullptr) << typeid(sign).name();
        if (check) {
            check(*made);
        }
    };
}

inline std::function<void(CSymbol&)> IsPicture() {
    return Is<CPicture>();
}

// The glyph of a reference sign made directly.
inline std::function<void(CSymbol&)> SameGlyph(std::function<CNonStretchSymbol*()> reference) {
    return [reference](CSymbol& sign) {
        auto* made = dynamic_cast<CNonStretchSymbol*>(&sign);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(dynamic_cast<CPicture*>(&sign), nullptr);
        std::unique_ptr<CNonStretchSymbol> ref(reference());
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(typeid(*made), typeid(*ref));
        EXPECT_EQ(made->GetFont(), ref->GetFont());
        EXPECT_EQ(made->GetChar(), ref->GetChar());
        EXPECT_EQ(made->GetSize(), ref->GetSize());
    };
}

} // namespace oldformat
