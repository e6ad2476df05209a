#pragma once

#include <juce_core/juce_core.h>

namespace kelmarund
{
// Internal linkage on purpose: each translation unit builds its own copies in declaration order,
// so the paths never depend on the initialisation order of other translation units.
#if KELMARUND_WINDOWS_PRESET_ROOT
static const juce::String kPresetRoot = "C:/Program Files/Common Files/";
#else
static const juce::String kPresetRoot = "~/.local/share/";
#endif

static const juce::String kManufacturer = "Kelmarund";
static const juce::String kProductName = "Brannox";
static const juce::String kProductVersion = "1.0.1";
static const juce::String kPresetExtension = "*.kmd";
static const juce::String kProductPresetPath = kPresetRoot + kManufacturer + "/" + kProductName + "/Presets";
static const juce::String kDefaultPresetPath = kProductPresetPath + "/Factory/Default.kmd";
} // namespace kelmarund
