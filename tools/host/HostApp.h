#pragma once

#include "CommandLine.h"

#include <ostream>

namespace brannox::host
{
/** Exit statuses of the tool. */
enum ExitStatus
{
    kExitOk = 0,
    kExitFailed = 1,
    kExitUsage = 2
};

/** Runs what the options ask for, in a fixed order: read the factory, load the instance, apply
    the layout and the parameter settings, describe, render. Must run on the message thread.
    Returns an ExitStatus. */
int runHost (const HostOptions& options, std::ostream& out, std::ostream& err);
} // namespace brannox::host
