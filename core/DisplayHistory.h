#pragma once

namespace kelmarund
{
/** Entries in each envelope history that the processor publishes for the editor's display. */
constexpr int kHistorySize = 256;

/** The entries at the front of a history that the audio thread fills and the display draws,
    newest last; the rest are carried along unread. */
constexpr int kHistoryPoints = 64;

static_assert (kHistoryPoints <= kHistorySize);
} // namespace kelmarund
