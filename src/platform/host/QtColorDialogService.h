#pragma once
// The colour picker as Qt's colour dialog.

#include "ColorDialogService.h"

class QtColorDialogService final : public ColorDialogService {
public:
    bool AskColor(const std::string& prompt, const RGBColor& inColor, RGBColor& outColor) override;
};
