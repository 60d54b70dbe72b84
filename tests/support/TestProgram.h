#pragma once

// Runs the program's tests under a QApplication (windows need one) on a fixed locale, with a
// configuration folder of its own, so that no test reads or changes the user's settings. Qt's
// platform is the one QT_QPA_PLATFORM names, offscreen when none.
int runTestProgram(int argc, char** argv);
