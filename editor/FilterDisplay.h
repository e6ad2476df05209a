#pragma once

#include "SettingPicture.h"

namespace kelmarund
{
/** Shows the Low Pass choice as a response line whose fall gets steeper with each choice. */
class Kelmarund_Filter : public Kelmarund_SettingPicture
{
public:
    using Kelmarund_SettingPicture::Kelmarund_SettingPicture;

    void paint (juce::Graphics& g) override;
};
} // namespace kelmarund
