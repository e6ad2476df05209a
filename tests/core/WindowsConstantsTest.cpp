// Built with KELMARUND_WINDOWS_PRESET_ROOT=1, as the Windows modules are: the constants have
// internal linkage, so this file holds the Windows copies.
#include "core/ProductConstants.h"

#include <gtest/gtest.h>

namespace
{
TEST (ProductConstants, WindowsValuesKeepForwardSlashes)
{
    EXPECT_EQ (kelmarund::kProductPresetPath, "C:/Program Files/Common Files/Kelmarund/Brannox/Presets");
    EXPECT_EQ (kelmarund::kDefaultPresetPath, "C:/Program Files/Common Files/Kelmarund/Brannox/Presets/Factory/Default.kmd");
    EXPECT_EQ (kelmarund::kManufacturer, "Kelmarund");
    EXPECT_EQ (kelmarund::kPresetExtension, "*.kmd");
}
} // namespace
