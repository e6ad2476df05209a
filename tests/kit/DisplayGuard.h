#pragma once

namespace testkit
{
/** Lets windows open on a bare X server, whose errors about missing window-manager features would
    otherwise end the process. */
void ignoreXErrors();
} // namespace testkit
