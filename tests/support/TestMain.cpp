#include "support/TestProgram.h"

// Every test program's entry but those that start something of their own before Qt (an X server).
int main(int argc, char** argv) { return runTestProgram(argc, argv); }
