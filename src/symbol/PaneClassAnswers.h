#pragma once
// A yes or no about a class of pane, worked out once for each class and kept by the address of
// the class's type information. A score asks whether a pane is a sign of each of its tens of
// thousands of panes as it writes them: a dynamic_cast each time cost more than the rest of the
// question, and a hashed map divided by its bucket count; two flat address sets answer with a
// multiplication and a shift.

#include "LivePointerSet.h"

#include <typeinfo>

class PaneClassAnswers {
public:
    // The answer for the class of type, from work() the first time the class is asked about.
    // One type_info object never stands for two classes, so the address is a sound key.
    template <class Work> bool Answer(const std::type_info& type, Work work) {
        if (mYes.Contains(&type)) {
            return true;
        }
        if (mNo.Contains(&type)) {
            return false;
        }
        const bool yes = work();
        (yes ? mYes : mNo).Insert(&type);
        return yes;
    }

private:
    LivePointerSet mYes;
    LivePointerSet mNo;
};
