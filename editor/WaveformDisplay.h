#pragma once

#include "SettingPicture.h"

namespace kelmarund
{
/** Shows the Quality choice: coarse bars for "Vintage", fine bars for "Modern", a sinc curve for
    "Ideal". */
class Kelmarund_Waveform : public Kelmarund_SettingPicture
{
public:
    using Kelmarund_SettingPicture::Kelmarund_SettingPicture;

    void paint (juce::Graphics& g) override;
};
} // namespace kelmarund
