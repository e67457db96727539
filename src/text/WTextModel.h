#pragma once
// The object through which a scripting bridge would reach one text view. The view owns the one
// it is given; nothing in the program gives a view one.

class WTextModel {
public:
    WTextModel() = default;
    WTextModel(const WTextModel&) = delete;
    WTextModel& operator=(const WTextModel&) = delete;
    virtual ~WTextModel() = default;
};
