/*
 * Hands the arguments and the product name to runProgram and returns its exit code.
 */
#include "shell/Program.h"

int main(int argc, char** argv)
{
    return shell::runProgram(argc, argv, QStringLiteral(ORV_PRODUCT_NAME));
}
