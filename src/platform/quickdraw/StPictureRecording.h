#pragma once
// Records a picture into a scratch port of its own, so that no window's drawing or state is
// disturbed; the picture is discarded unless Take is called, whatever ends the recording.

#include "GWorld.h"
#include "Geometry.h"
#include "LException.h"
#include "Picture.h"
#include "QuickDraw.h"

#include <memory>
#include <utility>

class StPictureRecording {
public:
    explicit StPictureRecording(const Rect& frame) : mScratch(MakeRect(0, 0, 1, 1), 32) {
        mScratch.BeginDrawing();
        SetOrigin(0, 0);
        mPicture = OpenPicture(&frame);
        if (mPicture == nullptr) {
            mScratch.EndDrawing();
            throw LException(memFullErr, "cannot record a picture");
        }
    }
    ~StPictureRecording() {
        if (mPicture != nullptr) {
            ClosePicture();
            KillPicture(mPicture);
            mScratch.EndDrawing();
        }
    }
    StPictureRecording(const StPictureRecording&) = delete;
    StPictureRecording& operator=(const StPictureRecording&) = delete;

    std::unique_ptr<Picture> Take() {
        ClosePicture();
        mScratch.EndDrawing();
        return std::unique_ptr<Picture>(std::exchange(mPicture, nullptr));
    }

private:
    GWorld mScratch;
    Picture* mPicture = nullptr;
};
