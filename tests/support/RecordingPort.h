#pragma once
// A port that records every drawing call instead of drawing, made current for its lifetime.

#include "GrafPort.h"
#include "QuickDraw.h"
#include "RecordingDevice.h"

#include <memory>

class RecordingPort {
public:
    explicit RecordingPort(const Rect& bounds = Rect{0, 0, 1000, 1000})
        : mPort(std::make_unique<RecordingDevice>(bounds)), mSaved(GetPort()) {
        SetPort(&mPort);
    }
    ~RecordingPort() { SetPort(mSaved); }

    GrafPort& Port() { return mPort; }
    RecordingDevice& Recorder() { return static_cast<RecordingDevice&>(mPort.Device()); }
    const std::vector<QDOp>& Ops() { return Recorder().Ops(); }

private:
    GrafPort mPort;
    GrafPtr mSaved;
};
