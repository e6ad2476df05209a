// Kept apart from JUCE's headers: Xlib's macros clash with them.
#include "DisplayGuard.h"

#include <X11/Xlib.h>

namespace testkit
{
// A bare X server has no window manager, so some window-manager atoms that JUCE sets on its
// windows do not exist; Xlib's default handler would end the process on that harmless error.
// JUCE installs the same kind of handler in standalone applications.
void ignoreXErrors()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*) -> int
        { return 0; });
}
} // namespace testkit
