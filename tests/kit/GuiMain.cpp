#include "DisplayGuard.h"
#include "TestRun.h"

// The main of a test program that opens windows or draws with the desktop's fonts.
int main (int argc, char** argv)
{
    return testkit::runAllTests (argc, argv, testkit::ignoreXErrors);
}
