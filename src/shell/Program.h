#pragma once
#include <QString>

namespace shell {
// Runs the program of the edition named `productName` and returns its exit code.
int runProgram(int& argc, char** argv, const QString& productName);
} // namespace shell
