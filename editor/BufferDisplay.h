#pragma once

#include "SettingPicture.h"

namespace kelmarund
{
/** Shows the Buffer choice as a square grid of cells: 2 by 2 for the smallest, 7 by 7 for the
    largest. */
class Kelmarund_Buffer : public Kelmarund_SettingPicture
{
public:
    using Kelmarund_SettingPicture::Kelmarund_SettingPicture;

    void paint (juce::Graphics& g) override;
};
} // namespace kelmarund
