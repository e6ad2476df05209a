#include "TestRun.h"

// The main of a test program that opens no windows.
int main (int argc, char** argv)
{
    return testkit::runAllTests (argc, argv);
}
